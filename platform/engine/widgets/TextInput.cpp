/*
 * Edits text by keeping the committed string apart from the one still being composed and showing
 * both through refresh. Typing and backspace build a new string and hand it to edit, which stores
 * it and notifies only on a real change. Holding the outside-touch listener is what marks the
 * input as editing. Subclasses pass the notifications on to their listener or delegate.
 */
#include "platform/engine/widgets/TextInput.h"

#include "platform/engine/render/Renderer.h"
#include "platform/engine/scene/Layer.h"
#include "platform/engine/scene/Sprite.h"
#include "platform/engine/text/Utf8.h"

#include <algorithm>
#include <limits>

namespace engine {
namespace {

constexpr float CaretWidth = 2;
constexpr float Padding = 4;

} // namespace

TextInput::TextInput() : _view(make<Text>()), _caret(ColorLayer::create(Color::White, {}))
{
    _view->setAdaptsToContent(false);
    _view->setAnchorPoint({0, 0});
    _view->setAlignment(TextAlign::Left, VerticalAlign::Center);
    _caret->setVisible(false);
    addInternalChild(_view, -1);
    addInternalChild(_caret, -1);
    setTouchEnabled(true);
}

TextInput::~TextInput()
{
    // The listener's callback holds a bare pointer to this input, so it must not outlive it.
    events().remove(_outsideTouch);
}

void TextInput::setString(const std::string& text)
{
    _text = text;
    refresh();
}

void TextInput::setPlaceholder(const std::string& text)
{
    _placeholder = text;
    refresh();
}

void TextInput::setFontName(const std::string& font)
{
    _view->setFontName(font);
    refresh();
}

void TextInput::setFontSize(float size)
{
    _view->setFontSize(size);
    refresh();
}

void TextInput::setTextColor(Rgba color)
{
    _textColor = color;
    refresh();
}

void TextInput::setPlaceholderColor(Rgba color)
{
    _placeholderColor = color;
    refresh();
}

void TextInput::setAlignment(TextAlign align, VerticalAlign verticalAlign)
{
    _view->setAlignment(align, verticalAlign);
    refresh();
}

void TextInput::setWraps(bool wraps)
{
    _wraps = wraps;
    refresh();
}

void TextInput::beginEditing()
{
    if (isEditing() || !isRunning())
        return;
    setTextFocus(this, getTouchRect().transformed(getNodeToWorldTransform()));

    // Ahead of everyone, so that a button elsewhere finds the editing finished.
    _outsideTouch = TouchListener::create();
    _outsideTouch->onBegan = [this](Touch& touch) {
        if (!isVisibleInTree() || !hitTest(touch.getLocation(), getTouchRect()))
            endEditing();
        return false;
    };
    events().addWithPriority(_outsideTouch, std::numeric_limits<int>::min());
    refresh();
    notify(Change::EditingBegan);
}

void TextInput::endEditing()
{
    if (!isEditing())
        return;
    const Ref<Node> alive(this);
    // Emptying _outsideTouch first makes isEditing false, so if giving up the focus leads back
    // here through onFocusLost, the nested call returns at once and EditingEnded is sent once.
    events().remove(std::exchange(_outsideTouch, nullptr));
    _composing.clear();
    // The focus may already belong to another input, which must keep it.
    if (getTextFocus() == this)
        setTextFocus(nullptr);
    refresh();
    notify(Change::EditingEnded);
}

// Filters character by character, so a paste is cut rather than refused: with "abc" and a limit of
// 5, typing "d", a line break, "e" and "f" gives "abcde". Text that setString made longer than the
// limit is kept but takes no more.
void TextInput::onTextTyped(std::string_view typed)
{
    _composing.clear();
    std::u32string text = decodeUtf8(_text);
    for (const char32_t code : decodeUtf8(typed)) {
        const bool allowed = _mode == InputMode::Numeric ? code >= U'0' && code <= U'9' : code >= U' ';
        if (allowed && (_maxLength <= 0 || int(text.size()) < _maxLength))
            text += code;
    }
    edit(text);
}

void TextInput::onTextComposing(std::string_view text)
{
    _composing = text;
    refresh();
}

void TextInput::onBackspace()
{
    // While composing, the keys belong to the input method.
    if (!_composing.empty() || _text.empty())
        return;
    std::u32string text = decodeUtf8(_text);
    // Works on decoded characters, so one of several bytes is removed whole.
    text.pop_back();
    edit(text);
}

void TextInput::onReturn()
{
    if (!_composing.empty())
        return;
    const Ref<Node> alive(this);
    // Ending comes first, so listeners hear EditingEnded before Returned; the reference above
    // keeps the input alive between the two.
    endEditing();
    notify(Change::Returned);
}

void TextInput::onFocusLost()
{
    endEditing();
}

void TextInput::edit(const std::u32string& text)
{
    const Ref<Node> alive(this);
    const std::string before = _text;
    setString(encodeUtf8(text));
    if (_text != before)
        notify(Change::TextChanged);
}

void TextInput::onExit()
{
    // Off stage first, so that no owner in the middle of its own end is called.
    Widget::onExit();
    endEditing();
}

// Fits the view to the box, measures where the typed text ends, then slides the view and places
// the caret. Whatever changes the text, font, colours, size or editing state has to end here.
void TextInput::refresh()
{
    const std::string typed = _text + _composing;
    const Size room(std::max(0.f, getContentSize().width - 2 * Padding), getContentSize().height);
    _view->setContentSize(room);
    _view->setTextAreaSize({_wraps ? room.width : 0, 0});
    _view->setTextColor(typed.empty() ? _placeholderColor : _textColor);
    // Set even when empty, so that the caret is measured against the typed text; the placeholder
    // replaces it only at the end.
    _view->setString(typed);

    Label* label = _view->getLabel();
    const Vec2 end = label->getPosition() - label->getAnchorPointInPoints() + label->getTextEnd();
    // Keeps the caret in sight. In a box 200 wide the room is 192; text ending at 230 slides by
    // 38, which puts the view at -34 and the caret at 196. Outside editing the text shows from its
    // start.
    const float slide = isEditing() ? std::max(0.f, end.x - room.width) : 0;
    _view->setPositionX(Padding - slide);
    _caret->setPosition(end + _view->getPosition());
    _caret->setContentSize({CaretWidth, label->getLineHeight()});
    _caret->setColor(_textColor.rgb());
    _caret->setVisible(isEditing());

    if (typed.empty())
        _view->setString(_placeholder);
}

void TextInput::visit(Renderer& renderer, const Mat4& parentTransform)
{
    if (!isVisible())
        return;
    const Mat4 transform = parentTransform * getNodeToParentTransform();
    renderer.pushScissor({{0, 0}, getContentSize()}, transform);
    visitContents(renderer, transform);
    renderer.popScissor();
}

void TextField::notify(Change change)
{
    // Calls a copy, so a listener may replace itself through setEventListener while it runs.
    if (const auto listener = _onEvent; listener && isRunning())
        listener(this, change);
}

EditBox* EditBox::create(Size size, const std::string& background)
{
    EditBox* box = make<EditBox>();
    // Level -2 puts the picture behind the text and caret, which are at -1.
    box->_background = box->addPicturePart(-2);
    showPicture(box->_background, background, PictureKind::File);
    box->setContentSize(size);
    return box;
}

void EditBox::onSizeChanged()
{
    TextInput::onSizeChanged();
    if (_background)
        stretchPicture(_background, getContentSize());
}

void EditBox::notify(Change change)
{
    if (!_delegate || !isRunning())
        return;
    switch (change) {
    case Change::EditingBegan: return _delegate->editBoxEditingDidBegin(this);
    case Change::EditingEnded: return _delegate->editBoxEditingDidEnd(this);
    // Passes a copy, so the delegate may call setString without changing the text it was given.
    case Change::TextChanged: return _delegate->editBoxTextChanged(this, std::string(getString()));
    case Change::Returned: return _delegate->editBoxReturn(this);
    }
}

} // namespace engine
