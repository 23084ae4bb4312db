/*
 * Shows the sub-equipment grid and the list of saved sets from the parameters a screen hands over.
 * Both layers work alike: bind finds the children and gives the list a function that fills a cell
 * from _items by its index, and updateView replaces _items, refreshes the list and jumps to the
 * top. The items must be replaced before the refresh, as cells read them while being filled.
 * Touches leave through the callbacks that layers and cells hold.
 */
#include "game/features/equipment/sets/EquipSetViews.h"

#include "game/ui/lists/UIListView.h"
#include "platform/engine/widgets/Text.h"

namespace QVN::View {
namespace {

// A slot is 96 wide, so a cell of 102 leaves 6 units between neighbours in a row.
constexpr engine::Size SubCellSize{102, 96};
constexpr engine::Size SetCardSize{242, 217};

/// The dialogs' parts lie on their panel.
std::string part(std::string_view name)
{
    return "Panel/" + std::string(name);
}

// An empty action gives an empty function and not a wrapper, which would look set and throw
// std::bad_function_call when pressed.
std::function<void(ButtonView*)> buttonAction(const std::function<void()>& action)
{
    return action ? [action](ButtonView*) { action(); } : std::function<void(ButtonView*)>();
}

} // namespace

// Sub-equipment

EquipSubLayer::ItemView* EquipSubLayer::ItemView::create()
{
    auto* item = new ItemView;
    if (!item->init()) {
        delete item;
        return nullptr;
    }
    // Gives up this function's hold on the item, so whoever takes it must keep it alive.
    item->autorelease();
    return item;
}

bool EquipSubLayer::ItemView::init()
{
    if (!ButtonView::init())
        return false;
    setContentSize(getContentSize({}));
    setAnchorPoint({0, 0});
    // A drag that starts on a slot cancels its press, and the touch is passed on, so that the grid
    // can scroll.
    cancelOnDrag = true;
    setSwallowsTouch(false);
    _thumbnail = Common::EquipThumbnailView::create();
    if (!_thumbnail)
        return false;
    _thumbnail->setAnchorPoint({0, 0});
    setNormalView(_thumbnail);
    return true;
}

void EquipSubLayer::ItemView::updateView(const ItemParam& param)
{
    // The id is used only when neither flag is set, so a locked slot may carry one without showing
    // it.
    if (param.slotLocked)
        _thumbnail->setLockedEquipThumbnail();
    else if (param.showAddMark)
        _thumbnail->setAddEquipThumbnail();
    else
        _thumbnail->setHunterEquipThumbnail(param.hunterEquipId, param.gender);
    // Clears any tint that a reused cell still carries.
    _thumbnail->setColor(engine::Color::White);
    // A slot without functions keeps its look but takes no touch.
    setActive(param.onPress || param.onHold);
    pressAction = buttonAction(param.onPress);
    holdAction = buttonAction(param.onHold);
    _thumbnail->setViewSize(getContentSize(param));
}

void EquipSubLayer::bind()
{
    _grid = child<UIGridLayoutView>(part("@sub_list"));
    _current = child<engine::Text>(part("@sub_current"));
    _max = child<engine::Text>(part("@sub_max"));
    if (_grid)
        _grid->reuseItems<ItemView>(SubCellSize, _items,
                                    [this](ItemView* item, unsigned index) { item->updateView(_items[index]); });
    // The buttons get pointers to the layer's callback members, not copies, so a callback assigned
    // after bind is still found.
    for (const auto& [name, press, hold] :
         {std::tuple(part("+button_remove_all"), &onPressButtonRemoveAll, &onHoldButtonRemoveAll),
          {part("+button_auto"), &onPressButtonAuto, &onHoldButtonAuto},
          {part("+button_close"), &onPressButtonClose, &onHoldButtonClose}}) {
        if (auto* button = child<ButtonView>(name)) {
            button->pressAction = weakly(this, [this, press] { Maybe::call(*press, this); });
            button->holdAction = weakly(this, [this, hold] { Maybe::call(*hold, this); });
        }
    }
}

void EquipSubLayer::updateView(const Param& param)
{
    lazyInit();
    _items = param.items;
    if (_grid) {
        _grid->updateView(true);
        _grid->jumpToTop();
    }
    Maybe::setString(_current, param.currentText);
    Maybe::setString(_max, param.maxText);
}

// Saved sets

void EquipMysetItemView::bind()
{
    for (const char* name : {"+equip_button", "+register_button"}) {
        if (auto* button = child<ButtonView>(name)) {
            button->cancelOnDrag = true;
            button->setSwallowsTouch(false);
            // So that the grey of a disabled button reaches its label.
            if (engine::Node* look = button->getNormalView())
                look->setCascadeColorEnabled(true);
        }
    }
    onPress("+equip_button", this, &EquipMysetItemView::_onPressEquipButton);
    onPress("+register_button", this, &EquipMysetItemView::_onPressRegisterButton);
}

void EquipMysetItemView::updateView(const Param& param)
{
    lazyInit();
    Maybe::setString(child<engine::Text>("@title"), param.title);
    // The same order as Param::thumbnails and the dialog's CardSlots: index 3, the feet, goes to
    // "@leg". A name that the layout lacks is skipped.
    const char* places[] = {"@weapon", "@head", "@body", "@leg", "@back", "@acce"};
    for (size_t slot = 0; slot < param.thumbnails.size(); ++slot) {
        if (auto* thumbnail = child<Common::EquipThumbnailView>(places[slot]))
            thumbnail->updateView(param.thumbnails[slot]);
    }
    _onRegister = param.onRegister;
    // A grey button takes no touch.
    if (auto* equip = child<ButtonView>("+equip_button"))
        equip->setEnable(param.equipEnabled);
    // Dropping the action as well keeps a reused card from holding on to that of the set it showed
    // before. Registering stays possible for a set that cannot be put on.
    _onEquip = param.equipEnabled ? param.onEquip : Action();
}

void EquipMysetItemView::_onPressEquipButton()
{
    lazyInit();
    Maybe::call(_onEquip, this);
}

void EquipMysetItemView::_onPressRegisterButton()
{
    lazyInit();
    Maybe::call(_onRegister, this);
}

void EquipMysetLayer::bind()
{
    _list = child<UIListView>(part("@myset_list"));
    if (_list)
        _list->reuseItems<EquipMysetItemView>(
            SetCardSize, _items, [this](EquipMysetItemView* item, unsigned index) { item->updateView(_items[index]); });
    if (auto* close = child<ButtonView>(part("+button_close"))) {
        // Read at the press, so the dialog can assign onPressButtonClose after creating the layer.
        close->pressAction = weakly(this, [this] { Maybe::call(onPressButtonClose, this); });
        close->holdAction = weakly(this, [this] { Maybe::call(onHoldButtonClose, this); });
    }
}

void EquipMysetLayer::updateView(const Param& param)
{
    lazyInit();
    _items = param.items;
    if (_list) {
        _list->updateView(true);
        _list->jumpToTop();
    }
}

} // namespace QVN::View
