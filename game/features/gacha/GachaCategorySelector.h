// The strip of category icons over the gacha lists. A cursor glides to the selected icon, each icon counts down to the
// earliest end among its category's gachas, and every change of the selection is reported once. It never asks the
// server.
#pragma once

#include "game/features/gacha/GachaTopViewModel.h"
#include "game/ui/binding/LayoutView.h"

namespace QVN::View {

class ButtonView;
class UIListView;

class GachaCategorySelector : public LayoutView<GachaCategorySelector> {
public:
    static constexpr const char* Layout = "Gacha/V2/GachaCategorySelector.csb";
    static constexpr const char* CursorLayout = "Gacha/V2/GachaCategorySelectorCursor.csb";
    static constexpr const char* PrevLayout = "Gacha/V2/GachaCategorySelectorPrevButton.csb";
    static constexpr const char* NextLayout = "Gacha/V2/GachaCategorySelectorNextButton.csb";

    std::function<void(unsigned category)> onCategoryChanged;

    bool init() override;
    void onEnter() override;
    void update(float seconds) override;

    void setViewModel(std::shared_ptr<const ViewModel::GachaTopViewModel> viewModel);
    /// Reloads the categories when their order has changed.
    void updateView();
    /// Reports the category even when it is not listed; selecting the selected one again reports nothing.
    void setCategory(unsigned category);
    void setCategoryFirst();
    void setCategoryLast();
    bool selectedCategoryExists() const;
    std::optional<unsigned> selectedCategory() const { return _selected; }
    /// "HH:MM:SS" until `end`, or nothing when it is past or 100 hours or more away.
    static std::optional<std::string> leftTimeText(uint32_t end, uint32_t now);

private:
    void bind() override;
    void _updateButtons();
    ButtonView* _createButton(unsigned index);
    void _setCategoryIndex(std::optional<unsigned> index);
    void _updateCategoryIndexByCategory();
    void _toPrevCategoryIndex();
    void _toNextCategoryIndex();
    ButtonView* _currentButton() const;
    engine::Vec2 _cursorTarget() const;
    void _initCursorDelta();
    void _updateCursorPosition();
    void _updateCursorVisible();
    void _updateButtonLeftTime();
    void _updateNextPrevButtonVisible();

    UIListView* _list = nullptr;
    std::vector<engine::Ref<ButtonView>> _buttons;
    engine::Ref<engine::Node> _cursor;
    ButtonView* _prev = nullptr;
    ButtonView* _next = nullptr;
    std::shared_ptr<const ViewModel::GachaTopViewModel> _viewModel;
    std::optional<unsigned> _index;
    std::optional<unsigned> _selected;
    std::vector<unsigned> _categories;
    engine::Vec2 _cursorOffset;
};

} // namespace QVN::View
