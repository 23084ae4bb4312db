// The overlay of the tutorial battle: who speaks, where the arrow points, and a panel that takes the tap to go on.
#pragma once

#include "game/features/battle/tutorial/TutorialBattleViewModel.h"
#include "game/ui/binding/LayoutView.h"

namespace engine {
class Sprite;
}

namespace QVN::View {

class TutorialBattleBalloonView : public LayoutView<TutorialBattleBalloonView> {
public:
    static constexpr const char* Layout = "Tutorial/Talking/TutorialBattleBalloonView.csb";

    void setCharaName(const std::string& name);
    void setContent(const std::string& line);
    void setAvatarTexture(const std::string& path);
    /// The mark that invites a tap.
    void playAllowAnimation(bool play);

private:
    void bind() override;

    engine::Node* _nextMark = nullptr;
};

class TutorialBattleLayer : public LayoutView<TutorialBattleLayer> {
public:
    static constexpr const char* Layout = "Tutorial/Talking/TutorialBattleLayer.csb";

    void updateView(const ViewModel::TutorialBattleData& data);
    void updateNextArrow(bool visible);
    void setOnPressLayer(std::function<void(TutorialBattleLayer*)> callback) { _onPress = std::move(callback); }

private:
    void bind() override;
    void _updateArrow(TutorialBattleArrowPosition position, TutorialBattleArrowType type);
    void _updateBackground(TutorialBattleBackground background);

    TutorialBattleBalloonView* _balloon = nullptr;
    engine::Node* _arrow = nullptr;
    engine::Node* _touchPanel = nullptr;
    std::function<void(TutorialBattleLayer*)> _onPress;
};

} // namespace QVN::View
