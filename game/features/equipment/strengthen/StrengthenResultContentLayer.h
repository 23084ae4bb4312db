// The whole of the strengthening result: the grade's title, the gauge with a pop-up at each level gained, and then
// the mascot, who glides in and says how it went. A tap skips the gauge while it runs, and afterwards goes to the
// screen.
#pragma once

#include "game/features/equipment/strengthen/StrengthenStatusView.h"
#include "game/features/tutorial/talk/TutorialTalkingData.h"
#include "game/ui/containers/LayoutLayer.h"

namespace QVN::View {

class TutorialTalkingLayer;

class StrengthenResultContentLayer : public LayoutView<StrengthenResultContentLayer, LayoutLayer> {
public:
    static constexpr const char* Layout = "Equip/Strengthen/StrengthenResultContentLayerV2.csb";
    static constexpr const char* TitleLayout = "Equip/Strengthen/StrengthenResultContentTitleLayer.csb";
    static constexpr const char* LevelUpLayout = "Common/LevelUpView.csb";

    enum class SuccessType : int { Normal = 0, Great = 1, Super = 2 };

    std::function<void(StrengthenResultContentLayer*)> tapCallback;

    void startAnimation(const StrengthenStatusView::AnimationParam& param, SuccessType type);
    void startZozazuAnimation();
    bool isAnimating() const { return _animating; }

    /// What the mascot says, by the levels and limit breaks gained.
    static TutorialTalkingData talkLine(const StrengthenStatusView::Param& param);

private:
    void bind() override;
    void _onTap();
    void _speak();

    StrengthenStatusView::AnimationParam _param;
    SuccessType _type = SuccessType::Normal;
    bool _animating = false;
    engine::Node* _title = nullptr;
    engine::Node* _levelUp = nullptr;
    StrengthenStatusView* _status = nullptr;
    TutorialTalkingLayer* _talk = nullptr;
};

} // namespace QVN::View
