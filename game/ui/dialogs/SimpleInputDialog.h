/*
 * Declares the text prompt with a settable callback for each of its two buttons, and the reader
 * alias for building it from its layout file.
 */
#pragma once

#include "game/ui/binding/BaseLayer.h"
#include "game/ui/binding/LayoutView.h"
#include "game/ui/binding/ViewReader.h"

namespace engine {
class EditBox;
class Text;
} // namespace engine

namespace QVN::View::Common {

/// Asks for one short line of text, answers once, and removes itself after either button.
class SimpleInputDialog : public BaseLayer, public HoldsLayout<SimpleInputDialog> {
public:
    /// Its root is of this class.
    static constexpr const char* Layout = "Common/SimpleInputDialog.csb";
    static SimpleInputDialog* create();
    // Unlike create(), this does not itself call layoutInitialize(), so the texts, the box and the
    // buttons are not bound by it.
    static SimpleInputDialog* createFromWidgetReader() { return engine::make<SimpleInputDialog>(); }

    void layoutInitialize() override;
    void onEnter() override;

    void setTitle(const std::string& text);
    void setBody(const std::string& text);
    void setCloseButtonCallBack(std::function<void()> callback) { _closeCallback = std::move(callback); }
    void setOKButtonCallBack(std::function<void(std::string)> callback) { _okCallback = std::move(callback); }
    void fadeOutClose();

private:
    // An owning reference, because the OK handler reads the box without a null check even if the
    // layout has no node to hold it.
    engine::Ref<engine::EditBox> _editBox;
    engine::Text* _titleText = nullptr;
    engine::Text* _bodyText = nullptr;
    std::function<void()> _closeCallback;
    std::function<void(std::string)> _okCallback;
    // Set by the first press and not reset; it holds off the other button during the closing fade.
    bool _answered = false;
};

} // namespace QVN::View::Common

namespace QVN::Helper::WidgetReader {
using SimpleInputDialogReader = ProjectNodeReaderHelper<View::Common::SimpleInputDialog>;
}
