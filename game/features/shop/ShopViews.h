// The shop's views: the menu's five buttons, the two lists of things for sale with their rows, and the question of the
// player's age. The crystal and the zeny lists are twins, so both are made from the templates below.
#pragma once

#include "game/ui/binding/LayoutView.h"

#include <string>
#include <vector>

namespace QVN::View {

class ButtonView;
class UIListView;

class ShopLayer : public LayoutView<ShopLayer> {
public:
    static constexpr const char* Layout = "Shop/ShopContentLayer.csb";
    using Action = std::function<void(ShopLayer*)>;
    struct Param {};

    Action onPressButtonCrystal, onPressButtonAvatar, onPressButtonEquip, onPressButtonMaterial, onPressButtonZeny;

    void updateView(const Param&) {}

private:
    void bind() override;
};

/// A row for sale: a thumbnail, a name, a price and a balloon that shows while there is a description.
template <class Self, class Param>
class ShopItemView : public LayoutView<Self> {
public:
    void updateView(const Param& param);
};

/// The rows, reused as the list scrolls; a tap that ends on a row picks it, a drag picks nothing.
template <class Self, class Item>
class ShopListView : public LayoutView<Self> {
public:
    struct Param {
        std::vector<typename Item::Param> items;
    };

    void setSelectCallback(std::function<void(int)> callback) { _onSelect = std::move(callback); }
    void updateView(const Param& param);

private:
    void bind() override;

    std::vector<typename Item::Param> _rows;
    UIListView* _list = nullptr;
    std::function<void(int)> _onSelect;
};

/// A list with its close button.
template <class Self, class List>
class ShopItemsLayer : public LayoutView<Self> {
public:
    using Param = typename List::Param;

    std::function<void(Self*)> onPressButtonCancel, onHoldButtonCancel;

    void setSelectCallback(const std::function<void(int)>& callback);
    void updateView(const Param& param);

private:
    void bind() override;

    std::function<void(int)> _onSelect;
};

struct ShopCrystalItemParam {
    std::string title;
    int price = 0; ///< Yen.
    std::string description;
    unsigned crystalId = 0;
};

class ShopCrystalItemView : public ShopItemView<ShopCrystalItemView, ShopCrystalItemParam> {
public:
    static constexpr const char* Layout = "Shop/ShopCrystalItemView.csb";
    using Param = ShopCrystalItemParam;

    static std::string priceText(int price);
    static engine::Node* thumbnail(const Param& param);
};

class ShopCrystalListView : public ShopListView<ShopCrystalListView, ShopCrystalItemView> {
public:
    static constexpr const char* Layout = "Shop/ShopCrystalListView.csb";
};

class ShopCrystalLayer : public ShopItemsLayer<ShopCrystalLayer, ShopCrystalListView> {
public:
    static constexpr const char* Layout = "Shop/ShopCrystalLayer.csb";
};

struct ShopZenyItemParam {
    std::string title;
    int price = 0; ///< Crystals.
    std::string description;
    unsigned itemId = 0;
};

class ShopZenyItemView : public ShopItemView<ShopZenyItemView, ShopZenyItemParam> {
public:
    static constexpr const char* Layout = "Shop/ShopZenyItemView.csb";
    using Param = ShopZenyItemParam;

    static std::string priceText(int price);
    static engine::Node* thumbnail(const Param& param);
};

class ShopZenyListView : public ShopListView<ShopZenyListView, ShopZenyItemView> {
public:
    static constexpr const char* Layout = "Shop/ShopZenyListView.csb";
};

class ShopZenyLayer : public ShopItemsLayer<ShopZenyLayer, ShopZenyListView> {
public:
    static constexpr const char* Layout = "Shop/ShopZenyLayer.csb";
};

/// The three age groups, each with its monthly limit, which the screen writes.
class AgeVerificationDialogLayer : public LayoutView<AgeVerificationDialogLayer> {
public:
    static constexpr const char* Layout = "Common/Dialog/AgeVerificationDialogView.csb";
    using Action = std::function<void(AgeVerificationDialogLayer*)>;

    Action onPressAge15, onPressAge19, onPressAge20;

private:
    void bind() override;
};

} // namespace QVN::View

namespace QVN {
/// The shop's views, for the layout loader.
void registerShopViews();
} // namespace QVN
