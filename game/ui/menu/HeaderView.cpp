/*
 * Shows the hunter's data and keeps the title bars of the screens. Entering the stage subscribes
 * to events and reads the models once; after that, gold and crystal events bring their amount with
 * them, while a table event only makes the header read that model again. The title bars stand in
 * `_secondHeaders` in the order they were shown, and changes to the title or the side block go to
 * the newest. A bar leaves that list as soon as its hiding starts, though it stays on stage until
 * the hiding ends.
 */
#include "game/ui/menu/HeaderView.h"

#include "game/base/EventSystem.h"
#include "game/model/GlobalContext.h"
#include "game/model/tables/VersionDataManager.h"
#include "game/model/tables/master/CommendsModel.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/model/tables/user/InventoryModels.h"
#include "game/ui/buttons/ButtonView.h"
#include "game/ui/icons/FixedText.h"
#include "game/ui/icons/TypeIcons.h"
#include "platform/engine/layout/Timeline.h"
#include "platform/engine/widgets/Bars.h"
#include "platform/engine/widgets/Text.h"

namespace QVN::View::Common {
namespace {

// Used for both adding and removing the listeners, so that the two match.
const std::vector Categories{Model::BaseDifferenceModel::DataChangeEventCategoryId, HeaderView::GoldEventCategoryId,
                             HeaderView::CrystalEventCategoryId};

constexpr int ClipTag = 1235;

int quantityOf(Model::ItemId::ItemId item)
{
    const auto* row = Model::HunterItemsModel::getInstance()->GetHunterItem(item);
    // A hunter without a row for the item has none of it, which shows as 0.
    return row ? row->quantity : 0;
}

} // namespace

bool HeaderView::init()
{
    // `show` and `hide` take the visibility as their state, so the header must start hidden for
    // the first `show` to play its clip.
    setVisible(false);
    return LayoutView::init();
}

void HeaderView::bind()
{
    _expBar = child<engine::LoadingBar>("container/EXPLoadingBar");
    _levelText = child<engine::Text>("container/LVText");
    _expText = child<engine::Text>("container/EXPText");
    _designationText = child<FixedText>("container/DegreeText");
    _nameText = child<FixedText>("container/NameText");
    _goldText = child<FixedText>("container/GoldText");
    _crystalText = child<FixedText>("container/CrystalText");
    _secondHeaderContainer = child("container/SecondHeaderContainer");
    _pin = child("container/Pin");
    _weaponTypeIcon = child<WeaponTypeIconView>("container/weapon_type");
    forwardPress("container/button_purchase", _onPurchase);
    // Still on most frames, and its many small pieces cost more to draw than their picture.
    if (engine::Node* container = child("container"))
        container->setCachesDrawing(true);
}

void HeaderView::onEnter()
{
    LayoutView::onEnter();
    Model::globalEvents().AddListeners(this, Categories);
    // Off stage the header hears no events, so both parts are read anew on each entry.
    updateAtHunterDto();
    updateAtHunterItemDtos();
}

void HeaderView::onExit()
{
    Model::globalEvents().RemoveListeners(this, Categories);
    LayoutView::onExit();
}

bool HeaderView::HandleEvent(const std::shared_ptr<const System::Event>& event)
{
    // The payload's type tells the two kinds of event apart: an amount is shown as it comes,
    // without a look at the model, and also while `_autoUpdate` is off.
    const int* amount = System::payloadOf<int>(event);
    if (amount && event->GetCategoryId() == GoldEventCategoryId)
        setGold(*amount);
    if (amount && event->GetCategoryId() == CrystalEventCategoryId)
        setCrystal(*amount);

    // With `_autoUpdate` off the pointer stays null, and both checks below fail.
    const auto* table = _autoUpdate ? System::payloadOf<Model::TableId>(event) : nullptr;
    if (table && *table == Model::TableId::Hunters)
        updateAtHunterDto();
    if (table && *table == Model::TableId::HunterItems)
        updateAtHunterItemDtos();
    return true;
}

void HeaderView::show(bool animated)
{
    if (isVisible())
        return;
    setVisible(true);
    _playClip(animated ? "In" : "Idle");
}

void HeaderView::hide(bool animated)
{
    if (!isVisible())
        return;
    if (animated)
        return _playClip("Out", [this] { setVisible(false); });
    stopActionsByTag(ClipTag);
    setVisible(false);
}

void HeaderView::_playClip(const char* clip, std::function<void()> onEnd)
{
    // A clip that is cut short must not end later: an old "Out" would hide a header shown since.
    stopActionsByTag(ClipTag);
    if (engine::Timeline* timeline = playClip(this, Layout, clip, std::move(onEnd)))
        timeline->setTag(ClipTag);
}

void HeaderView::setLevel(int level)
{
    lazyInit();
    Maybe::setString(_levelText, std::to_string(level));
}

// The text shows what is still missing and the bar the share already gained: 300 of 400 gives
// "100" and 75 percent. The cast keeps the division from dropping the fraction, and a need of 0
// leaves the bar empty instead of dividing by it.
void HeaderView::setExp(int gained, int needed)
{
    lazyInit();
    Maybe::setString(_expText, std::to_string(needed - gained));
    if (_expBar)
        _expBar->setPercent(needed != 0 ? float(gained) / needed * 100 : 0);
}

void HeaderView::setGold(int gold)
{
    lazyInit();
    Maybe::setString(_goldText, std::to_string(gold));
}

void HeaderView::setCrystal(int crystals)
{
    lazyInit();
    Maybe::setString(_crystalText, std::to_string(crystals));
}

void HeaderView::setPlayerName(const std::string& name)
{
    lazyInit();
    Maybe::setString(_nameText, name);
}

void HeaderView::setDesignation(const std::string& designation)
{
    lazyInit();
    Maybe::setString(_designationText, designation);
}

void HeaderView::setWeaponType(Model::Dto::WeaponType type)
{
    lazyInit();
    if (_weaponTypeIcon)
        _weaponTypeIcon->setWeaponType(type);
}

void HeaderView::updateAtHunterDto()
{
    // The copy held is shown also while it is behind the server's, as a failed fetch may leave it: a header made then
    // would otherwise stand at level 1 with no name. The fetch's change event brings the rest.
    const auto& hunter = Model::HunterModel::getInstance()->GetHunter();
    setLevel(hunter.level);
    // `exp.next` is taken as the size of the level's span, not as a running total. A current value
    // of 1300, a previous one of 1000 and a next one of 400 therefore mean 300 gained of 400.
    setExp(hunter.exp.current - hunter.exp.prev, hunter.exp.next);
    setPlayerName(hunter.name);
    setWeaponType(hunter.weapon_type);
    const auto* commend = Model::CommendsModel::getInstance()->findRow(hunter.commend_id);
    // An unknown commend clears the text, so that no earlier designation stays.
    setDesignation(commend ? commend->name : "");
}

void HeaderView::updateAtHunterItemDtos()
{
    setGold(quantityOf(Model::ItemId::Zeny));
    setCrystal(quantityOf(Model::ItemId::Crystal));
}

SecondHeaderView* HeaderView::showSecondHeader(const std::string& title, bool backVisible, Callback onBack,
                                               bool animated, SecondHeaderSideBlockType sideType, Callback onSide)
{
    lazyInit();
    SecondHeaderView* view = SecondHeaderView::create();
    if (!view || !_secondHeaderContainer)
        return nullptr;
    view->setBackButtonVisible(backVisible);
    // The callback gets this header as its first argument, not the new title bar. It is bound only
    // if the button shows, whereas the side callback below is bound whatever the side type.
    if (backVisible && onBack)
        view->setCallbackBackButtonPressed(std::bind_front(onBack, this));
    view->setSideBlockType(sideType);
    if (onSide)
        view->setCallbackSideButtonPressed(std::bind_front(onSide, this));
    view->setTitle(title);
    view->show(animated);
    // The header outlives every screen, so finished timelines must not pile up on it.
    if (_pin)
        _pin->stopAllActions();
    playClip(_pin, "Common/SecondHeaderPinView.csb", animated ? "In" : "Idle");
    _secondHeaderContainer->addChild(view);
    // The list holds its own reference beside the container's, and its last entry is the bar that
    // later updates reach.
    _secondHeaders.emplace_back(view);
    return view;
}

SecondHeaderView* HeaderView::showSecondHeader(const std::string& title, bool animated, bool side)
{
    // The short form has no back button and no callbacks; `side` only picks the icon block.
    return showSecondHeader(title, false, {}, animated,
                            side ? SecondHeaderSideBlockType::Icon : SecondHeaderSideBlockType::None, {});
}

void HeaderView::hideSecondHeader(engine::Node* secondHeader, bool animated)
{
    // The search compares pointers, so a null, a foreign node or a bar already being hidden is
    // ignored, and hiding twice does no harm.
    const auto found = std::ranges::find(_secondHeaders, secondHeader, &engine::Ref<SecondHeaderView>::get);
    if (found == _secondHeaders.end())
        return;
    // Erasing drops the list's reference and invalidates `found`, so the view is held here for the
    // call that follows.
    const engine::Ref<SecondHeaderView> view = *found;
    _secondHeaders.erase(found);
    // The bar is taken off the container only once it is hidden, which lets an animated one finish
    // on stage.
    view->hide(animated, [](SecondHeaderView* hidden) { hidden->removeFromParent(); });
}

void HeaderView::hideAllSecondHeader(bool animated)
{
    // Ends because each call erases the front entry before the hiding starts, even when the
    // animation runs on: three bars take three rounds.
    while (!_secondHeaders.empty())
        hideSecondHeader(_secondHeaders.front(), animated);
}

void HeaderView::updateSecondHeaderTitle(const std::string& title)
{
    if (!_secondHeaders.empty())
        _secondHeaders.back()->setTitle(title);
}

void HeaderView::setRightButton(engine::Node* node)
{
    if (_secondHeaders.empty() || !node)
        return;
    // The middle of the node is put on the origin, whatever position and anchor it came with.
    node->setPosition(0, 0);
    node->setAnchorPoint({0.5f, 0.5f});
    _secondHeaders.back()->setUserDefinedSideBlock(node);
}

} // namespace QVN::View::Common
