/*
 * Builds the guild's member dialogs from their layouts, fills in their texts and turns button
 * presses into calls of `_onClose`. The handlers do not take a dialog off the screen; they only
 * report the answer to whoever set the callback. Each `init` goes through `openDialog` first,
 * because the frame it returns is where texts and buttons are looked up. The sort dialog also
 * holds two pairs of key and direction, the loaded one and the edited one, and writes to the user
 * defaults only on OK.
 */
#include "game/features/guild/GuildMemberDialogs.h"

#include "game/base/QVNUserDefault.h"
#include "game/base/sound/SoundController.h"
#include "game/ui/buttons/ButtonView.h"
#include "game/ui/buttons/ToggleButtonView.h"
#include "platform/engine/widgets/Text.h"

#include <algorithm>

namespace QVN {

namespace {

using engine::Text;
using Helper::QVNUserDefault;

/// The sort keys' toggles, in the order of `MemberSortType`.
constexpr const char* KeyToggles[] = {"BtnJoin", "BtnLevel", "BtnWeaponType", "BtnLogin", "BtnInvest"};
// Keys run from 0 to 4 here; a key outside that range matches no toggle and leaves them all
// unchecked.
constexpr int KeyCount = int(std::size(KeyToggles));

/// Loads the dialog under `layer` and gives its frame, where everything else is.
engine::Node* openDialog(BaseLayer* layer, engine::Node* layout)
{
    engine::Node* base = childOf(layout, "PanelBack/SpriteBase");
    // The call is qualified on purpose: `MemberSortLayer` overrides `init()` and calls this helper
    // from it, so a virtual call would recurse without end. The layout is attached only after both
    // checks pass.
    if (!layer->BaseLayer::init() || !base)
        return nullptr;
    layer->addChild(layout);
    return base;
}

/// The name, what follows it right after, and the question below.
void showNameQuestion(engine::Node* base, const std::string& title, const std::string& name,
                      const std::string& afterName, const std::string& question)
{
    Maybe::setString(childOf<Text>(base, "TxTitle"), title);
    auto* nameText = childOf<Text>(base, "TxName");
    Maybe::setString(nameText, name);
    if (auto* after = childOf<Text>(base, "TxSan"); after && nameText) {
        // An empty `afterName` keeps the layout's own text, which then counts in the width below.
        if (!afterName.empty())
            after->setString(afterName);
        // The pair is centred; what follows the name starts where the name ends.
        const float width = nameText->getContentSize().width + after->getContentSize().width;
        // Both texts must be set before they are measured. In a frame 600 wide, a name of 200 and
        // a suffix of 40 put the name at 180 and the suffix at 380. A pair wider than the frame
        // starts at 0.
        nameText->setPositionX(std::max(0.0f, (base->getContentSize().width - width) / 2));
        after->setPositionX(nameText->getPositionX() + nameText->getContentSize().width);
    }
    Maybe::setString(childOf<Text>(base, "TxConfrimText"), question);
}

// A button missing from the layout is skipped, and the dialog still opens.
void onButton(engine::Node* base, const char* name, std::function<void()> action)
{
    if (auto* button = childOf<View::ButtonView>(base, name))
        button->pressAction = [action = std::move(action)](View::ButtonView*) { action(); };
}

} // namespace

GuildManagementConfrimLayer* GuildManagementConfrimLayer::create(const std::string& title, const std::string& name,
                                                                 const std::string& afterName,
                                                                 const std::string& confirmText)
{
    return engine::makeWithInit<GuildManagementConfrimLayer>(title, name, afterName, confirmText);
}

bool GuildManagementConfrimLayer::init(const std::string& title, const std::string& name, const std::string& afterName,
                                       const std::string& confirmText)
{
    // Kept as a member because `chanConfrimTextVisible` looks up its text under it later.
    _base = openDialog(this, createLayout());
    if (!_base)
        return false;
    showNameQuestion(_base, title, name, afterName, confirmText);
    // Each handler captures its own copy of `ok`, so BtnOk reports true and BtnCancel false.
    for (const bool ok : {true, false})
        onButton(_base, ok ? "BtnOk" : "BtnCancel", weakly(this, [this, ok] {
                     SoundController::ButtonSE();
                     Maybe::call(_onClose, ok);
                 }));
    return true;
}

void GuildManagementConfrimLayer::chanConfrimTextVisible(bool visible)
{
    Maybe::setVisible(childOf(_base, "TxYoroshi"), visible);
}

GuildJoinRequestConfrimLayer* GuildJoinRequestConfrimLayer::create(const std::string& title, const std::string& name,
                                                                   const std::string& afterName,
                                                                   const std::string& confirmText)
{
    return engine::makeWithInit<GuildJoinRequestConfrimLayer>(title, name, afterName, confirmText);
}

bool GuildJoinRequestConfrimLayer::init(const std::string& title, const std::string& name, const std::string& afterName,
                                        const std::string& confirmText)
{
    engine::Node* base = openDialog(this, createLayout());
    if (!base)
        return false;
    showNameQuestion(base, title, name, afterName, confirmText);
    // The second button rejects the application: only the corner's close leaves it undecided.
    const std::pair<const char*, CloseType> buttons[] = {{"BtnOk", CloseType::Approve},
                                                         {"BtnCancel", CloseType::Reject}};
    // `type = type` makes a copy for the handler, since a structured binding cannot be captured by
    // name before C++20.
    for (const auto& [button, type] : buttons)
        onButton(base, button, weakly(this, [this, type = type] {
                     SoundController::ButtonSE();
                     Maybe::call(_onClose, type);
                 }));
    onButton(base, "BtnClose", weakly(this, [this] { Maybe::call(_onClose, CloseType::Close); }));
    return true;
}

GuildErrorLayer* GuildErrorLayer::create(const std::string& title, const std::string& detail)
{
    return engine::makeWithInit<GuildErrorLayer>(title, detail);
}

bool GuildErrorLayer::init(const std::string& title, const std::string& detail)
{
    engine::Node* base = openDialog(this, createLayout());
    if (!base)
        return false;
    Maybe::setString(childOf<Text>(base, "TxTitle"), title);
    Maybe::setString(childOf<Text>(base, "TxErrorDetail"), detail);
    // The only button, so the callback never receives false from this dialog.
    onButton(base, "BtnOk", weakly(this, [this] {
                 SoundController::ButtonSE();
                 Maybe::call(_onClose, true);
             }));
    return true;
}

bool MemberSortLayer::init()
{
    // Both pairs start equal, so OK without an edit writes nothing and reports false. With nothing
    // stored, the choice is ascending by key 0.
    _storedAscending = _ascending = QVNUserDefault::LoadData(QVNUserDefault::GuildMemberSortAscending, true);
    _storedKey = _key = QVNUserDefault::LoadData(QVNUserDefault::GuildMemberSortKey, 0);
    _base = openDialog(this, createLayout());
    if (!_base)
        return false;
    for (int key = 0; key < KeyCount; ++key)
        if (auto* toggle = _toggle(KeyToggles[key])) {
            toggle->setEnableSelectStateOn(true);
            toggle->pressAction = weakly(this, [this, key](View::ToggleButtonView*, bool checked) {
                // Only switching a toggle on picks a key; switching one off leaves `_key` as it
                // was.
                if (checked)
                    changeSortType(Model::MemberSortType(key));
            });
        }
    if (auto* up = _toggle("BtnSortUp")) {
        up->setEnableSelectStateOn(true);
        up->pressAction = weakly(this, [this](View::ToggleButtonView*, bool checked) { changeSortOrder(checked); });
    }
    if (auto* down = _toggle("BtnSortDown")) {
        down->setEnableSelectStateOn(true);
        // The two direction toggles share one flag, so this one passes the inverse. Switching it
        // off gives `changeSortOrder(true)`, which checks BtnSortUp in turn.
        down->pressAction = weakly(this, [this](View::ToggleButtonView*, bool checked) { changeSortOrder(!checked); });
    }
    // Drops the edits: nothing has been written yet, and false tells the caller so.
    onButton(_base, "BtnClose", weakly(this, [this] { Maybe::call(_onClose, false); }));
    onButton(_base, "BtnOk", weakly(this, &MemberSortLayer::_ok));
    onButton(_base, "BtnReset", weakly(this, &MemberSortLayer::_reset));
    // The toggles take the loaded choice through the same methods that a press uses, so display
    // and fields agree from the start.
    changeSortType(Model::MemberSortType(_key));
    changeSortOrder(_ascending);
    return true;
}

View::ToggleButtonView* MemberSortLayer::_toggle(const char* name) const
{
    return childOf<View::ToggleButtonView>(_base, name);
}

void MemberSortLayer::changeSortType(Model::MemberSortType type)
{
    _key = int(type);
    // Sets every toggle, not just the new one, so that the previously chosen key is unchecked.
    for (int key = 0; key < KeyCount; ++key)
        if (auto* toggle = _toggle(KeyToggles[key]))
            toggle->setChecked(key == _key);
}

void MemberSortLayer::changeSortOrder(bool ascending)
{
    _ascending = ascending;
    if (auto* up = _toggle("BtnSortUp"))
        up->setChecked(ascending);
    if (auto* down = _toggle("BtnSortDown"))
        down->setChecked(!ascending);
}

void MemberSortLayer::_ok()
{
    // Compares with the loaded values, not with whether a toggle was touched. Going from ascending
    // to descending and back while changing key 0 to 3 writes only the key, and still reports
    // true.
    bool saved = false;
    if (_ascending != _storedAscending) {
        QVNUserDefault::SaveData(QVNUserDefault::GuildMemberSortAscending, _ascending);
        saved = true;
    }
    if (_key != _storedKey) {
        QVNUserDefault::SaveData(QVNUserDefault::GuildMemberSortKey, _key);
        saved = true;
    }
    Maybe::call(_onClose, saved);
}

void MemberSortLayer::_reset()
{
    // Goes back to the choice loaded when the dialog opened, not to the defaults, and neither
    // saves nor reports.
    changeSortType(Model::MemberSortType(_storedKey));
    changeSortOrder(_storedAscending);
}

} // namespace QVN
