// After an evolution: lightning strikes the panel of the piece, the panel turns into the evolved piece, the title
// comes in and the spirit glides in to say one line. A tap skips to that end; the next one closes.
#pragma once

#include "game/features/equipment/evolution/EvolutionViews.h"

namespace QVN::View {

class TouchPad;
class TutorialTalkingLayer;

class EvolutionResultContentLayer : public LayoutView<EvolutionResultContentLayer> {
public:
    static constexpr const char* Layout = "Equip/Evolution/EvolutionResultContentLayerV2.csb";
    static constexpr const char* LightningLayout = "Equip/Evolution/EvolutionStatusLightningView.csb";
    static constexpr const char* TitleLayout = "Equip/Evolution/EvolutionResultContentTitleLayer.csb";

    struct AnimationParam {
        EvolutionStatusView::Param before, after;
    };

    std::function<void(EvolutionResultContentLayer*)> endCallback;

    void startAnimation(const AnimationParam& param);
    /// Jumps to the end state; nothing when no sequence runs.
    void endAnimation();
    void startZozazuAnimation();
    bool isAnimating() const { return _animating; }

private:
    void bind() override;
    void _onTap();
    void _showStatus(const EvolutionStatusView::Param& param);

    bool _animating = false;
    AnimationParam _param;
    engine::Node* _title = nullptr;
    engine::Node* _light = nullptr;
    EvolutionStatusView* _status = nullptr;
    TutorialTalkingLayer* _talk = nullptr;
};

} // namespace QVN::View
