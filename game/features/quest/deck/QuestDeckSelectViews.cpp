/*
 * Builds the deck screen shown before a quest, in a solo and a multiplayer form over one base. The
 * base loads the layout, finds the root and the avatar container, and redraws the hunter's figure
 * and equipment from HunterModel on every updateView. The solo form adds the helper slots, read
 * from a view model it shares with its creator; the multiplayer form adds a pass word pad. Each
 * init must run initWithLayout first, because root() is null until then.
 */
#include "game/features/quest/deck/QuestDeckSelectViews.h"

#include "game/features/quest/DelayCSLoader.h"
#include "game/features/quest/deck/HelperSlots.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/render/avatar/AvatarView.h"
#include "game/ui/buttons/ButtonView.h"
#include "game/ui/dialogs/InputNumberView.h"
#include "game/ui/status/HunterStatusParams.h"
#include "game/ui/status/HunterStatusViews.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Sprite.h"
#include "platform/engine/widgets/Text.h"

namespace QVN::View {

using namespace engine;

constexpr const char* AvatarName = "Deck_AvatarView";

bool QuestDeckSelectView::initWithLayout(const std::string& file)
{
    Node* layout = Util::DelayCSLoader::createNode(this, file);
    _root = childOf(layout, "root");
    _avatarContainer = childOf(_root, "avatarContainer");
    if (!_avatarContainer)
        return false;
    layout->setPosition(director().getWinSize().vec() / 2.f);
    addChild(layout);
    forwardPress("backButton", onPressBack);
    forwardPress("equipChangeButton", onPressEquipChange);
    return true;
}

// The lambda refers to the caller's std::function itself, not to a copy, so a handler assigned
// after create still runs when the button is pressed. The argument must therefore be a member that
// lives as long as the view, never a temporary.
void QuestDeckSelectView::forwardPress(const char* name, const std::function<void()>& callback)
{
    if (auto* button = childOf<ButtonView>(_root, name))
        button->pressAction = weakly(this, [&callback] { Maybe::call(callback); });
}

void QuestDeckSelectView::updateView()
{
    _updateAvatar();
    _updateEquips();
}

Node* QuestDeckSelectView::getAvatarView() const
{
    return _avatarContainer->getChildByName(AvatarName);
}

void QuestDeckSelectView::_updateAvatar()
{
    const AvatarViewParam param(Model::HunterModel::getInstance()->GetHunter());
    // A figure that is still in the container only gets new parameters. When it has been taken
    // out, the lookup by name fails and a new one is made, placed and started on its wait clip.
    if (auto* shown = _avatarContainer->getChildByName<AvatarView>(AvatarName))
        return shown->setAvatarParam(param);
    AvatarView* avatar = AvatarView::create(param);
    avatar->setName(AvatarName);
    // The horizontal place follows the container: a width of 500 puts the figure at 300, while the
    // height is fixed.
    avatar->setPosition(0.6f * _avatarContainer->getContentSize().width, 220);
    avatar->play("wait");
    _avatarContainer->addChild(avatar);
}

void QuestDeckSelectView::_updateEquips()
{
    const Model::Dto::HunterDto& hunter = Model::HunterModel::getInstance()->GetHunter();
    if (auto* status = childOf<HunterStatusView>(_root, "equipLayout"))
        status->updateView(Helper::HunterStatusViewHelper::createParam(hunter.max_hp, hunter.hunter_equips),
                           hunter.weapon_type);
}

QuestSoloDeckSelectView* QuestSoloDeckSelectView::create(Helpers helpers)
{
    return makeWithInit<QuestSoloDeckSelectView>(std::move(helpers));
}

bool QuestSoloDeckSelectView::init(Helpers helpers)
{
    _helpers = std::move(helpers);
    if (!initWithLayout("QuestMap/SoloDeckSelect/QuestSoloDeckSelect.csb"))
        return false;
    _slots = childOf(root(), "Node_Selected");
    if (!_slots)
        return false;
    forwardPress("okButton", onPressOk);
    forwardPress("helperButton", onPressHelper);
    forwardPress("omakaseButton", onPressOmakase);
    HelperSlots::animate(_slots);
    return true;
}

void QuestSoloDeckSelectView::updateView()
{
    QuestDeckSelectView::updateView();
    _updateHelpers();
}

void QuestSoloDeckSelectView::_updateHelpers()
{
    const auto& selected = _helpers->getSelectedHelpers();
    HelperSlots::update(_slots, selected);
    for (int index = 0; Node * slot : _slots->getChildren()) {
        // The index moves on here, before the button is checked, so a slot without a button does
        // not shift the keys of the slots after it.
        const auto helper = selected.find(index++);
        auto* button = childOf<ButtonView>(slot, "Button_Detail");
        if (!button)
            continue;
        // Cleared first, so that a slot whose helper was taken out no longer opens that helper's
        // status.
        button->pressAction = nullptr;
        if (helper != selected.end()) {
            // The hunter is copied into the action, which keeps it valid when the selection map
            // changes later.
            button->pressAction = [hunter = helper->second.hunter](ButtonView*) {
                HelperSlots::pushStatus(hunter, Routes::StatusCameFrom::DeckHelpers);
            };
        }
    }
}

QuestMultiDeckSelectView* QuestMultiDeckSelectView::create(const std::string& roomId)
{
    return makeWithInit<QuestMultiDeckSelectView>(roomId);
}

bool QuestMultiDeckSelectView::init(const std::string& roomId)
{
    constexpr int PasswordDigits = 4;

    if (!initWithLayout("QuestMap/MultiDeckSelect/QuestMultiDeckSelect.csb"))
        return false;
    auto* pad = childOf<InputNumberView>(root(), "inputNumberView");
    auto* lock = childOf<Sprite>(root(), "Sprite_Word");
    auto* password = childOf<Text>(root(), "Text_Word");
    auto* ok = childOf<ButtonView>(root(), "okButton");
    if (!pad || !lock || !password || !ok)
        return false;

    // Opening the pad shows the word_off image. Deciding on 1234 hides the pad and shows word_on,
    // while deciding on nothing hides it and goes back to word_off.
    const auto showPad = [pad, lock](bool visible, bool locked) {
        pad->setVisible(visible);
        lock->setImage(locked ? "images/QuestMap/Common/word_on.png" : "images/QuestMap/Common/word_off.png");
    };
    password->setString("");
    onClick(root(), "Button_Word", [showPad] { showPad(true, false); });
    pad->maxDigits = PasswordDigits;
    pad->onChangedNumber = [password](const std::string& digits) {
        password->setString(digits);
        if (!digits.empty())
            password->setTextColor(Rgba(255, 255, 255, 255));
    };
    pad->onDecide = [showPad](const std::string& digits) { showPad(false, !digits.empty()); };
    // Whether to join or create is settled now from the room id, but the pass word is read from
    // the text at the moment of the press, so it carries the latest digits. It is an empty string
    // when none were entered.
    ok->pressAction = weakly(this, [this, password, joins = !roomId.empty()] {
        Maybe::call(joins ? onJoinRoom : onCreateRoom, password->getString());
    });
    return true;
}

} // namespace QVN::View
