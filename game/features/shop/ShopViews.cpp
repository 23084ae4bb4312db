/*
 * Fills the shop's layouts with data and turns presses into callbacks that the owner of a layer
 * sets. A layer passes its Param unchanged to its list, which keeps the rows and fills an item
 * whenever the scrolling list asks for one. A tapped index travels back the other way, from the
 * list through the layer's own select callback. The template bodies live here, so the crystal and
 * zeny versions are instantiated by name near the end.
 */
#include "game/features/shop/ShopViews.h"

#include "game/base/sound/SoundController.h"
#include "game/ui/binding/ViewReader.h"
#include "game/ui/buttons/ButtonView.h"
#include "game/ui/lists/UIListView.h"
#include "game/ui/thumbnails/ThumbnailViews.h"
#include "platform/engine/widgets/Text.h"

namespace QVN::View {

namespace {

/// The size of every row of both lists.
constexpr engine::Size RowSize{492, 140};
constexpr float ZenyThumbnailScale = 0.8f;

} // namespace

void ShopLayer::bind()
{
    // The table holds pointers to members, not the callbacks themselves. Each is read when its
    // button is pressed, so an action assigned or replaced after binding still takes effect.
    const std::pair<const char*, Action ShopLayer::*> buttons[] = {
        {"Panel_1/button_crystal", &ShopLayer::onPressButtonCrystal},
        {"Panel_1/button_avatar", &ShopLayer::onPressButtonAvatar},
        {"Panel_1/button_equip", &ShopLayer::onPressButtonEquip},
        {"Panel_1/button_material", &ShopLayer::onPressButtonMaterial},
        {"Panel_1/button_zeny", &ShopLayer::onPressButtonZeny},
    };
    for (const auto& [path, action] : buttons)
        onPress(path, this, [this, action] { Maybe::call(this->*action, this); });
}

// What differs between the two shops is taken from Self at compile time: priceText and thumbnail
// are static, and each row class must supply both.
template <class Self, class Param>
void ShopItemView<Self, Param>::updateView(const Param& param)
{
    this->lazyInit();
    Maybe::setString(this->template child<engine::Text>("Text_title"), param.title);
    Maybe::setString(this->template child<engine::Text>("Text_price"), Self::priceText(param.price));
    // Both nodes are set on every update, because a reused row may have shown a balloon for its
    // last record. Zeny rows arrive without a description, so theirs stays hidden.
    const bool described = !param.description.empty();
    Maybe::setVisible(this->template child("omake_hukidashi"), described);
    Maybe::setVisible(this->template child("Text_description"), described);
    if (described)
        Maybe::setString(this->template child<engine::Text>("Text_description"), param.description);
    // A reused row shows one thumbnail: the one of its current record.
    if (engine::Node* holder = this->template child("thunbnail_node")) {
        holder->removeAllChildren();
        // The scale has to be set before this point, as the offset is half the drawn size: a 100
        // by 100 thumbnail at 0.8 goes to (-40, -40). Without a thumbnail the holder stays empty.
        if (engine::Node* thumbnail = Self::thumbnail(param)) {
            // Centred on the holder, whatever its scale.
            thumbnail->setPosition(thumbnail->getContentSize().vec() * (-0.5f * thumbnail->getScale()));
            holder->addChild(thumbnail);
        }
    }
}

template <class Self, class Item>
void ShopListView<Self, Item>::bind()
{
    _list = this->template child<UIListView>("list");
    if (!_list)
        return;
    // Items are filled from the rows held at the time of the call. An index past their end leaves
    // the item untouched.
    _list->reuseItems<Item>(RowSize, _rows, [this](Item* item, unsigned index) {
        if (index < _rows.size())
            item->updateView(_rows[index]);
    });
    _list->setOnTap([this](unsigned index) { Maybe::call(_onSelect, int(index)); });
}

template <class Self, class Item>
void ShopListView<Self, Item>::updateView(const Param& param)
{
    this->lazyInit();
    // The rows are replaced before the list is refreshed, since the fill callback reads them. They
    // are kept even if the layout has no list.
    _rows = param.items;
    if (_list)
        _list->updateView(true);
}

template <class Self, class List>
void ShopItemsLayer<Self, List>::bind()
{
    auto* self = static_cast<Self*>(this);
    if (auto* cancel = this->template child<ButtonView>("button_cancel")) {
        cancel->pressAction = weakly(self, [self](ButtonView*) { Maybe::call(self->onPressButtonCancel, self); });
        cancel->holdAction = weakly(self, [self](ButtonView*) { Maybe::call(self->onHoldButtonCancel, self); });
    }
    // The layer's callback is looked up at the tap, so the owner may set it before or after the
    // list is bound.
    if (auto* list = this->template child<List>("list"))
        list->setSelectCallback([this](int index) { Maybe::call(_onSelect, index); });
}

template <class Self, class List>
void ShopItemsLayer<Self, List>::setSelectCallback(const std::function<void(int)>& callback)
{
    _onSelect = callback;
}

template <class Self, class List>
void ShopItemsLayer<Self, List>::updateView(const Param& param)
{
    this->lazyInit();
    if (auto* list = this->template child<List>("list"))
        list->updateView(param);
}

std::string ShopCrystalItemView::priceText(int price)
{
    // Only crystal packs carry the yen sign; zeny packs are priced in crystals and show the bare
    // number, so 120 reads "￥120" here and "120" there.
    return "￥" + std::to_string(price);
}

engine::Node* ShopCrystalItemView::thumbnail(const Param& param)
{
    return Common::ShopCrystalItemThumbnailView::create(param.crystalId);
}

std::string ShopZenyItemView::priceText(int price)
{
    return std::to_string(price);
}

engine::Node* ShopZenyItemView::thumbnail(const Param& param)
{
    auto* thumbnail = Common::ItemThumbnailView::create(param.itemId, 0);
    if (thumbnail)
        thumbnail->setScale(ZenyThumbnailScale);
    return thumbnail;
}

void AgeVerificationDialogLayer::bind()
{
    const std::pair<const char*, Action AgeVerificationDialogLayer::*> buttons[] = {
        {"button_age15", &AgeVerificationDialogLayer::onPressAge15},
        {"button_age19", &AgeVerificationDialogLayer::onPressAge19},
        {"button_age20", &AgeVerificationDialogLayer::onPressAge20},
    };
    for (const auto& [path, action] : buttons)
        onPress(path, this, [this, action] { Maybe::call(this->*action, this); });
}

// The header only declares these member functions, so another kind of row, list and layer needs
// its own three lines here, or its users fail to link.
template class ShopItemView<ShopCrystalItemView, ShopCrystalItemParam>;
template class ShopListView<ShopCrystalListView, ShopCrystalItemView>;
template class ShopItemsLayer<ShopCrystalLayer, ShopCrystalListView>;
template class ShopItemView<ShopZenyItemView, ShopZenyItemParam>;
template class ShopListView<ShopZenyListView, ShopZenyItemView>;
template class ShopItemsLayer<ShopZenyLayer, ShopZenyListView>;

} // namespace QVN::View

namespace QVN {

void registerShopViews()
{
    using namespace View;
    // Rows and lists are registered along with the layers, because the lookups above ask for the
    // concrete list type.
    registerView<ShopLayer>();
    registerView<ShopCrystalItemView>();
    registerView<ShopCrystalListView>();
    registerView<ShopCrystalLayer>();
    registerView<ShopZenyItemView>();
    registerView<ShopZenyListView>();
    registerView<ShopZenyLayer>();
    registerView<AgeVerificationDialogLayer>();
}

} // namespace QVN
