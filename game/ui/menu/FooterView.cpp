/*
 * Runs the footer's menu and its scrolling line of text, which work apart from each other. `show`
 * and `hide` flip `_shown` and play a clip on the menu, and presses reach the listener only while
 * that flag is set. Each pass of the text ends by calling back into the footer, which may put in a
 * new text, and then starts the next pass, until `endInfoAnimation` stops it; `hide` leaves the
 * scrolling alone.
 */
#include "game/ui/menu/FooterView.h"

#include "game/model/caches/ChatNotificationManager.h"
#include "game/ui/buttons/ButtonView.h"
#include "game/ui/icons/BadgeView.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/layout/Timeline.h"
#include "platform/engine/widgets/Text.h"

namespace QVN::View::Common {
namespace {

// Lets a new clip or a plain `hide` stop the menu's running clip and no other action on that view.
constexpr int MenuClipTag = 1234;
// Indexed by `GlobalMenuType`, so the order must match the enum: `Gacha` is 2 and gives
// "GlobalMenuView/GachaButton".
constexpr const char* ButtonNames[] = {"MypageButton", "EquipButton", "GachaButton", "ShopButton",
                                       "GuildButton",  "MenuButton",  "ChatButton"};

} // namespace

void InfoBarLayer::setText(const std::string& text)
{
    Maybe::setString(childOf<engine::Text>(this, "Text"), text);
}

void InfoBarLayer::startAnimation()
{
    constexpr float StartX = 640, Gap = 150, PointsPerSecond = 160;
    auto* text = childOf<engine::Text>(this, "Text");
    if (!text)
        return;
    text->stopAllActions();
    text->setPositionX(StartX);
    // The text has to leave by its whole width plus the gap. The duration follows the distance, so
    // long and short texts move equally fast: a width of 250 gives an end of -400, and 1040 points
    // take 6.5 seconds.
    const float endX = -text->getRenderedSize().width - Gap;
    const auto again = [this] {
        // Runs before the restart, so that the next pass measures the text that the callback may
        // just have set.
        Maybe::call(_animeEndCallFunc);
        startAnimation();
    };
    text->runAction(
        engine::act::sequence({engine::act::moveTo((StartX - endX) / PointsPerSecond, {endX, text->getPositionY()}),
                               engine::act::call(again)}));
}

void InfoBarLayer::stopAnimation()
{
    stopAllActions();
    if (engine::Node* text = getChildByName("Text"))
        text->stopAllActions();
}

bool FooterView::init()
{
    setVisible(false);
    return LayoutView::init();
}

void FooterView::bind()
{
    _globalMenuView = child("GlobalMenuView");
    // Still on most frames, and its many small pieces cost more to draw than their picture.
    if (_globalMenuView)
        _globalMenuView->setCachesDrawing(true);
    _infoBar = child<InfoBarLayer>("InfoBarLayer");
    for (int type = Mypage; type <= Chat; ++type) {
        // `hide` clears `_shown` before its clip starts, so a press during "Out" already does
        // nothing.
        _menuButtons[type] = onPress(std::string("GlobalMenuView/") + ButtonNames[type], this, [this, type] {
            if (_shown)
                onSelectGlobalMenuViewButton(GlobalMenuType(type));
        });
        auto* badge = childOf<BadgeView>(_menuButtons[type], "badge");
        if (badge)
            badge->setType(type == Chat ? BadgeViewType::Exclamation : BadgeViewType::Number);
        if (type == Chat)
            _chatBadge = badge;
    }
}

void FooterView::onEnter()
{
    LayoutView::onEnter();
    updateBadge();
    _setButtonsActive(true);
}

void FooterView::onExit()
{
    _setButtonsActive(false);
    LayoutView::onExit();
}

void FooterView::_setButtonsActive(bool active)
{
    for (ButtonView* button : _menuButtons)
        if (button)
            button->setActive(active);
}

void FooterView::show(bool animated)
{
    if (std::exchange(_shown, true))
        return;
    setVisible(true);
    _playMenuClip(animated ? "In" : "Idle");
}

void FooterView::hide(bool animated)
{
    if (!std::exchange(_shown, false))
        return;
    // The flag is read when the clip ends, not when it starts, so a `show` in between leaves the
    // footer visible.
    if (animated)
        return _playMenuClip("Out", [this] { setVisible(_shown); });
    if (_globalMenuView)
        _globalMenuView->stopActionsByTag(MenuClipTag);
    setVisible(false);
}

void FooterView::_playMenuClip(const char* clip, std::function<void()> onEnd)
{
    lazyInit();
    if (_globalMenuView)
        _globalMenuView->stopActionsByTag(MenuClipTag);
    if (engine::Timeline* timeline = playClip(_globalMenuView, "Common/GlobalMenuView.csb", clip, std::move(onEnd)))
        timeline->setTag(MenuClipTag);
}

void FooterView::updateBadge()
{
    lazyInit();
    if (_chatBadge)
        ChatNotificationManager::getInstance()->needsNotify(
            ChatNotificationType::Guild, weakly(this, [this](int unread) { _chatBadge->setCount(unread); }));
}

void FooterView::startInfoAnimation(const std::string& text, bool, std::function<void()>)
{
    lazyInit();
    if (!_infoBar)
        return;
    _infoBar->stopAnimation();
    _infoBar->setText(text);
    _infoBar->setVisible(true);
    _infoBar->setAnimeEndCallFunc([this] {
        // The function is looked up after each pass, so one set later still takes effect; with
        // none, the same text repeats. The copy keeps it alive should it replace itself while it
        // runs.
        if (const auto next = _infoUpdateFunc)
            _infoBar->setText(next(this));
    });
    _infoBar->startAnimation();
}

void FooterView::endInfoAnimation(bool)
{
    lazyInit();
    if (!_infoBar)
        return;
    // A hidden bar that went on scrolling would still ask for a new text after every pass.
    _infoBar->stopAnimation();
    _infoBar->setVisible(false);
}

} // namespace QVN::View::Common
