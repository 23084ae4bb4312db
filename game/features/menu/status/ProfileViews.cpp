/*
 * Connects the widgets of the profile layouts to plain callbacks and fills them from Param
 * structs. bind looks the children up by name and keeps those needed later; a layout may lack most
 * of them, and the code then leaves that part out. Each updateView calls lazyInit before it uses
 * the kept pointers. Edits and taps go outward through the std::function members, from the list
 * through its layer to the scene, and no view changes the profile itself.
 */
#include "game/features/menu/status/ProfileViews.h"

#include "game/base/Maybe.h"
#include "game/base/host/Platform.h"
#include "game/ui/buttons/ButtonView.h"
#include "platform/engine/widgets/Text.h"

namespace QVN::View {
namespace {

constexpr engine::Size ItemSize{391, 67};
// Taken off both width and height of the comment frame: a frame of 400 by 110 gives a field of 390
// by 100.
constexpr float FieldInset = 10;

// Gives both fields the same look. The field comes back without a parent, so the caller has to add
// it to a holder. With its anchor at the corner it extends from the holder's origin.
engine::EditBox* createField(engine::Size size, int maxLength, engine::EditBoxDelegate* delegate)
{
    auto* field = engine::EditBox::create(size, "images/Common/alpha0.png");
    field->setAnchorPoint({0, 0});
    field->setInputMode(engine::TextInput::InputMode::SingleLine);
    field->setTextColor({0, 0, 0});
    field->setPlaceholderColor({128, 112, 88});
    field->setMaxLength(maxLength);
    field->setFontName("arial");
    field->setFontSize(24);
    field->setDelegate(delegate);
    return field;
}

} // namespace

std::string ProfileLayer::lengthHint()
{
    // Built from the same constants that limit the fields, so the hint cannot drift from what can
    // be typed.
    return "ハンター名は" + std::to_string(MaxNameLength) + "文字、コメントは" + std::to_string(MaxCommentLength) +
           "文字まで";
}

void ProfileLayer::bind()
{
    engine::Node* content = child("content");
    _iconName = childOf(content, "icon_name");
    _iconComment = childOf(content, "icon_comment");
    if (auto* holder = childOf(content, "NodeNameInput")) {
        _nameField = createField({400, 36}, MaxNameLength, this);
        _nameField->setPlaceholder("ハンター名を入力して下さい");
        holder->addChild(_nameField);
    }
    // The frame gives the size and the holder inside it the place; without either there is no
    // comment field.
    if (engine::Node* frame = childOf(content, "frame_textbox2_58")) {
        if (auto* holder = childOf(frame, "NodeCommentInput")) {
            _commentField =
                createField(engine::Size(frame->getContentSize().vec() - FieldInset), MaxCommentLength, this);
            holder->addChild(_commentField);
        }
    }
    Maybe::setString(childOf<engine::Text>(content, "LengthHint"), lengthHint());
    // onTitlePressed is read at the press, not here, so the screen may assign it before or after
    // bind.
    if (auto* title = childOf<ButtonView>(content, "change_desingation"))
        title->pressAction = weakly(this, [this] { Maybe::call(onTitlePressed); });
    if (auto* confirm = childOf<ButtonView>(content, "BtnConfirm"))
        confirm->pressAction = weakly(this, [this] { Maybe::call(onConfirmPressed); });
}

void ProfileLayer::updateView(const Param& param)
{
    // Has to come first, because the fields tested below are set in bind.
    lazyInit();
    engine::Node* content = child("content");
    if (_nameField)
        _nameField->setString(param.name);
    Maybe::setString(childOf<engine::Text>(content, "hunter_code"), param.code);
    Maybe::setString(childOf<engine::Text>(content, "designation_name"), param.titleName);
    if (_commentField)
        _commentField->setString(param.comment);
    // Comes after both setString calls, since the icons follow the text that the fields hold.
    _updateIcons();
}

// An icon shows while its field is empty. Without the field, its icon is left as it is.
void ProfileLayer::_updateIcons()
{
    if (_nameField)
        Maybe::setVisible(_iconName, _nameField->getString().empty());
    if (_commentField)
        Maybe::setVisible(_iconComment, _commentField->getString().empty());
}

void ProfileLayer::editBoxTextChanged(engine::EditBox* box, const std::string& text)
{
    _updateIcons();
    // Both fields share this delegate, so the pointer tells which one changed.
    if (box == _nameField)
        Maybe::call(onNameChanged, text);
    else if (box == _commentField)
        Maybe::call(onCommentChanged, text);
}

// Reports no text; the screen's copy comes from editBoxTextChanged alone.
void ProfileLayer::editBoxEditingDidEnd(engine::EditBox*)
{
    Helper::Platform::hideNaviBarAndStatusBar();
    _updateIcons();
}

void DesignationSelectItemView::setName(const std::string& name)
{
    Maybe::setString(child<engine::Text>("text_title"), name);
}

void DesignationSelectListView::bind()
{
    _list = child<UIListView>("list");
    if (!_list)
        return;
    // The row filler and the tap handler both look into _items by index when they are called, so
    // _items and the shown rows must change together.
    _list->reuseItems<DesignationSelectItemView>(
        ItemSize, _items,
        [this](DesignationSelectItemView* item, unsigned index) { item->setName(_items[index].name); });
    // Turns the row into its title: with ids 40 and 12 in _items, a tap on index 1 reports 12.
    _list->setOnTap([this](unsigned index) { Maybe::call(onSelect, _items[index].id); });
}

void DesignationSelectListView::updateView(const Param& param)
{
    lazyInit();
    // Replaced before the list is refreshed, because the refresh fills its rows from here.
    _items = param.items;
    if (_list) {
        _list->setNoDataVisible(_items.empty());
        _list->updateView(true);
    }
}

void DesignationSelectLayer::bind()
{
    // The name "list" occurs on two levels: here it is the list view, and inside that the
    // UIListView.
    _list = child<DesignationSelectListView>("list");
    if (_list)
        _list->onSelect = weakly(this, [this](unsigned id) { Maybe::call(onSelect, id); });
    if (auto* close = child<ButtonView>("button_close")) {
        close->pressAction = weakly(this, [this] { Maybe::call(onClose); });
        close->holdAction = weakly(this, [this] { Maybe::call(onCloseHeld); });
    }
}

void DesignationSelectLayer::updateView(const Param& param)
{
    // Without this _list could still be null and the titles would be dropped.
    lazyInit();
    if (_list)
        _list->updateView(param);
}

} // namespace QVN::View
