/*
 * Shows tip pictures as pages, taken from one list file for each group. Binding reads the lists
 * and wires the controls; the public setters then choose the mode and the pictures and pass them
 * to _setPages(). Every change of page ends in _updateView(), which alone decides from the page
 * index and the mode flags what can be seen and pressed. The static functions read a list file
 * directly and need no layer.
 */
#include "game/features/tutorial/TutorialModalLayer.h"

#include "game/base/Random.h"
#include "game/features/tutorial/NextArrow.h"
#include "game/ui/buttons/ButtonView.h"
#include "game/ui/buttons/NavigatorViews.h"
#include "game/ui/containers/CustomPageView.h"
#include "platform/engine/io/FileSystem.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/widgets/Panel.h"

#include <algorithm>
#include <sstream>

namespace QVN::View {
namespace {

using Group = TutorialModalViewGroup;

constexpr const char* TipsFolder = "tips/";
constexpr engine::Size PageSize{640, 900};
// The layer and the static functions both go by this table. A group without an entry counts as one
// with no pictures.
constexpr std::pair<Group, const char*> ListFiles[] = {
    {Group::Battle, "scripts/battle.tips"},
    {Group::Equip, "scripts/equip.tips"},
    {Group::QuestSolo, "scripts/quest_solo.tips"},
    {Group::QuestMulti, "scripts/quest_multi.tips"},
    {Group::Guild, "scripts/guild.tips"},
    {Group::Mission, "scripts/mission.tips"},
    {Group::Mypage, "scripts/mypage.tips"},
    {Group::QuestLoading, "scripts/quest_loading.tips"},
    {Group::Menu, "scripts/menu.tips"},
};

std::vector<std::string> readPictureList(const std::string& listFile)
{
    // A file that cannot be read counts as empty text and gives an empty list. Blank lines are
    // skipped and take no index: "a", "", "b" puts b at index 1.
    std::istringstream lines(engine::files().read(TipsFolder + listFile).value_or(""));
    std::vector<std::string> pictures;
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty())
            pictures.push_back(TipsFolder + line);
    }
    return pictures;
}

} // namespace

void TutorialModalLayer::Pager::offer(bool offered) const
{
    Maybe::setVisible(arrow, offered);
    Maybe::setVisible(button, offered);
    if (button)
        button->setEnable(offered);
}

void TutorialModalLayer::bind()
{
    for (const auto& [group, file] : ListFiles)
        _pictures[group] = readPictureList(file);

    _left = _bindPager("Left", -1);
    _right = _bindPager("Right", 1);
    _okButton = forwardPress("Button_OK", _onEnd);
    _navigator = child<NavigatorButtonView>("Navigator");
    if (_navigator)
        _navigator->onPressPoint = weakly(this, [this](NavigatorButtonView*, unsigned page) { _turnTo(int(page)); });

    _pageView = CustomPageView::create(PageSize);
    _pageView->setAnchorPoint({0.5f, 0.5f});
    _pageView->setPosition(engine::director().getWinSize().vec() / 2.0f);
    _pageView->setAutoScroll(false, 0);
    // Keeps the controls in step with page changes that do not come through _turnTo().
    _pageView->setPageListener(weakly(this, &TutorialModalLayer::_updateView));
    engine::Node* panel = child("Panel_Touch");
    (panel ? panel : this)->addChild(_pageView);
}

TutorialModalLayer::Pager TutorialModalLayer::_bindPager(const std::string& side, int step)
{
    // The current page is read at the moment of the press, so one handler with a fixed step serves
    // every page. Both arrows stay hidden until pages are set.
    const Pager pager{child("Node_Arrow_" + side), onPress("Button_" + side, this, [this, step] {
                          _turnTo(_pageView->getCurrentPageIndex() + step);
                      })};
    animateNextArrow(pager.arrow);
    pager.offer(false);
    return pager;
}

const std::vector<std::string>& TutorialModalLayer::_picturesOf(Group group)
{
    // Binding happens only when forced, and this forces it. The setters fetch their pictures
    // before they touch the page view, which does not exist until then. Keep that order.
    lazyInit();
    return _pictures[group];
}

