/*
 * Draws the effect cards and the two dialogs about spending money. The grid view builds a card for
 * each item, keeps them in its own list and hands them to the grid widget by index. A card
 * compares its item with the running effects to choose between an active button, a countdown under
 * a mask, or a mask alone, and a timer updates the countdown every second. Taps and decisions
 * travel out through callbacks, and the dialogs leave their own removal to whoever opened them.
 */
#include "game/features/guild/GuildCrystalViews.h"

#include "game/base/TimeHelper.h"
#include "game/base/sound/SoundController.h"
#include "game/ui/buttons/ButtonView.h"
#include "game/ui/lists/UIListView.h"
#include "platform/engine/scene/Sprite.h"
#include "platform/engine/widgets/Text.h"

#include <algorithm>

namespace QVN {

using engine::Text;
using Model::ItemBuyType;
using Model::Dto::GuildEffectsDto;
using Model::Dto::ItemDto;

namespace View {

namespace {

constexpr const char* CountDownKey = "GuildCrystalItem_CountDown";

// Pads with one zero at most: 5 becomes "05", 12 stays "12". The callers pass values from 0 to 59.
std::string twoDigits(unsigned value)
{
    return (value < 10 ? "0" : "") + std::to_string(value);
}

} // namespace

std::string remainingTimeText(unsigned seconds)
{
    // Below a minute the minutes are written as "00"; from there on they are not padded and never
    // turn into hours. So 59 gives "00:59", 65 gives "1:05" and 3725 gives "62:05".
    if (seconds < 60)
        return "00:" + twoDigits(seconds);
    return std::to_string(seconds / 60) + ":" + twoDigits(seconds % 60);
}

engine::Node* GuildCrystalCostLayer::createLayer(ItemBuyType type, const std::string& costText)
{
    const char* file = type == ItemBuyType::Zeny      ? "Guild/Crystal/CostZeny.csb"
                       : type == ItemBuyType::Crystal ? "Guild/Crystal/CostCrystal.csb"
                                                      : nullptr;
    if (!file)
        return nullptr;
    engine::Node* layout = engine::loadLayoutAs<engine::Node>(file);
    Maybe::setString(childOf<Text>(layout, "container/TxCost"), costText);
    return layout;
}

GuildCrystalItem* GuildCrystalItem::createLayer(const ItemDto& item, const std::vector<GuildEffectsDto>& effects,
                                                const std::vector<ItemDto>& items, unsigned index, Select select)
{
    // setDetail looks its nodes up under the container that init finds, so it runs after a
    // successful init. A card that fails to load is returned as null, and the grid skips it.
    GuildCrystalItem* card = engine::makeWithInit<GuildCrystalItem>();
    if (card)
        card->setDetail(item, effects, items, index, std::move(select));
    return card;
}

bool GuildCrystalItem::init()
{
    engine::Node* layout = engine::loadLayoutAs<engine::Node>(Layout);
    if (!Widget::init() || !layout)
        return false;
    _root = childOf(layout, "container");
    // The grid asks the card for its size to lay out the cells, so the card takes over the size of
    // its layout.
    setContentSize(layout->getContentSize());
    setAnchorPoint({0, 0});
    addChild(layout);
    // An end time of 0 means that this item's own effect is not running. Without that test, the
    // first tick would lift the mask from a card that is blocked by another effect of its kind.
    schedule(CountDownKey, 1.0f, [this](float) {
        if (_endAt)
            limitLabelUpdate();
    });
    return _root != nullptr;
}

void GuildCrystalItem::setDetail(const ItemDto& item, const std::vector<GuildEffectsDto>& effects,
                                 const std::vector<ItemDto>&, unsigned index, Select select)
{
    _select = std::move(select);
    _index = index;
    // Named after its crystal, so that a script finds the card whatever the order of the list.
    setName("crystal-" + std::to_string(item.id));
    engine::Node* frame = childOf(_root, "SpFrame");
    Maybe::setString(childOf<Text>(frame, "NodeHeader/TextTitle"), item.name);
    if (engine::Node* holder = childOf(frame, "NodeCost")) {
        holder->removeAllChildren();
        // An item sold for neither money has no badge.
        if (engine::Node* cost =
                GuildCrystalCostLayer::createLayer(ItemBuyType(item.buy_type), std::to_string(item.price)))
            holder->addChild(cost);
    }
    Maybe::setString(childOf<Text>(frame, "TxDetail"), item.story);
    _activate = childOf<ButtonView>(frame, "BtnInvest");
    if (_activate) {
        // Touches also pass on to what lies below, and a drag cancels the press, so a scroll may
        // start on a button without choosing the card.
        _activate->setSwallowsTouch(false);
        _activate->cancelOnDrag = true;
        _activate->setActive(true);
        _activate->pressAction = [this](ButtonView*) { Maybe::call(_select, _index); };
    }
    // Back to the idle state first, so that a card filled a second time keeps no mask or end time
    // from before.
    engine::Node* mask = childOf(_root, "SpMask");
    engine::Node* running = childOf(_root, "SpActivate");
    Maybe::setVisible(mask, false);
    Maybe::setVisible(running, false);
    _endAt = 0;

    // The item's own effect is looked for before its kind, because a running effect matches both
    // tests and needs the countdown as well as the mask.
    if (const auto own = std::ranges::find(effects, item.id, &GuildEffectsDto::item_id); own != effects.end()) {
        _endAt = own->end_at;
        if (_activate)
            _activate->setActive(false);
        Maybe::setVisible(mask, true);
        Maybe::setVisible(running, true);
        _limit = childOf<Text>(running, "TxLimit");
        // Called at once so that the time shows before the first tick. It must come after the
        // lines that block the card: if the effect has already ended, this call makes the card
        // active again.
        limitLabelUpdate();
    } else if (std::ranges::count(effects, item.type, &GuildEffectsDto::type)) {
        // Another effect of this kind runs; only one of a kind at a time.
        if (_activate)
            _activate->setActive(false);
        Maybe::setVisible(mask, true);
    }
}

void GuildCrystalItem::limitLabelUpdate()
{
    const unsigned now = Helper::TimeHelper::GetUnixTimestamp();
    // The strict comparison keeps the unsigned subtraction from wrapping. With an end at 1000, a
    // clock at 935 shows "1:05", and at 1000 the card is released.
    if (now < _endAt) {
        Maybe::setString(_limit, remainingTimeText(_endAt - now));
        return;
    }
    Maybe::setVisible(childOf(_root, "SpMask"), false);
    Maybe::setVisible(childOf(_root, "SpActivate"), false);
    if (_activate)
        _activate->setActive(true);
}

void GuildCrystalGridView::bind()
{
    _grid = child<UIGridLayoutView>("grid");
    if (!_grid)
        return;
    // Each index has its own finished card, so the grid must not take one card's node for another
    // index.
    _grid->setEnableReuse(false);
    // These callbacks read the card list when they are called, so new cards need no new binding.
    // An index past the end gets an empty size or no node.
    _grid->getItemNum = [this](UIGridLayoutView*) { return unsigned(_cards.size()); };
    _grid->getItemSize = [this](UIGridLayoutView*, unsigned index) {
        return index < _cards.size() ? _cards[index]->getContentSize() : engine::Size();
    };
    _grid->createItem = [this](UIGridLayoutView*, unsigned index) -> engine::Node* {
        return index < _cards.size() ? _cards[index].get() : nullptr;
    };
    // The cards report through their buttons.
    _grid->onItemUnselected = nullptr;
}

void GuildCrystalGridView::setItemViews(const std::vector<GuildEffectsDto>& effects, const std::vector<ItemDto>& items)
{
    // The grid pointer used below is set in bind, so the layout has to be set up first.
    lazyInit();
    _cards.clear();
    // A card carries its place in the items, not in the card list. If the second of three cards
    // fails to load, the remaining two still report 0 and 2, which is what the owner looks up.
    for (unsigned index = 0; index < items.size(); ++index)
        if (GuildCrystalItem* card = GuildCrystalItem::createLayer(
                items[index], effects, items, index,
                weakly(this, [this](unsigned tapped) { Maybe::call(_onSelect, int(tapped)); })))
            _cards.emplace_back(card);
    if (!_grid)
        return;
    // The grid lets go of its old items before it lays out the new cards, then goes back to the
    // top.
    _grid->resetAllItem();
    _grid->updateView(true);
    _grid->jumpToTop();
}

} // namespace View

GuildCrystalUseConfrimLayer* GuildCrystalUseConfrimLayer::create(const std::string& title, const std::string& afterCost,
                                                                 const std::string& question, ItemBuyType type,
                                                                 unsigned cost)
{
    return engine::makeWithInit<GuildCrystalUseConfrimLayer>(title, afterCost, question, type, cost);
}

bool GuildCrystalUseConfrimLayer::init(const std::string& title, const std::string& afterCost,
                                       const std::string& question, ItemBuyType type, unsigned cost)
{
    engine::Node* layout = createLayout();
    engine::Node* base = childOf(layout, "PanelBack/SpriteBase");
    if (!BaseLayer::init() || !base)
        return false;
    // A price of 500 reads "500Zeny" in zeny, and 3 crystals read "3個". For another buy type the
    // bare number remains and no icon is added.
    std::string costText = std::to_string(cost);
    const char* icon = nullptr;
    if (type == ItemBuyType::Zeny) {
        icon = "images/Common/icon_zeny_30x30.png";
        costText += "Zeny";
    } else if (type == ItemBuyType::Crystal) {
        icon = "images/Common/icon_crystal.png";
        costText += "個";
    }
    if (engine::Node* holder = childOf(base, "NodeCostIcon"); holder && icon)
        if (engine::Sprite* sprite = engine::Sprite::create(icon))
            holder->addChild(sprite);
    Maybe::setString(childOf<Text>(base, "TxTitle"), title);
    auto* costLabel = childOf<Text>(base, "TxCost");
    Maybe::setString(costLabel, costText);
    if (auto* after = childOf<Text>(base, "TxSan"); after && costLabel) {
        // The words after the price start where the price ends, so the price must be set first: at
        // x 100 with a width of 80, they go to 180.
        after->setPositionX(costLabel->getPositionX() + costLabel->getContentSize().width);
        after->setString(afterCost);
    }
    Maybe::setString(childOf<Text>(base, "TxYoroshi"), question);
    // Both buttons do the same apart from the value they report. The layer stays open until the
    // close callback's owner removes it.
    for (const bool ok : {true, false})
        if (auto* button = childOf<View::ButtonView>(base, ok ? "BtnOk" : "BtnCancel"))
            button->pressAction = weakly(this, [this, ok] {
                SoundController::ButtonSE();
                Maybe::call(_onClose, ok);
            });
    addChild(layout);
    return true;
}

GuildInvestmentDialogLayer* GuildInvestmentDialogLayer::create(unsigned currentFunds)
{
    return engine::makeWithInit<GuildInvestmentDialogLayer>(currentFunds);
}

bool GuildInvestmentDialogLayer::init(unsigned currentFunds)
{
    engine::Node* layout = createLayout();
    _panel = childOf(layout, "Panel_1");
    if (!BaseLayer::init() || !_panel)
        return false;
    Maybe::setString(childOf<Text>(_panel, "TxCurrentZeny"), std::to_string(currentFunds) + "Zeny");
    // The callbacks and the amount are read when a button is pressed, so setCallback may follow
    // create, and OK reports the latest choice.
    const std::pair<const char*, std::function<void()>> buttons[] = {
        {"BtnChange", weakly(this, &GuildInvestmentDialogLayer::openSelectDialog)},
        {"BtnOk", weakly(this, [this] { Maybe::call(_onDecide, _amount); })},
        {"BtnCancel", weakly(this, [this] { Maybe::call(_onCancel); })},
    };
    for (const auto& [name, action] : buttons)
        if (auto* button = childOf<View::ButtonView>(_panel, name))
            button->pressAction = [action = action](View::ButtonView*) { action(); };
    addChild(layout);
    // Shows the starting amount, so that what OK would report is visible before anything is
    // picked.
    updateText();
    return true;
}

void GuildInvestmentDialogLayer::setCallback(std::function<void(unsigned)> decide, std::function<void()> cancel)
{
    _onDecide = std::move(decide);
    _onCancel = std::move(cancel);
}

void GuildInvestmentDialogLayer::openSelectDialog()
{
    engine::Node* list = createLayout(ListLayout);
    engine::Node* panel = childOf(list, "Image_1");
    if (!panel)
        return;
    const Helper::ScopedWeakRef<engine::Node> shown(list);
    // Buttons are numbered from 1 and amounts from 0: "Btn3" picks Amounts[2], which is 5000. A
    // button missing from the layout is passed over.
    for (size_t i = 0; i < std::size(Amounts); ++i)
        if (auto* button = childOf<View::ButtonView>(panel, "Btn" + std::to_string(i + 1)))
            button->pressAction = weakly(this, [this, shown, amount = Amounts[i]] {
                _amount = amount;
                updateText();
                // Removing the list comes last, because the pressed button is part of it.
                if (engine::Node* node = shown.get())
                    node->removeFromParent();
            });
    // Added once its buttons are wired; without its panel the list is not shown at all and the
    // amount stays as it was.
    addChild(list);
}

void GuildInvestmentDialogLayer::updateText()
{
    Maybe::setString(childOf<Text>(_panel, "TxSelectZeny"), std::to_string(_amount) + "Zeny");
}

} // namespace QVN
