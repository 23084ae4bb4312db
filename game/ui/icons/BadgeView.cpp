/*
 * Draws a count on a disc and hides the container at zero or below. The count comes from setCount
 * or, if the layout lists trigger names, from the sum that NewsManager gives for them. That sum is
 * taken at binding, on entry and at each news event while the badge is on stage, and it goes
 * through setCount as well, so both ways end in updateView.
 */
#include "game/ui/icons/BadgeView.h"

#include "game/base/EventSystem.h"
#include "game/model/GlobalContext.h"
#include "game/model/caches/NewsManager.h"
#include "game/ui/icons/FixedText.h"
#include "platform/engine/widgets/Text.h"

namespace QVN::View {
namespace {

/// The disc's ring on each side, which a count must not cover.
constexpr float RingWidth = 4;

} // namespace

BadgeView* BadgeView::create(int count)
{
    BadgeView* badge = LayoutView::create();
    if (badge)
        badge->setCount(count);
    return badge;
}

void BadgeView::bind()
{
    _container = optionalChild("container");
    _countText = Maybe::getChildByName<engine::Text>(_container, "@countText");
    // A disc 40 wide leaves 32 for the text. One narrower than its two rings leaves 0, which
    // updateView takes as no limit.
    if (const engine::Node* disc = Maybe::getChildByName<engine::Node>(_container, "@bg"))
        _textWidth = std::max(0.f, disc->getContentSize().width - 2 * RingWidth);
    if (const engine::Node* triggers = optionalChild("@target_trigger_name"))
        for (const engine::Node* trigger : triggers->getChildren())
            _triggerNames.push_back(trigger->getName());
    updateCountByTriggerName();
    // Without trigger names the line above does nothing, so this call applies the initial count.
    updateView();
}

void BadgeView::onEnter()
{
    LayoutView::onEnter();
    lazyInit();
    // The listener is gone while the badge is off stage, so news of that time is caught up here.
    updateCountByTriggerName();
    Model::globalEvents().AddListener(this, NewsManager::NewsUpdatedEventCategoryId);
}

void BadgeView::onExit()
{
    Model::globalEvents().RemoveListener(this, NewsManager::NewsUpdatedEventCategoryId);
    LayoutView::onExit();
}

bool BadgeView::HandleEvent(const std::shared_ptr<const System::Event>& event)
{
    if (event->GetCategoryId() == NewsManager::NewsUpdatedEventCategoryId)
        updateCountByTriggerName();
    return true;
}

void BadgeView::setCount(int count)
{
    lazyInit();
    _count = count;
    updateView();
}

int BadgeView::getCount() const
{
    lazyInit();
    return _count;
}

void BadgeView::setType(BadgeViewType type)
{
    lazyInit();
    _type = type;
    updateView();
}

void BadgeView::updateView()
{
    Maybe::setVisible(_container, _count > 0);
    if (_count <= 0)
        return;
    const std::string shown = _type == BadgeViewType::Exclamation ? "!" : std::to_string(_count);
    // A long count is narrowed to stay on the disc, since the badge has no cap.
    if (_textWidth > 0)
        setSqueezedText(_countText, shown, _textWidth);
    else
        Maybe::setString(_countText, shown);
}

void BadgeView::updateCountByTriggerName()
{
    // Otherwise each news event would reset a count set by hand to 0.
    if (_triggerNames.empty())
        return;
    int unread = 0;
    for (const std::string& name : _triggerNames)
        unread += NewsManager::getInstance()->count(name);
    setCount(unread);
}

} // namespace QVN::View
