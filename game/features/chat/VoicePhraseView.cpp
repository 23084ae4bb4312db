/*
 * Spreads a list of phrases over equally wide pages in one container and slides that container to
 * show a page. A sample page in the layout gives the page width and the number of buttons, so bind
 * has to run before updateView can divide the phrases. Arrows and finished drags change only the
 * page number; update then eases the container towards it. While a drag is on, _slide holds its
 * starting point and keeps update away from the container.
 */
#include "game/features/chat/VoicePhraseView.h"

#include "game/ui/buttons/ButtonView.h"
#include "game/ui/buttons/NavigatorViews.h"
#include "game/ui/touch/TouchPad.h"
#include "platform/engine/widgets/Text.h"

namespace QVN::View {
namespace {

constexpr unsigned MostButtonsPerPage = 256;
constexpr float PageTurnDistance = 50;

engine::Node* slotOf(engine::Node* page, unsigned index)
{
    return Maybe::getChildByName<engine::Node>(page, "item" + std::to_string(index + 1));
}

/// How far the pages follow a drag past their end.
float damped(float overshoot)
{
    // Follows the finger one to one at first and then falls behind: 100 past the end moves the
    // pages by 100 * ln 2, about 69. It expects zero or more, which both calls in _updateSlide
    // ensure.
    return 100 * std::log(overshoot / 100 + 1);
}

} // namespace

void VoicePhraseButtonView::bind()
{
    if (auto* button = onPress("+button", this, &VoicePhraseButtonView::_onPressButton)) {
        // A drag that starts on a button has to reach the touch pad and must not count as a press,
        // hence both settings.
        button->cancelOnDrag = true;
        button->setSwallowsTouch(false);
    }
}

void VoicePhraseButtonView::updateView(const Param& param)
{
    lazyInit();
    Maybe::setString(child<engine::Text>("+button/normal/@text"), param.text);
    _onPress = param.onPress;
}

void VoicePhraseView::bind()
{
    _itemContainer = child("container/item_container");
    if (engine::Node* pattern = childOf(_itemContainer, "item1")) {
        // Slots are counted from item1 up to the first missing name, so a gap in the numbering
        // ends the count.
        while (_buttonsPerPage < MostButtonsPerPage && slotOf(pattern, _buttonsPerPage))
            ++_buttonsPerPage;
        _pageWidth = pattern->getContentSize().width;
        pattern->removeFromParent();
    }
    _bindTouchPad();
    _leftButton = onPress("+left_button", this, &VoicePhraseView::_onPressLeftButton);
    _rightButton = onPress("+right_button", this, &VoicePhraseView::_onPressRightButton);
    _navigator = child<BaseNavigatorView>("+navigator");
    _setPagePos(0);
}

void VoicePhraseView::_bindTouchPad()
{
    auto* pad = child<TouchPad>("container/touchpad");
    if (!pad)
        return;
    const auto inOwnSpace = [this](void (VoicePhraseView::*step)(engine::Vec2)) {
        return weakly(this,
                      [this, step](engine::Touch* touch) { (this->*step)(convertToNodeSpace(touch->getLocation())); });
    };
    pad->horizontalSlideEnabled = true;
    pad->onHorizontalSlideBegan = inOwnSpace(&VoicePhraseView::_startSlide);
    pad->onHorizontalSlideMoved = inOwnSpace(&VoicePhraseView::_updateSlide);
    // A cancelled drag ends like a finished one. Without this _slide would stay set and update
    // would no longer move the pages.
    pad->onHorizontalSlideEnded = pad->onHorizontalSlideCancelled = inOwnSpace(&VoicePhraseView::_endSlide);
}

void VoicePhraseView::onEnter()
{
    LayoutView::onEnter();
    scheduleUpdate();
}

void VoicePhraseView::update(float)
{
    if (_slide || !_itemContainer)
        return;
    // Halves the distance on each run and snaps at the end: from 0 to -600 it passes -300, -450
    // and -525, and lands exactly once it is within 0.1.
    const float target = -_pageWidth * _page, x = _itemContainer->getPositionX();
    _itemContainer->setPositionX(std::abs(target - x) <= 0.1f ? target : (x + target) / 2);
}

void VoicePhraseView::updateView(const Param& param)
{
    lazyInit();
    for (engine::Node* page : _pages)
        if (page)
            page->removeFromParent();
    // Rounds up: 13 phrases at 6 a page give 18 / 6 = 3 pages. With no slots the count is 0, which
    // avoids a division by zero.
    _pages.resize(_buttonsPerPage == 0 ? 0 : (param.items.size() + _buttonsPerPage - 1) / _buttonsPerPage);

    for (size_t number = 0; number < _pages.size(); ++number) {
        auto& page = _pages[number];
        if (!page && !(page = createLayout("Common/Chat/VoicePhrasePageView.csb")))
            continue;
        page->setPositionX(number * _pageWidth);
        _itemContainer->addChild(page);
        for (unsigned slot = 0; slot < _buttonsPerPage; ++slot) {
            const size_t index = number * _buttonsPerPage + slot;
            auto* button = dynamic_cast<VoicePhraseButtonView*>(slotOf(page, slot));
            Maybe::setVisible(button, index < param.items.size());
            if (button && index < param.items.size())
                button->updateView(param.items[index]);
        }
    }
    _applyBackFrame();
    // Stays on the current page if it still exists, else goes to the last one. The arrows and the
    // navigator depend on the page count, so this follows the resize.
    _setPagePos(_pages.empty() ? 0 : std::min<unsigned>(_page, _pages.size() - 1));
}

void VoicePhraseView::setBackFrameAlpha(uint8_t alpha)
{
    _backFrameAlpha = alpha;
    _applyBackFrame();
}

void VoicePhraseView::setBackFrameVisible(bool visible)
{
    _backFrameVisible = visible;
    _applyBackFrame();
}

void VoicePhraseView::_applyBackFrame()
{
    for (engine::Node* page : _pages)
        if (engine::Node* frame = childOf(page, "_bg")) {
            frame->setOpacity(_backFrameAlpha);
            frame->setVisible(_backFrameVisible);
        }
}

void VoicePhraseView::_prevPage()
{
    if (_page > 0)
        _setPagePos(_page - 1);
}

void VoicePhraseView::_nextPage()
{
    if (_page + 1 < _pages.size())
        _setPagePos(_page + 1);
}

void VoicePhraseView::_setPagePos(unsigned page)
{
    lazyInit();
    _page = page;
    Maybe::setVisible(_leftButton, page > 0);
    Maybe::setVisible(_rightButton, page + 1 < _pages.size());
    _updateNavigator();
}

void VoicePhraseView::_updateNavigator()
{
    if (!_navigator)
        return;
    _navigator->setSize(_pages.size());
    if (!_pages.empty())
        _navigator->setNavigatorPos(_page);
}

void VoicePhraseView::_startSlide(engine::Vec2 position)
{
    if (!_slide && _itemContainer)
        _slide = {_itemContainer->getPositionX(), position.x};
}

void VoicePhraseView::_updateSlide(engine::Vec2 position)
{
    if (!_slide)
        return;
    // With 3 pages of 600 the pages rest between -1200 and 0; a drag to -1300 is drawn at about
    // -1269.
    const float least = -_pageWidth * std::max(0, int(_pages.size()) - 1);
    const float x = _slide->containerX + position.x - _slide->touchX;
    _itemContainer->setPositionX(x < least ? least - damped(least - x) : x > 0 ? damped(x) : x);
}

void VoicePhraseView::_endSlide(engine::Vec2 position)
{
    // Clearing _slide lets update move the pages again, also when the drag was too short and they
    // must spring back. A drag of exactly 50 does not turn the page.
    const auto slide = std::exchange(_slide, std::nullopt);
    if (slide && position.x - slide->touchX > PageTurnDistance)
        _prevPage();
    else if (slide && position.x - slide->touchX < -PageTurnDistance)
        _nextPage();
}

} // namespace QVN::View
