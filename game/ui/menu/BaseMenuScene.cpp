/*
 * Runs the frame that menu screens have in common, with header, footer and info bar around each
 * screen's own content. Screens normally share one overlay, which `onEnter` moves into the
 * entering screen and `cleanup` hands back to an earlier screen that may still show. Title,
 * callbacks and side block are stored in the screen, and `updateSecondHeader` copies them to the
 * title bar on display. News, chat and the footer menu answer through callbacks bound weakly to
 * the screen, since they can fire after it has gone.
 */
#include "game/ui/menu/BaseMenuScene.h"

#include "game/base/EventSystem.h"
#include "game/model/GlobalContext.h"
#include "game/model/caches/BulletinCache.h"
#include "game/model/caches/NewsManager.h"
#include "game/model/tables/master/ExplanatoryTextsModel.h"
#include "game/render/avatar/AvatarThumbnailCaches.h"
#include "game/ui/Routes.h"
#include "game/ui/download/DownloadLayer.h"
#include "game/ui/web/WebDialogs.h"
#include "platform/engine/scene/Director.h"

#include <array>

namespace QVN {
namespace {

using View::Common::FooterView;
using View::Common::OverlayView;
using View::Common::SecondHeaderView;

constexpr const char* ChatUpdateKey = "globalChatViewUpdate";
constexpr unsigned BulletinFreshSeconds = 600;
constexpr uint32_t OtherStatusOnceKey = 0;

// Used both to add and to remove the listeners, so the two calls stay matched.
const std::vector LoadingCategories{BaseLayer::StartShortLoadingCategoryId, BaseLayer::StopShortLoadingCategoryId};

/// Keeps clean-up from the shared overlay, whose animations go on in the next screen.
class StaticNode : public engine::Node {
public:
    void cleanup() override {}
    // The caller's flag is ignored: a child is always removed without clean-up.
    void removeChild(Node* child, bool) override { Node::removeChild(child, false); }
    void removeAllChildren(bool) override { Node::removeAllChildren(false); }
};

/// A process that plays several games in a row lets it go between them, so that the next game makes it anew.
engine::Ref<OverlayView>& sharedOverlay()
{
    // The static is only a reference to a heap object, so no static destructor releases the
    // overlay at exit.
    static auto& overlay = Helper::ProcessReset::add(*new engine::Ref<OverlayView>);
    return overlay;
}

OverlayView* getSharedOverlayView()
{
    engine::Ref<OverlayView>& overlay = sharedOverlay();
    if (!overlay)
        overlay = OverlayView::create();
    return overlay;
}

engine::Rect worldRectOf(const engine::Node& node)
{
    const engine::Size size = node.getContentSize();
    // Starts without a value rather than with an empty rectangle, which would pull the world's
    // origin into the result. All four corners are needed because rotation can make any of them
    // the outermost: an unscaled 100 by 50 node turned a quarter gives a box of 50 by 100.
    std::optional<engine::Rect> bounds;
    for (const engine::Vec2 corner : {engine::Vec2(0, 0), engine::Vec2(1, 0), engine::Vec2(0, 1), engine::Vec2(1, 1)}) {
        const engine::Rect point(node.convertToWorldSpace(corner * size.vec()), {});
        bounds = bounds ? bounds->united(point) : point;
    }
    return *bounds;
}

void addWithArea(engine::Node* container, engine::Node* node, engine::Size size)
{
    if (node)
        node->setContentSize(size);
    container->addChild(node);
}

} // namespace

const std::vector<std::string> BaseMenuScene::EmptyTriggerGroup;

// On a menu screen the answer depends on what is drawn over its footer. Any other screen counts as
// covered unless a visible download layer is found, and so does having no running scene at all.
bool BaseMenuScene::runningFrameIsCovered()
{
    const engine::Scene* scene = engine::director().getRunningScene();
    // Only the last child of the scene is tried as a menu screen. The check for children must come
    // first, as `back()` on an empty container is undefined.
    const auto* screen =
        scene && !scene->getChildren().empty() ? dynamic_cast<BaseMenuScene*>(scene->getChildren().back()) : nullptr;
    if (!screen) {
        // Of the other screens only the download screen leaves the band a strip of its own; on any other, such as
        // a gacha's result or a shop's dialog, it would lie over their buttons.
        const auto isDownloads = [](const engine::Node* node) {
            return node->isVisible() && dynamic_cast<const DownloadLayer*>(node);
        };
        // The layer stands in the scene, or in the screen that the scene holds.
        const auto holdsDownloads = [&](const engine::Node* node) {
            return isDownloads(node) || (node->isVisible() && std::ranges::any_of(node->getChildren(), isDownloads));
        };
        return !scene || std::ranges::none_of(scene->getChildren(), holdsDownloads);
    }
    // A running sub-scene counts as covering whatever its size, which is why the walk over the
    // nodes can leave the sub-director out.
    if (!screen->getFooter()->isVisible() || screen->_subDirector->getRunningSubScene())
        return true;
    return screen->_drawsOverFooter();
}

bool BaseMenuScene::_drawsOverFooter() const
{
    // Whatever is drawn after the frame and reaches the footer covers it, however it was added: to the top container,
    // to the front layer, to the screen itself or to one of its layers. What lies under the frame, as the content
    // does, is covered by the footer itself. A node without a size draws nothing of its own.
    const engine::Rect footer = worldRectOf(*getFooter());
    // These two only hold other nodes, so their own area does not count, though their children are
    // still visited.
    const std::array<const engine::Node*, 2> holders{getFrontLayer(), _topContainer};
    bool passedFrame = false, covered = false;
    const std::function<void(const engine::Node*)> visit = [&](const engine::Node* node) {
        // The sub-director's screens are told by `getRunningSubScene`.
        if (covered || !node->isVisible() || node == _subDirector)
            return;
        node->inDrawingOrder(visit, [&] {
            covered |= passedFrame && std::ranges::find(holders, node) == holders.end() &&
                       !worldRectOf(*node).intersection(footer).isEmpty();
        });
        // Set only after the holder's whole subtree has been visited, so the frame's own nodes,
        // the footer among them, are not taken for something that covers it.
        passedFrame |= node == _overlayHolder;
    };
    visit(this);
    return covered;
}

BaseMenuScene::BaseMenuScene() : _chat(Routes::menuChat()) {}

bool BaseMenuScene::init(OverlayView* overlay)
{
    engine::Node* layout = createLayout();
    engine::Node* overlayContainer = childOf(layout, "OverlayViewContainer");
    _backgroundContainer = childOf(layout, "BGViewContainer");
    _contentContainer = childOf(layout, "ContentContainer");
    _topContainer = childOf(layout, "TopContainer");
    // An overlay given by the caller takes the place of the shared one for this screen.
    _overlay = overlay ? overlay : getSharedOverlayView();
    if (!BaseScene::init() || !overlayContainer || !_backgroundContainer || !_contentContainer || !_topContainer ||
        !_overlay)
        return false;

    overlayContainer->addChild(_overlayHolder = engine::make<StaticNode>());
    // Puts in only an overlay given by the caller. The shared one may still be on show in the
    // screen before and comes over in `_attachOverlay`, when this screen is entered.
    _overlayHolder->addChild(overlay);
    getMainLayer()->addChild(layout);
    globalMenuInitialize();
    getFrontLayer()->addChild(_subDirector = SubDirector::create());

    if (initChatViewOnce()) {
        _chat->onPressHunterDetailCallback = weakly(this, &BaseMenuScene::showStatusOfChatHunter);
        _chat->setChatCategory(chatCategory());
    }
    scheduleUpdate();
    return true;
}

void BaseMenuScene::onEnter()
{
    BaseScene::onEnter();
    SetInfoBar(Model::InfoBarPageId::Default);
    Model::globalEvents().AddListeners(this, LoadingCategories);
    NewsManager::getInstance()->update(false, {});
    if (showNewsOnSceneEntered())
        showNews();
    _attachOverlay();
    // The footer may be shared, and a screen shown in between has then set its own listener there,
    // so each entry sets this screen's again.
    globalMenuInitialize();
    if (_chat)
        schedule(ChatUpdateKey, 0, [this](float seconds) { _chat->update(seconds); });

    getHeader()->setPurchaseButtonPressedCallback(weakly(this, [this] {
        _subDirector->pushSubScene(Routes::crystalShop(_subDirector, weakly(_subDirector, &SubDirector::popSubScene)));
    }));
    if (_secondHeader)
        _secondHeader->setCallbackSecondHeaderPress(weakly(this, [this] { Maybe::call(_onSecondHeaderPress); }));
    Helper::PushPayHelper::getInstance()->RetryPurchaseTransaction();
}

void BaseMenuScene::onExit()
{
    // The scheduled callback captures `this` directly, so it is ended here under the key it was
    // started with.
    unschedule(ChatUpdateKey);
    // From here on `updateTitle` and its like change only the stored values, because
    // `updateSecondHeader` returns without a bar. The next bar made for this screen shows them.
    _secondHeader = nullptr;
    Model::globalEvents().RemoveListeners(this, LoadingCategories);
    BaseScene::onExit();
}

bool BaseMenuScene::HandleEvent(const std::shared_ptr<const System::Event>& event)
{
    if (event->GetCategoryId() == BaseLayer::StartShortLoadingCategoryId)
        startShortLoading();
    else if (event->GetCategoryId() == BaseLayer::StopShortLoadingCategoryId)
        stopShortLoading();
    else
        return true;
    return false;
}

void BaseMenuScene::cleanup()
{
    // Set before anything else, so that neither the search below nor a later one from another
    // screen picks this screen.
    _leftForGood = true;
    // Only to a screen that may still show again: one that has left as well would put up its title for the next.
    std::vector<const BaseMenuScene*> passed{this};
    // A screen that does not hold the frame has nothing to hand back. The test of `_overlay` comes
    // first because `holdsFrame` dereferences it.
    BaseMenuScene* screen = _overlay && holdsFrame() ? _overlayCameFrom.get() : nullptr;
    // Follows the overlay's path back past screens that have left. If A, B and C were entered in
    // turn and B has already gone, cleaning up C gives the frame to A. The links can form a ring
    // when two screens have taken the overlay from each other; `passed` ends the walk there, and
    // the test after it rejects the screen it stopped on.
    for (; screen && std::ranges::find(passed, screen) == passed.end() && screen->_leftForGood;
         screen = screen->_overlayCameFrom.get())
        passed.push_back(screen);
    if (screen && !screen->_leftForGood)
        screen->_takeOverlayBack();
    BaseScene::cleanup();
}

bool BaseMenuScene::holdsFrame() const
{
    // A node has one parent at a time, so at most one of the screens sharing an overlay holds the
    // frame.
    return _overlay->getParent() == _overlayHolder;
}

void BaseMenuScene::_takeOverlayBack()
{
    if (holdsFrame())
        return;
    _overlay->removeFromParent(false);
    _overlayHolder->addChild(_overlay);
    // Covered, this screen is drawn but not updated, so its title bar is put up at once.
    hideAllSecondHeader(false);
    // The bar it pointed to has just been hidden, so the pointer is dropped rather than reused.
    _secondHeader = nullptr;
    // An unset title means no bar at all, whereas an empty one still gets a bar.
    if (_title)
        _secondHeader = showSecondHeader("", false, {}, false, SideBlockType::None, {});
    updateSecondHeader();
}

void BaseMenuScene::_attachOverlay()
{
    if (holdsFrame())
        return;
    // Cleared first, since the loop runs only while it is empty and an old value would stop it at
    // once.
    _overlayCameFrom.reset();
    // Climbs from the overlay's present parent to the nearest menu screen around it, which
    // `cleanup` uses later. This has to precede the removal below, which cuts the link to that
    // parent. For an overlay without a parent the field stays empty.
    for (engine::Node* node = _overlay->getParent(); node && !_overlayCameFrom; node = node->getParent())
        _overlayCameFrom.reset(dynamic_cast<BaseMenuScene*>(node));
    _overlay->removeFromParent(false);
    _overlayHolder->addChild(_overlay);
    // The titles of the screen before go at once, as its content did: sliding out, they would lie over this one's.
    hideAllSecondHeader(false);
    if (_title && !_secondHeader)
        _createSecondHeader();
    updateSecondHeader();
}

void BaseMenuScene::addContentLayer(engine::Node* node)
{
    if (node)
        node->setPosition(getContentRect().origin);
    addWithArea(_contentContainer, node, getContentRect().size);
}

void BaseMenuScene::initContentLayer(engine::Node* node)
{
    // The node may already be in the container, and removing it could drop its last reference
    // before it is added again.
    const engine::Ref<engine::Node> alive = node;
    removeAllContentLayer();
    addContentLayer(node);
}

void BaseMenuScene::addBGLayer(engine::Node* node)
{
    addWithArea(_backgroundContainer, node, engine::director().getWinSize());
}

void BaseMenuScene::initBGLayer(engine::Node* node)
{
    const engine::Ref<engine::Node> alive = node;
    removeAllBGLayer();
    addBGLayer(node);
}

void BaseMenuScene::addTopLayer(engine::Node* node)
{
    addWithArea(_topContainer, node, engine::director().getWinSize());
}

// The unnamed flag is not read. The values are stored before any check, so a title set while the
// screen is stopped or without the frame appears when its bar is next made.
void BaseMenuScene::setTitle(const std::string& title, SceneCallback onBack, bool, SideBlockType sideType,
                             SceneCallback onSide)
{
    _title = title;
    _onBack = std::move(onBack);
    _sideType = sideType;
    _onSide = std::move(onSide);
    // Without the pointer, later updates from a screen that lacks the frame leave the other
    // screen's bar alone.
    _secondHeader = nullptr;
    // A screen that another covers from its own front layer still runs, but the frame shows the other's title.
    if (!isRunning() || !holdsFrame())
        return;
    hideAllSecondHeader(true);
    _createSecondHeader();
    updateSecondHeader();
}

void BaseMenuScene::_createSecondHeader()
{
    // The bar is made blank, so a call of `updateSecondHeader` must follow to fill it.
    _secondHeader = showSecondHeader("", false, {}, true, SideBlockType::None, {});
}

void BaseMenuScene::updateTitle(const std::string& title)
{
    // Replaces only a title that has been set; otherwise the text is dropped and no bar appears.
    if (_title)
        _title = title;
    updateSecondHeader();
}

void BaseMenuScene::updateOnPressBackButtonCallback(SceneCallback onBack)
{
    _onBack = std::move(onBack);
    updateSecondHeader();
}

void BaseMenuScene::updateSecondHeaderSideBlockType(SideBlockType sideType)
{
    _sideType = sideType;
    updateSecondHeader();
}

void BaseMenuScene::updateOnPressSideButtoncallback(SceneCallback onSide)
{
    _onSide = std::move(onSide);
    updateSecondHeader();
}

void BaseMenuScene::updateSecondHeader()
{
    if (!_secondHeader)
        return;
    _secondHeader->setTitle(_title.value_or(""));
    // The back button shows only while there is a callback for it.
    _secondHeader->setBackButtonVisible(static_cast<bool>(_onBack));
    _secondHeader->setCallbackBackButtonPressed(weakly(this, [this] { Maybe::call(_onBack, this); }));
    _secondHeader->setSideBlockType(_sideType);
    _secondHeader->setCallbackSideButtonPressed(weakly(this, [this] { Maybe::call(_onSide, this); }));
}

SecondHeaderView* BaseMenuScene::showSecondHeader(const std::string& title, bool backVisible,
                                                  std::function<void(engine::Node*)> onBack, bool animated,
                                                  SideBlockType sideType, std::function<void(engine::Node*)> onSide)
{
    const auto withoutHeader = [](std::function<void(engine::Node*)> callback) -> View::Common::HeaderView::Callback {
        // An empty function has to stay null. Wrapped, it would look like a usable callback and
        // throw when called.
        if (!callback)
            return nullptr;
        return [callback](View::Common::HeaderView*, engine::Node* node) { callback(node); };
    };
    return getHeader()->showSecondHeader(title, backVisible, withoutHeader(onBack), animated, sideType,
                                         withoutHeader(onSide));
}

void BaseMenuScene::setInfoBarText(const std::string& text)
{
    getFooter()->startInfoAnimation(text);
    setInfoBarTextUpdateFunc([text] { return text; });
}

void BaseMenuScene::setInfoBarTextUpdateFunc(std::function<std::string()> nextText)
{
    getFooter()->setInfoUpdateFunc([nextText](FooterView*) { return nextText ? nextText() : ""; });
}

void BaseMenuScene::SetInfoBar(Model::InfoBarPageId page)
{
    std::vector<Model::Dto::ExplanatoryTextDto> rows;
    bool isNewest = false;
    Model::ExplanatoryTextsModel::getInstance()->GetExplanatoryTextDtos(static_cast<unsigned>(page), rows, isNewest);
    std::vector<std::string> texts;
    for (const auto& row : rows)
        texts.push_back(row.description);
    // The first text is shown at once, so the rotation starts from the second. Three texts then
    // run 0, 1, 2, 0, and a single one repeats because 1 % 1 is 0.
    if (!texts.empty())
        setInfoBarText(texts.front());
    _rotateInfoTexts(std::move(texts), 1);
}

void BaseMenuScene::showGachaBulletinOnInfoBar()
{
    // Blanks the bar until the bulletins arrive. As none of them is on show yet, their rotation
    // starts from 0. An empty answer falls back to the default page, just as a failure does.
    setInfoBarText("");
    const auto fallBack = weakly(this, &BaseMenuScene::SetInfoBar, Model::InfoBarPageId::Default);
    const auto show = weakly(this, [this, fallBack](const std::vector<Model::Dto::BulletinDto>& bulletins) {
        if (bulletins.empty())
            return fallBack();
        std::vector<std::string> texts;
        for (const auto& bulletin : bulletins)
            texts.push_back(bulletin.message);
        _rotateInfoTexts(std::move(texts), 0);
    });
    BulletinCache::getInstance()->get(BulletinCache::TheKey, show, fallBack, BulletinFreshSeconds);
}

void BaseMenuScene::_rotateInfoTexts(std::vector<std::string> texts, size_t first)
{
    // The counter is shared because a `std::function` may be copied, and all copies must go on
    // from the same place.
    setInfoBarTextUpdateFunc(weakly(this, [texts = std::move(texts), next = std::make_shared<size_t>(first)] {
        return texts.empty() ? std::string() : texts[(*next)++ % texts.size()];
    }));
}

void BaseMenuScene::showNews()
{
    NewsManager* manager = NewsManager::getInstance();
    auto news = manager->getAndRead("SceneName::" + getSceneName());
    for (const std::string& group : getTriggerGroup())
        std::ranges::move(manager->getAndRead("TriggerGroup::" + group), std::back_inserter(news));
    if (news.empty())
        return;
    manager->invalidate();
    showNewsHelper(0, std::move(news));
}

// Shows one page at a time, each close callback leading to the next index. Past the end, or when a
// page cannot be made, the chain stops and the news is updated instead. The list travels by value,
// as no member keeps it between pages.
void BaseMenuScene::showNewsHelper(size_t index, std::vector<Model::Dto::NewsDto> news)
{
    auto* view = index < news.size() ? View::NewsWebview::create(news[index].url, news[index].title) : nullptr;
    if (!view)
        return NewsManager::getInstance()->update(false, {});
    const HideFunction hide = showDialog(view);
    view->setCloseCallback(
        weakly(this, [=, this] { hide(weakly(this, &BaseMenuScene::showNewsHelper, index + 1, news)); }));
}

// Returns true whenever there is a chat node, also when it was added earlier, and false without
// one. `openChat` calls it again, so a node missing during `init` can still be added later.
bool BaseMenuScene::initChatViewOnce()
{
    engine::Node* layer = _chat ? _chat->getChatNode() : nullptr;
    if (!layer || layer->getParent())
        return layer;
    layer->setPosition(0, 0);
    layer->setVisible(false);
    addTopLayer(layer);
    _chat->onBackCallback = weakly(this, [this, layer] {
        layer->setVisible(false);
        getFooter()->updateBadge();
        AvatarThumbnailTextureCache::getInstance()->requestStopAllProcess();
    });
    return true;
}

void BaseMenuScene::showStatusOfChatHunter(const Model::Dto::HunterLiteDto& hunter)
{
    // Further taps are ignored until the status screen's callback resets the key, so the screen is
    // not pushed twice.
    if (!first(OtherStatusOnceKey))
        return;
    engine::Scene* status = Routes::otherStatus(hunter, Routes::StatusCameFrom::Chat, weakly(this, [this] {
                                                    resetFirst(OtherStatusOnceKey);
                                                    engine::director().popScene();
                                                }));
    if (!status)
        resetFirst(OtherStatusOnceKey);
    engine::director().pushScene(status);
}

void BaseMenuScene::globalMenuInitialize()
{
    getFooter()->setGlobalMenuListener(weakly(this, &BaseMenuScene::_onGlobalMenu));
}

void BaseMenuScene::_onGlobalMenu(FooterView::GlobalMenuType type)
{
    // Takes the route as a callable, so the next scene is not built when the chosen entry is the
    // one already shown.
    const auto switchTo = [this, type](const auto& route) {
        if (footerEntry() == type)
            return;
        Routes::leaveFor(route());
    };
    switch (type) {
    case FooterView::Mypage: return switchTo(Routes::home);
    case FooterView::Equip: return switchTo(Routes::equipMenu);
    case FooterView::Gacha: return switchTo([] { return Routes::gachaTop(0); });
    case FooterView::Shop: return switchTo([] { return Routes::shop(Routes::ShopDialog::None); });
    case FooterView::Guild: return switchTo(Routes::ownGuild);
    case FooterView::Menu: return switchTo(Routes::otherMenu);
    // Chat opens as a layer over the present screen instead of leaving it.
    case FooterView::Chat: openChat();
    }
}

void BaseMenuScene::openChat()
{
    if (initChatViewOnce()) {
        _chat->getChatNode()->setVisible(true);
        _chat->requestUpdateMessage();
    }
}

} // namespace QVN
