// The sub-equipment grid and the list of saved sets. Both only show what their screen hands them and report touches.
#pragma once

#include "game/ui/buttons/ButtonView.h"
#include "game/ui/thumbnails/ThumbnailViews.h"

#include <array>

namespace engine {
class Text;
}

namespace QVN::View {

class UIGridLayoutView;
class UIListView;

class EquipSubLayer : public LayoutView<EquipSubLayer> {
public:
    static constexpr const char* Layout = "Equip/Change/EquipSubLayer.csb";

    struct ItemParam {
        unsigned gender = 0;
        unsigned hunterEquipId = 0;
        bool showAddMark = false;
        /// Wins over the add mark.
        bool slotLocked = false;
        std::function<void()> onPress, onHold;
    };
    struct Param {
        std::vector<ItemParam> items;
        std::string currentText, maxText;
    };

    /// One slot: a thumbnail that is a button. Built in code.
    class ItemView : public ButtonView {
    public:
        static ItemView* create();
        static engine::Size getContentSize(const ItemParam&) { return {96, 96}; }
        bool init() override;
        void updateView(const ItemParam& param);

    private:
        Common::EquipThumbnailView* _thumbnail = nullptr;
    };

    using Callback = std::function<void(EquipSubLayer*)>;
    Callback onPressButtonRemoveAll, onHoldButtonRemoveAll, onPressButtonAuto, onHoldButtonAuto, onPressButtonClose,
        onHoldButtonClose;

    /// Refills every visible slot and goes back to the top.
    void updateView(const Param& param);

private:
    void bind() override;

    UIGridLayoutView* _grid = nullptr;
    engine::Text *_current = nullptr, *_max = nullptr;
    std::vector<ItemParam> _items;
};

/// One saved set: its name, its six main pieces and its two buttons.
class EquipMysetItemView : public LayoutView<EquipMysetItemView> {
public:
    static constexpr const char* Layout = "Equip/Change/EquipMysetItemView.csb";
    using Action = std::function<void(EquipMysetItemView*)>;

    struct Param {
        std::string title;
        bool equipEnabled = false;
        /// Weapon, head, body, leg, back, accessory.
        std::array<Common::EquipThumbnailViewParam, 6> thumbnails;
        Action onEquip, onRegister;
    };

    void updateView(const Param& param);
    void _onPressEquipButton();
    void _onPressRegisterButton();

private:
    void bind() override;

    Action _onEquip, _onRegister;
};

class EquipMysetLayer : public LayoutView<EquipMysetLayer> {
public:
    static constexpr const char* Layout = "Equip/Change/EquipMysetLayer.csb";
    struct Param {
        std::vector<EquipMysetItemView::Param> items;
    };
    using Callback = std::function<void(EquipMysetLayer*)>;

    Callback onPressButtonClose, onHoldButtonClose;

    /// Refills every visible card and goes back to the top.
    void updateView(const Param& param);

private:
    void bind() override;

    UIListView* _list = nullptr;
    std::vector<EquipMysetItemView::Param> _items;
};

} // namespace QVN::View
