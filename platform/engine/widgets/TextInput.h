// The widgets that take typed text. A tap begins editing; Return, a touch elsewhere or leaving the stage ends it.
// Setting the text from code calls no listener.
#pragma once

#include "platform/engine/scene/Keyboard.h"
#include "platform/engine/widgets/Text.h"

namespace engine {

class TextInput : public Widget, public TextReceiver {
public:
    enum class InputMode { SingleLine, Numeric };

    ~TextInput() override;

    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    /// The placeholder while there is no text.
    std::string describeText() const override { return _text.empty() ? _placeholder : _text; }
    void setPlaceholder(const std::string& text);
    const std::string& getPlaceholder() const { return _placeholder; }
    /// In characters; 0 is no limit. It limits typing, not `setString`.
    void setMaxLength(int characters) { _maxLength = characters; }
    int getMaxLength() const { return _maxLength; }
    void setInputMode(InputMode mode) { _mode = mode; }

    void setFontName(const std::string& font);
    const std::string& getFontName() const { return _view->getFontName(); }
    void setFontSize(float size);
    float getFontSize() const { return _view->getFontSize(); }
    void setTextColor(Rgba color);
    Rgba getTextColor() const { return _textColor; }
    void setPlaceholderColor(Rgba color);
    Rgba getPlaceholderColor() const { return _placeholderColor; }
    void setAlignment(TextAlign align, VerticalAlign verticalAlign);
    /// Shows long text on several lines instead of sliding it.
    void setWraps(bool wraps);

    void beginEditing();
    void endEditing();
    bool isEditing() const { return _outsideTouch; }

    void onTextTyped(std::string_view text) override;
    void onTextComposing(std::string_view text) override;
    void onBackspace() override;
    void onReturn() override;
    void onFocusLost() override;

    void onExit() override;
    void visit(Renderer& renderer, const Mat4& parentTransform) override;

protected:
    enum class Change { EditingBegan, EditingEnded, TextChanged, Returned };

    TextInput();
    virtual void notify(Change change) = 0;
    void onSizeChanged() override { refresh(); }
    void onClicked() override { beginEditing(); }

private:
    void refresh();
    void edit(const std::u32string& text);

    Text* _view;
    Node* _caret;
    std::string _text, _placeholder, _composing;
    Rgba _textColor, _placeholderColor{166, 166, 166};
    int _maxLength = 0;
    InputMode _mode = InputMode::SingleLine;
    bool _wraps = false;
    Ref<TouchListener> _outsideTouch;
};

/// The input that layouts hold.
class TextField : public TextInput {
public:
    using Event = Change;

    static TextField* create() { return make<TextField>(); }

    void setEventListener(std::function<void(TextField*, Event)> listener) { _onEvent = std::move(listener); }

private:
    void notify(Change change) override;

    std::function<void(TextField*, Event)> _onEvent;
};

class EditBox;

class EditBoxDelegate {
public:
    virtual ~EditBoxDelegate() = default;

    virtual void editBoxEditingDidBegin(EditBox* /*box*/) {}
    virtual void editBoxEditingDidEnd(EditBox* /*box*/) {}
    virtual void editBoxTextChanged(EditBox* /*box*/, const std::string& /*text*/) {}
    /// After editing has ended by the Return key.
    virtual void editBoxReturn(EditBox* /*box*/) {}
};

/// An input on a background picture that reports to a delegate.
class EditBox : public TextInput {
public:
    static EditBox* create(Size size, const std::string& background);

    /// Not retained. It hears nothing while the box is off stage.
    void setDelegate(EditBoxDelegate* delegate) { _delegate = delegate; }

protected:
    void onSizeChanged() override;

private:
    void notify(Change change) override;

    Sprite* _background = nullptr;
    EditBoxDelegate* _delegate = nullptr;
};

} // namespace engine
