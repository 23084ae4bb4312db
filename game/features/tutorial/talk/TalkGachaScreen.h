// The stand-in for the gacha screen that the tutorial shows: only its draw button ever takes a touch.
#pragma once

#include "game/ui/binding/LayoutView.h"

#include <functional>
#include <memory>

namespace engine {
class Node;
class Text;
} // namespace engine

namespace QVN::View {

class ButtonView;
namespace Common {
class OverlayView;
}

class TalkGachaScreen : public HoldsLayout<TalkGachaScreen> {
public:
    static constexpr const char* Layout = "Tutorial/TutorialGachaLayer.csb";
    static constexpr unsigned GachaId = 22;

    /// Adds the screen to `parent`, which must outlive the result. Null when the layout lacks anything.
    static std::unique_ptr<TalkGachaScreen> addTo(engine::Node* parent);

    /// Shows it dimmed, with that many crystals.
    void show(int crystals);
    void hide();
    /// Lights the draw button up for one press.
    void awaitPress(std::function<void()> onPress);

private:
    void _play(const char* clip);

    engine::Node* _root = nullptr;
    ButtonView* _playButton = nullptr;
    Common::OverlayView* _overlay = nullptr;
    engine::Text* _freeCrystals = nullptr;
};

} // namespace QVN::View
