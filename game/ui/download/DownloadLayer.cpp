/*
 * Fills a self-turning page view with an introduction page for a guide figure and one for each
 * listed monster. init() adds the pages and fills just the first; update() then fills one more
 * each frame. A page turn reported by the view and a click on a numbered button both end in
 * _select(), which marks that page's button and lets only its figure move. _details, _params, the
 * pages of the view and the button tags share one order, so an index means the same page in all of
 * them.
 */
#include "game/ui/download/DownloadLayer.h"

#include "game/model/tables/master/MonstersModel.h"
#include "game/render/characters/EdgedSkeleton.h"
#include "game/ui/buttons/ButtonView.h"
#include "game/ui/containers/CustomPageView.h"
#include "game/ui/icons/TypeIcons.h"
#include "platform/engine/widgets/Text.h"

namespace QVN {

using View::CustomPageView;
using View::DownloadMonsterDetailLayer;

namespace {

constexpr float SecondsPerPage = 3;
// In page order after the guide, so monster 6 has page index 1 and belongs to Button_2.
constexpr unsigned ShownMonsters[] = {6, 27, 12, 13, 45};

DownloadMonsterDetailLayer::Param guideParam()
{
    return {"monsters/zozazu/zozazu", "ruz",
            "闇の龍を倒すため、ハンターのサポートをしてくれる精霊。\n"
            "人なつっこくて明るい性格で、喜怒哀楽がわかりやすい。\n"
            "ハンター様を想うあまり、過保護すぎる一面もある。\n"
            "旅のサポートから掃除洗濯まで何でもやってくれるが、料理だけは…ただいま絶賛修行中である。",
            Model::Dto::ElementType::Light};
}

DownloadMonsterDetailLayer::Param createParam(unsigned monsterId)
{
    bool isNewest = false;
    Model::Dto::MonsterDto monster;
    Model::MonstersModel::getInstance()->GetMonsterDtoAtId(monsterId, isNewest, monster);
    const std::string id = std::to_string(monsterId);
    // Monster 6 gives monsters/m_6/monster_6, to which updateView() adds .json and .atlas.
    return {"monsters/m_" + id + "/monster_" + id, monster.name, monster.story,
            Model::Dto::toElementType(monster.element_id)};
}

} // namespace

DownloadMonsterDetailLayer* DownloadMonsterDetailLayer::create()
{
    DownloadMonsterDetailLayer* layer = LayoutView::create();
    if (layer)
        layer->setName("DownloadMonsterDetailLayer");
    return layer;
}

void DownloadMonsterDetailLayer::onEnter()
{
    LayoutView::onEnter();
    scheduleUpdate();
}

void DownloadMonsterDetailLayer::update(float seconds)
{
    // The figure is advanced from here only while the page plays, so a paused one is not moved on
    // by this method.
    if (_animation && _playing)
        _animation->update(seconds);
}

void DownloadMonsterDetailLayer::updateView(const Param& param)
{
    Maybe::setString(child<engine::Text>("Info_Display/title/MonsterName"), param.name);
    if (auto* element = child<ElementUiIconView>("Info_Display/title/Element"))
        element->setElementType(param.elementType);
    Maybe::setVisible(child("Info_Display/summary/Text_Modal"), false);
    Maybe::setString(child<engine::Text>("Info_Display/summary/Text_Modal_NoStatus/MonsterText"), param.text);

    if (_animation)
        _animation->removeFromParent();
    auto* figure = SkeletonNode2D::createWithFile(param.animationPath + ".json", param.animationPath + ".atlas");
    // Stored before the check below, so that a failed load leaves null and not the figure just
    // removed.
    _animation = figure;
    engine::Node* holder = child("MonsterAnimation");
    if (!figure || !holder)
        return;
    figure->setAnimation(0, "wait", true);
    // Posed at once, because the figure of a page that is only dragged into view stands still.
    figure->update(0);
    holder->addChild(figure);
}

bool DownloadLayer::init()
{
    _layout = createLayout();
    engine::Node* panel = childOf(_layout, "Panel");
    if (!panel || !BaseLayer::init())
        return false;
    blockTouchesBehind(this);
    addChild(_layout);

    // Must exist before the arrows are bound and the pages added, as both use it.
    _pageView = CustomPageView::create(panel->getContentSize());
    _pageView->setAutoScroll(true, SecondsPerPage);
    _pageView->setPageListener([this](engine::PageView* pages) { _select(pages->getCurrentPageIndex()); });
    panel->addChild(_pageView);
    _bindArrow("LeftButton", &CustomPageView::scrollToPrev);
    _bindArrow("RightButton", &CustomPageView::scrollToNext);

    _addPage(guideParam());
    for (const unsigned monsterId : ShownMonsters)
        _addPage(createParam(monsterId));
    // Filled here so that the first page has its content when it is first shown; the others follow
    // in update(), which has nothing left to do once all are filled.
    _fillNextPage();
    _select(0);
    return true;
}

void DownloadLayer::onEnter()
{
    BaseLayer::onEnter();
    _pageView->scrollToPage(0);
    scheduleUpdate();
}

void DownloadLayer::update(float)
{
    _fillNextPage();
}

void DownloadLayer::_fillNextPage()
{
    // A figure takes a frame's worth of decoding, and the later pages are seconds away.
    if (_filledPages < _details.size()) {
        // _addPage() appends to both lists or to neither, so one index fits both.
        _details[_filledPages]->updateView(_params[_filledPages]);
        ++_filledPages;
    }
}

void DownloadLayer::_setString(const char* name, const std::string& text)
{
    Maybe::setString(Maybe::getChildByName<engine::Text>(_layout, name), text);
}

void DownloadLayer::_bindArrow(const char* name, void (CustomPageView::*turn)())
{
    auto* arrow = childOf<View::ButtonView>(_layout, name);
    if (!arrow)
        return;
    arrow->cancelOnDrag = true;
    arrow->setSwallowsTouch(true);
    arrow->pressAction = weakly(_pageView, turn);
}

void DownloadLayer::_addPage(const DownloadMonsterDetailLayer::Param& param)
{
    auto* detail = DownloadMonsterDetailLayer::create();
    if (!detail)
        return;
    // Taken before the append: the first page gets index 0 and Button_1.
    const int index = int(_details.size());
    _details.push_back(detail);
    _params.push_back(param);

    auto* page = engine::Panel::create();
    // Keeps a figure that is larger than its page from being drawn over the neighbouring one.
    page->setClippingEnabled(true);
    page->addChild(detail);
    _pageView->addPage(page);

    auto* button = Maybe::getChildByName<engine::Widget>(_layout, "Button_" + std::to_string(index + 1));
    // The page has already been added, so without a numbered button it can still be reached by
    // turning.
    if (!button)
        return;
    button->setTag(index);
    button->setClickListener([this, index](engine::Widget*) {
        // Selects at once instead of waiting for the page listener, so the button's look and the
        // moving figure change with the click.
        _select(index);
        _pageView->scrollToPage(index);
    });
    _pageButtons.push_back(button);
}

void DownloadLayer::_select(int index)
{
    // The disabled look marks the current page.
    for (engine::Widget* button : _pageButtons)
        button->setEnabled(button->getTag() != index);
    for (DownloadMonsterDetailLayer* detail : _details)
        detail->pauseMotion();
    // The cast turns a negative index into a very large number, so -1 fails the test and leaves
    // all figures paused.
    if (size_t(index) < _details.size())
        _details[index]->playMotion();
}

} // namespace QVN
