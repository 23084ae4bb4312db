// The small views of the talk layer.
#pragma once

#include "game/ui/binding/LayoutView.h"

namespace engine {
class Text;
}

namespace QVN::View {

// The crystal backdrop. Its clip can report its end through `onEnd`, but the talk layer passes an
// empty callback and takes the timing from a white fade.
class DragonCrystalBackView : public LayoutView<DragonCrystalBackView> {
public:
    static constexpr const char* Layout = "Tutorial/Talking/DragonCrystalBackView.csb";

    void playAnimation(std::function<void()> onEnd) { playClip(this, Layout, "flash", std::move(onEnd)); }
};

// Made for a single playing of its clip: the talk layer removes the view when `onEnd` is called.
class WakeUpBackView : public LayoutView<WakeUpBackView> {
public:
    static constexpr const char* Layout = "Tutorial/Talking/WakeUpBackView.csb";

    void playAnimation(std::function<void()> onEnd) { playClip(this, Layout, "wake", std::move(onEnd)); }
};

class TutorialBalloonView : public LayoutView<TutorialBalloonView> {
public:
    static constexpr const char* Layout = "Tutorial/Talking/TutorialBalloonView.csb";

    void setCharaName(const std::string& name);
    void setCharaNameVisible(bool visible);
    void setContent(const std::string& content);

private:
    void bind() override;

    // These are null until bind has looked them up in the layout.
    engine::Node* _nameFrame = nullptr;
    engine::Text* _name = nullptr;
    engine::Text* _content = nullptr;
};

} // namespace QVN::View
