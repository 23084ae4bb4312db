/*
 * Keeps a strip of category buttons, the selected category and a cursor in agreement. The
 * selection is held twice: as a category id, which survives a reload, and as an index into the
 * current list, which is empty while that id is not listed. setCategory and _setCategoryIndex call
 * each other until both agree, and their early returns end the exchange. The buttons run parallel
 * to the categories, so one index serves both. Each frame moves the cursor, rewrites the
 * countdowns and decides which arrows show.
 */
#include "game/features/gacha/GachaCategorySelector.h"

#include "game/model/GlobalContext.h"
#include "game/ui/buttons/ButtonView.h"
#include "game/ui/lists/UIListView.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/widgets/Text.h"

namespace QVN::View {
namespace {

constexpr engine::Vec2 CursorSpot{70, 52};
constexpr uint32_t HoursShown = 100;

} // namespace

bool GachaCategorySelector::init()
{
    if (!LayoutView::init())
        return false;
    cascadeColorAndOpacity();
    return true;
}

void GachaCategorySelector::onEnter()
{
    LayoutView::onEnter();
    scheduleUpdate();
    lazyInit();
}

void GachaCategorySelector::bind()
{
    engine::Node* container = child("container");
    _list = childOf<UIListView>(container, "@list");
    _prev = childOf<ButtonView>(container, "@left");
    _next = childOf<ButtonView>(container, "@right");
    // The arrows only show that the strip goes on; nothing makes them active.
    for (auto [arrow, layout, swallows, step] :
         {std::tuple{_prev, PrevLayout, false, &GachaCategorySelector::_toPrevCategoryIndex},
          std::tuple{_next, NextLayout, true, &GachaCategorySelector::_toNextCategoryIndex}}) {
        if (!arrow)
            continue;
        arrow->setActive(false);
        arrow->setSwallowsTouch(swallows);
        arrow->pressAction = weakly(this, step);
        loopClip(arrow, layout, "active");
    }
    if (_list) {
        _list->setScrollBarEnabled(false);
        // Reuse is off because every index has its own button, already built and held in _buttons,
        // and createItem just hands that one over.
        _list->setEnableReuse(false);
        _list->getItemNum = [this](UIListView*) { return unsigned(_buttons.size()); };
        _list->getItemSize = [this](UIListView*, unsigned index) {
            // An entry is null when its icon could not be created; it then counts as an item of
            // default size.
            return _buttons[index] ? _buttons[index]->getContentSize() : engine::Size();
        };
        _list->createItem = [this](UIListView*, unsigned index) -> engine::Node* { return _buttons[index].get(); };
    }
    _cursor = createLayout(CursorLayout);
    if (_cursor && container) {
        loopClip(_cursor.get(), CursorLayout, "active");
        // The cursor starts hidden, so the first _updateCursorVisible that finds a selection sees
        // a change and places it.
        _cursor->setVisible(false);
        container->addChild(_cursor.get());
    }
    _updateCursorVisible();
}

// Only stores the view model. The strip keeps its present categories until updateView is called.
void GachaCategorySelector::setViewModel(std::shared_ptr<const ViewModel::GachaTopViewModel> viewModel)
{
    lazyInit();
    _viewModel = std::move(viewModel);
}

void GachaCategorySelector::updateView()
{
    lazyInit();
    // Comparing the whole list lets callers call this freely: the buttons are rebuilt only when an
    // id or its position differs.
    if (!_viewModel || _viewModel->getCategories() == _categories)
        return;
    _categories = _viewModel->getCategories();
    _updateButtons();
    // The selected id may now stand elsewhere. With 1 selected and the list going from {3, 1} to
    // {1, 3}, the index moves from 1 to 0, and nothing is reported because the id is the same.
    _updateCategoryIndexByCategory();
    _updateCursorVisible();
}

void GachaCategorySelector::_updateButtons()
{
    _buttons.clear();
    // A button that fails to load is still added, as null, so that _buttons[i] always belongs to
    // _categories[i].
    for (unsigned index = 0; index < _categories.size(); ++index)
        _buttons.emplace_back(_createButton(index));
    _updateButtonLeftTime();
    if (_list) {
        _list->resetAllItem();
        _list->updateView(true);
    }
}

ButtonView* GachaCategorySelector::_createButton(unsigned index)
{
    auto* button = ButtonView::create(engine::format("Gacha/V2/Category/%u/IconView.csb", _categories[index]));
    if (!button)
        return nullptr;
    // Touches pass through to the list and a drag cancels the press, so the strip can be scrolled
    // with a finger that lands on an icon.
    button->cancelOnDrag = true;
    button->setSwallowsTouch(false);
    button->pressAction = weakly(this, [this, index] { _setCategoryIndex(index); });
    return button;
}

void GachaCategorySelector::setCategory(unsigned category)
{
    lazyInit();
    if (_selected == category)
        return;
    // _selected must be set before the index is looked up. The lookup may call setCategory again
    // with the same id, and that inner call has to stop at the check above, which leaves one
    // report for each change.
    _selected = category;
    _updateCategoryIndexByCategory();
    Maybe::call(onCategoryChanged, category);
}

void GachaCategorySelector::_updateCategoryIndexByCategory()
{
    // An id that is not listed gives an empty index but stays in _selected, so a later reload that
    // lists it finds it again.
    const auto found = _selected ? std::ranges::find(_categories, *_selected) : _categories.end();
    _setCategoryIndex(found == _categories.end() ? std::nullopt
                                                 : std::optional<unsigned>(unsigned(found - _categories.begin())));
}

void GachaCategorySelector::_setCategoryIndex(std::optional<unsigned> index)
{
    // Also serves as the range check for the arrow steps, so callers may pass an index past the
    // end; it leaves the selection alone.
    if (index == _index || (index && *index >= _categories.size()))
        return;
    _index = index;
    // The offset is measured after _index changes and before the visibility is updated. A visible
    // cursor thus glides from where it stands, while one that has just been shown gets its offset
    // cleared and appears on the icon.
    _initCursorDelta();
    _updateCursorVisible();
    if (index)
        setCategory(_categories[*index]);
}

void GachaCategorySelector::setCategoryFirst()
{
    lazyInit();
    _setCategoryIndex(_categories.empty() ? std::nullopt : std::optional<unsigned>(0));
}

void GachaCategorySelector::setCategoryLast()
{
    lazyInit();
    _setCategoryIndex(_categories.empty() ? std::nullopt : std::optional<unsigned>(unsigned(_categories.size() - 1)));
}

void GachaCategorySelector::_toPrevCategoryIndex()
{
    // At index 0 the unsigned subtraction wraps to the largest value, which _setCategoryIndex
    // refuses, so the first category stays selected. Without a selection the step goes to index 0.
    _setCategoryIndex(_index ? *_index - 1 : 0);
}

void GachaCategorySelector::_toNextCategoryIndex()
{
    // On the last of 4 categories this asks for index 4, which is refused in the same way.
    _setCategoryIndex(_index ? *_index + 1 : 0);
}

bool GachaCategorySelector::selectedCategoryExists() const
{
    lazyInit();
    return _index.has_value();
}

ButtonView* GachaCategorySelector::_currentButton() const
{
    return _index && *_index < _buttons.size() ? _buttons[*_index].get() : nullptr;
}

// Takes CursorSpot from the icon's own space through world space into that of the cursor's parent,
// so the result follows the strip as it scrolls. The cursor, its parent and the current button
// must exist; both callers check this first.
engine::Vec2 GachaCategorySelector::_cursorTarget() const
{
    return _cursor->getParent()->convertToNodeSpace(_currentButton()->convertToWorldSpace(CursorSpot));
}

void GachaCategorySelector::_initCursorDelta()
{
    if (_cursor && _cursor->getParent() && _currentButton())
        _cursorOffset = _cursor->getPosition() - _cursorTarget();
}

void GachaCategorySelector::_updateCursorPosition()
{
    if (!_cursor || !_cursor->getParent() || !_currentButton())
        return;
    // It drops onto the row at once and glides along it, halving the way each frame.
    _cursorOffset = {_cursorOffset.x * 0.5f, 0};
    // The target is worked out anew each frame and only the offset shrinks: 80 points away becomes
    // 40, then 20, then 10.
    _cursor->setPosition(_cursorTarget() + _cursorOffset);
}

void GachaCategorySelector::_updateCursorVisible()
{
    if (!_cursor)
        return;
    const bool visible = !_categories.empty() && _index;
    if (visible == _cursor->isVisible())
        return;
    _cursor->setVisible(visible);
    _cursorOffset = {};
    _updateCursorPosition();
}

std::optional<std::string> GachaCategorySelector::leftTimeText(uint32_t end, uint32_t now)
{
    // This check also keeps the subtraction below from wrapping. An end of 0 means there is no end
    // to count down to.
    if (end == 0 || now >= end)
        return std::nullopt;
    const uint32_t left = end - now, hours = left / 3600;
    if (hours >= HoursShown)
        return std::nullopt;
    // With 3725 seconds left this gives "01:02:05". The longest time shown is 359999 seconds,
    // "99:59:59"; one second more is 100 hours and gives nothing.
    return engine::format("%02u:%02u:%02u", hours, left / 60 % 60, left % 60);
}

void GachaCategorySelector::_updateButtonLeftTime()
{
    if (!_viewModel)
        return;
    const uint32_t now = Model::context().currentServerTime();
    for (unsigned index = 0; index < _buttons.size() && index < _categories.size(); ++index) {
        engine::Node* leftTime =
            _buttons[index] ? Maybe::getChildByName<engine::Node>(_buttons[index].get(), "@left_time") : nullptr;
        if (!leftTime)
            continue;
        const auto text = leftTimeText(_viewModel->getNextEventEndTimeByCategoryId(_categories[index], false), now);
        leftTime->setVisible(text.has_value());
        if (text)
            Maybe::setString(Maybe::getChildByName<engine::Text>(leftTime, "@text"), *text);
    }
}

void GachaCategorySelector::_updateNextPrevButtonVisible()
{
    // An empty strip is dealt with first, because _buttons.size() - 1 below would wrap.
    if (_buttons.empty() || !_list) {
        Maybe::setVisible(_prev, false);
        Maybe::setVisible(_next, false);
        return;
    }
    // The items nearest to a tenth and to nine tenths of the view stand for its two ends. An arrow
    // hides once the first or the last button is the nearest there.
    Maybe::setVisible(_prev, _list->getIndexClosestItemToPositionInCurrentView(0.1f) != 0);
    Maybe::setVisible(_next, _list->getIndexClosestItemToPositionInCurrentView(0.9f) != _buttons.size() - 1);
}

void GachaCategorySelector::update(float)
{
    lazyInit();
    _updateCursorPosition();
    _updateButtonLeftTime();
    _updateNextPrevButtonVisible();
}

} // namespace QVN::View
