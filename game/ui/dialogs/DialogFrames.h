// Containers for a dialog's content. Their owner removes them.
#pragma once

#include "game/ui/binding/LayoutView.h"

namespace QVN::View {

/// A framed panel with a title and whichever of OK, Close and Cancel its layout has.
class DialogLayer : public LayoutView<DialogLayer> {
public:
    enum DialogType : int { Small, Medium, Large };

    /// Null for an unknown type.
    static DialogLayer* create(DialogType type);

    std::function<void(DialogLayer*)> okCallback, closeCallback, cancelCallback;

    void setTitle(const std::string& text);
    void addContent(engine::Node* node);

private:
    void bind() override;
    void _onOk() { Maybe::call(okCallback, this); }
    void _onClose() { Maybe::call(closeCallback, this); }
    void _onCancel() { Maybe::call(cancelCallback, this); }

    engine::Node* _content = nullptr;
};

/// Makes its content appear and disappear with a clip.
class AnimationContainerDialogInOut : public engine::Node, public HoldsLayout<AnimationContainerDialogInOut> {
public:
    static constexpr const char* CsbFileName = "Common/AnimationContainerAppearDialog.csb";
    static constexpr const char* Layout = CsbFileName;

    static AnimationContainerDialogInOut* create(bool playInOnEnter = true);
    using Node::init;
    virtual bool init(bool playInOnEnter);
    void onEnter() override;

    void addContent(engine::Node* node) { _container->addChild(node); }
    /// Playing the same clip again drops the earlier `done`.
    void playIn(std::function<void()> done = {}) { _play("in", 1192, std::move(done)); }
    void playOut(std::function<void()> done = {}) { _play("out", 1193, std::move(done)); }

private:
    void _play(const char* clip, int tag, std::function<void()> done);

    bool _playInOnEnter = true;
    engine::Node* _root = nullptr;
    engine::Node* _container = nullptr;
};

} // namespace QVN::View