void TutorialModalLayer::setModalViewGroup(Group group, bool showNavigator, bool okAfterLastPage)
{
    _showNavigator = showNavigator;
    _okAfterLastPage = okAfterLastPage;
    _scrollMode = true;
    _setPages(_picturesOf(group));
}

void TutorialModalLayer::setSingleModalView(TutorialModalViewType type)
{
    _showNavigator = _okAfterLastPage = _scrollMode = false;
    const std::vector<std::string>& pictures = _picturesOf(type.group);
    // An index beyond the list still gives one page, without a picture: index 5 of 3 pictures
    // becomes a single blank page.
    _setPages({type.index < pictures.size() ? pictures[type.index] : ""});
}

void TutorialModalLayer::setSingleModalViewRandom(Group group)
{
    const int count = int(_picturesOf(group).size());
    // Without this check an empty list would ask for a number from 0 to -1. With 4 pictures the
    // range is 0 to 3.
    if (count == 0)
        return setSingleModalView({});
    setSingleModalView({group, unsigned(Utils::randIntInRange(0, count - 1))});
}

// Reads the list file anew on each call. An empty or unlisted group gives a default tip, so
// callers should look at pictureOf() before using it.
TutorialModalViewType TutorialModalLayer::randomTipOf(Group group)
{
    const auto file = std::ranges::find(ListFiles, group, &std::pair<Group, const char*>::first);
    const int count = file == std::end(ListFiles) ? 0 : int(readPictureList(file->second).size());
    if (count == 0)
        return {};
    return {group, unsigned(Utils::randIntInRange(0, count - 1))};
}

std::string TutorialModalLayer::pictureOf(const TutorialModalViewType& tip)
{
    const auto file = std::ranges::find(ListFiles, tip.group, &std::pair<Group, const char*>::first);
    if (file == std::end(ListFiles))
        return "";
    const std::vector<std::string> pictures = readPictureList(file->second);
    return tip.index < pictures.size() ? pictures[tip.index] : "";
}

void TutorialModalLayer::_setPages(const std::vector<std::string>& pictures)
{
    _pageView->removeAllPages();
    for (const std::string& picture : pictures) {
        engine::Panel* page = engine::Panel::create();
        page->setName(picture);
        if (!picture.empty())
            page->setBackgroundImage(picture);
        _pageView->addPage(page);
    }
    _pageView->jumpToPage(0);
    // Reset after the jump, since a page event during it could set the flag from the previous
    // state. The update that follows works it out for the new pages.
    _lastPageSeen = false;
    _updateView();
}

void TutorialModalLayer::_turnTo(int page)
{
    // The arrows pass sums that may lie outside the range: on the last of 3 pages, 2 + 1 = 3 is
    // ignored here.
    if (page < 0 || page >= _pageView->getPageCount() || page == _pageView->getCurrentPageIndex())
        return;
    _pageView->scrollToPage(page);
    _updateView();
}

void TutorialModalLayer::_updateView()
{
    const int count = _pageView->getPageCount();
    // An index below 0 is raised to 0, because it is converted to unsigned for the navigator
    // further down.
    const int current = std::max(_pageView->getCurrentPageIndex(), 0);
    // With 3 pages, page 0 offers only the right arrow, page 1 both, and page 2 only the left.
    // With none, 1 < 0 is false and neither is offered.
    const bool hasNext = current + 1 < count;
    _left.offer(current > 0);
    _right.offer(hasNext);
    // Also without any page, so that a lost list cannot lock the screen behind.
    _lastPageSeen |= !hasNext;
    // The flag is only ever added to here, so OK stays when the player leafs back from the last
    // page. A single tip never shows OK.
    Maybe::setVisible(_okButton, _scrollMode && (!_okAfterLastPage || _lastPageSeen));
    if (_navigator) {
        _navigator->updateView({unsigned(current), unsigned(count)});
        _navigator->setVisible(_showNavigator && count >= 2);
    }
}

} // namespace QVN::View
