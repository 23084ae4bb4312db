/*
 * Lets the player change a guild's texts and four numeric choices and reports the result through
 * one close callback. The choices live in _edited: setData fills them, the choice dialogs
 * overwrite one at a time, and updateText turns them back into labels. The name and comment stay
 * in the input fields until submit reads them, so _edited never carries them. init has to run
 * before setData, because it finds the fields that setData writes to. The layer does not remove
 * itself on OK or close; that is left to whoever set the callback.
 */
#include "game/features/guild/GuildSettingEditLayer.h"

#include "game/base/host/Platform.h"
#include "game/records/GuildRequestDtos.h"
#include "game/records/GuildTypes.h"
#include "game/ui/buttons/ButtonView.h"
#include "game/ui/dialogs/SimpleDialogLayer.h"
#include "platform/engine/widgets/Text.h"
#include "platform/engine/widgets/TextInput.h"

namespace QVN {

namespace {

using namespace Model;

// Returns a reference, either into the label table or to the static empty string. That string is
// static so the reference stays valid after the call when the value has no label.
template <class Choice>
const std::string& labelOf(const std::map<Choice, std::string>& labels, uint32_t value)
{
    static const std::string None;
    const auto found = labels.find(Choice{value});
    return found == labels.end() ? None : found->second;
}

// Keeps a value only if its table can label it, so that what updateText shows and what submit
// sends agree.
template <class Choice>
uint32_t knownOr(const std::map<Choice, std::string>& labels, Choice value, uint32_t fallback)
{
    return labels.contains(value) ? uint32_t(value) : fallback;
}

} // namespace

bool GuildSettingEditLayer::init()
{
    // The layout is built first but joins the layer only near the end, once the panel is known to
    // exist and the buttons are wired.
    engine::Node* layout = createLayout();
    _base = childOf(layout, "PanelBack/SpriteBase");
    if (!BaseLayer::init() || !_base)
        return false;
    _name = childOf<engine::TextInput>(_base, "TextField");
    _comment = childOf<engine::TextInput>(_base, "TextFieldComment");
    // As long as the server takes them, from the body's own bounds.
    if (_name)
        _name->setMaxLength(int(Dto::GuildNameLength));
    if (_comment)
        _comment->setMaxLength(int(Dto::GuildTextLength));
    // Either field may be missing and a TextInput need not be a TextField; the cast gives null in
    // both cases and the listener is skipped. When editing ends, the listener hides the system
    // bars again.
    for (engine::TextInput* field : {_name, _comment})
        if (auto* textField = dynamic_cast<engine::TextField*>(field))
            textField->setEventListener([](engine::TextField*, engine::TextField::Event event) {
                if (event == engine::TextField::Event::EditingEnded)
                    Helper::Platform::hideNaviBarAndStatusBar();
            });

    // Pairs each button name with the method it runs, so the loop below wires them all alike. A
    // button that the layout lacks is passed over.
    const std::pair<const char*, void (GuildSettingEditLayer::*)()> buttons[] = {
        {"BtnApprovalChange", &GuildSettingEditLayer::changeEditPanelEnableApproval},
        {"BtnExpChange", &GuildSettingEditLayer::changeEditPanelEnableExp},
        {"BtnTimeChange", &GuildSettingEditLayer::changeEditPanelEnableTime},
        {"BtnStyleChange", &GuildSettingEditLayer::changeEditPanelEnablePlay},
        {"BtnOk", &GuildSettingEditLayer::submit},
    };
    // The action is copied into the lambda because this table is gone once init returns, long
    // before a button is pressed.
    for (const auto& [name, action] : buttons)
        if (auto* button = childOf<View::ButtonView>(_base, name))
            button->pressAction = weakly(this, [this, action = action] { (this->*action)(); });
    // Closing reports false with an empty record, so the receiver must check the flag before it
    // reads any value.
    if (auto* close = childOf<View::ButtonView>(_base, "BtnClose"))
        close->pressAction = weakly(this, [this] { Maybe::call(_onClose, false, GuildEditDto{}); });
    addChild(layout);
    updateText();
    return true;
}

void GuildSettingEditLayer::setData(const Dto::GuildDto& guild)
{
    if (_name)
        _name->setString(guild.name);
    if (_comment)
        _comment->setString(guild.comment);
    // All four choices are reset before the profile is read, so nothing from a guild set earlier
    // survives when this one has no profile.
    _edited = {.joinState = 2, .activeTime = 0, .playStyle = 0, .acclaimState = 1};
    if (const auto& profile = guild.member_qualification) {
        _edited.joinState = knownOr(GuildApprovalTexts, profile->join_state, 2);
        _edited.activeTime = knownOr(GuildTimeTexts, profile->active_time, 0);
        _edited.playStyle = knownOr(GuildPlayStyleTexts, profile->play_style, 0);
        _edited.acclaimState = knownOr(GuildAcclaimStatesTexts, profile->acclaim_state, 1);
    }
    updateText();
}

// Redraws all four labels from _edited. Whatever changes a choice has to call this afterwards, as
// setData and the choice buttons do.
void GuildSettingEditLayer::updateText()
{
    Maybe::setString(childOf<engine::Text>(_base, "TxApproval"), labelOf(GuildApprovalTexts, _edited.joinState));
    Maybe::setString(childOf<engine::Text>(_base, "TxExp"), labelOf(GuildAcclaimStatesTexts, _edited.acclaimState));
    Maybe::setString(childOf<engine::Text>(_base, "TxTime"), labelOf(GuildTimeTexts, _edited.activeTime));
    Maybe::setString(childOf<engine::Text>(_base, "TxStyle"), labelOf(GuildPlayStyleTexts, _edited.playStyle));
}

void GuildSettingEditLayer::submit()
{
    // A missing name field counts as an empty name and ends in the same error dialog. The callback
    // does not run then, so the editor stays open with its entries kept.
    const std::string name = _name ? _name->getString() : "";
    if (name.empty()) {
        auto* dialog = SimpleDialogLayer::create(SimpleDialogLayer::TypeOk, "入力エラー", "ギルド名を入力してください");
        if (!dialog)
            return;
        // The callback is stored in the dialog itself, so it holds a weak reference: it keeps
        // nothing alive and finds null if the node is already gone.
        const Helper::ScopedWeakRef<engine::Node> shown(dialog);
        dialog->setCloseCallback([shown](SimpleDialogLayer::DialogButtonType) {
            if (engine::Node* node = shown.get())
                node->removeFromParent();
        });
        addChild(dialog);
        return;
    }
    // The texts go into a copy, which leaves _edited as it was. The callback receives a reference
    // to this local, so a receiver that needs the values later must copy them. The call comes
    // last, since the receiver may remove the editor in it.
    GuildEditDto edited = _edited;
    edited.name = name;
    edited.comment = _comment ? _comment->getString() : "";
    Maybe::call(_onClose, true, edited);
}

// One routine serves all four dialogs: the member pointer says which choice to write. Button
// numbers start at 1 and the vector at 0, so with {0, 1, 2, 3, 4} "Btn3" takes values[2] and
// writes 2. Without the panel no dialog opens and the choice stays as it is.
void GuildSettingEditLayer::_choose(const char* layout, std::vector<uint32_t> values, uint32_t GuildEditDto::*field)
{
    engine::Node* dialog = createLayout(layout);
    engine::Node* panel = childOf(dialog, "Image_1");
    if (!panel)
        return;
    const Helper::ScopedWeakRef<engine::Node> shown(dialog);
    // Each handler keeps its own copy of the value, because the vector ends with this call. The
    // choice is stored and shown before the dialog is removed.
    for (size_t i = 0; i < values.size(); ++i)
        if (auto* button = childOf<View::ButtonView>(panel, "Btn" + std::to_string(i + 1)))
            button->pressAction = weakly(this, [this, shown, field, value = values[i]] {
                _edited.*field = value;
                updateText();
                if (engine::Node* node = shown.get())
                    node->removeFromParent();
            });
    addChild(dialog);
}

// The values start at 1 here, so "Btn1" writes 1 and "Btn2" writes 2, the default; 0 is not on
// offer.
void GuildSettingEditLayer::changeEditPanelEnableApproval()
{
    _choose("Guild/Common/GuildSearchApprovalDialog.csb", {1, 2}, &GuildEditDto::joinState);
}

void GuildSettingEditLayer::changeEditPanelEnableExp()
{
    _choose("Guild/Common/GuildSearchExpDialog.csb", {1, 2, 3, 4}, &GuildEditDto::acclaimState);
}

// Here 0 is a real choice and also the default, so "Btn1" writes 0 and "Btn5" writes 4. The order
// must follow the buttons in the layout.
void GuildSettingEditLayer::changeEditPanelEnableTime()
{
    _choose("Guild/Common/GuildSearchPlayTimeDialog.csb", {0, 1, 2, 3, 4}, &GuildEditDto::activeTime);
}

void GuildSettingEditLayer::changeEditPanelEnablePlay()
{
    _choose("Guild/Common/GuildSearchPlayStyleDialog.csb", {0, 1, 2, 3, 4}, &GuildEditDto::playStyle);
}

} // namespace QVN
