/*
 * Builds the map of one area from its unpacked layout, puts stage icons and roads on it, and
 * slides to a neighbouring area on a swipe or an arrow. For such a change the view model moves its
 * area id, the old scroll view starts sliding out, _initArea drops the pointers into it and loads
 * the pack, and the new map slides in from the opposite side. _loading holds off area changes
 * meanwhile, and _inputEnabled holds off stage presses while the hunter walks. Stages are keyed by
 * a number from 1 that serves both as child index in the stage container and as node id for the
 * view model.
 */
#include "game/features/quest/map/QuestMapAreaView.h"

#include "game/base/EventSystem.h"
#include "game/features/quest/map/QuestMapAreaViewModel.h"
#include "game/features/quest/map/QuestMapMarkers.h"
#include "game/model/GlobalContext.h"
#include "game/model/assets/AssetHelper.h"
#include "game/model/contexts/QuestBattleContext.h"
#include "game/model/storage/BaseDifferenceModel.h"
#include "game/records/TableId.h"
#include "game/ui/buttons/ButtonView.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/layout/LayoutLoader.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/EventDispatcher.h"
#include "platform/engine/scene/Sprite.h"
#include "platform/engine/widgets/ScrollView.h"
#include "platform/engine/widgets/Text.h"

namespace QVN {

using namespace engine;
using Self = QuestMapAreaView;

namespace {

// The stage colour is also state: _updateNodes recognises a closed stage by comparing its button's
// colour with this value, so a closed button must carry exactly this colour.
const Color ClosedStageColor{64, 64, 64}, ClosedRoadColor{128, 128, 128};

std::string packOf(int areaId)
{
    return "res/QuestMapBGPack/Area" + std::to_string(areaId);
}

std::string layoutOf(int areaId)
{
    return packOf(areaId) + "/QuestMapArea_" + std::to_string(areaId) + ".csb";
}

float windowWidth()
{
    return director().getWinSize().width;
}

void addMarkIfMissing(Node* icon, const char* name, const char* image, bool isBoss)
{
    if (icon->getChildByName(name))
        return;
    Sprite* mark = Sprite::create(image);
    // _updateNodes looks the mark up by this name. Until then it stays hidden, so a closed stage,
    // which _updateNodes passes over, shows no mark.
    mark->setName(name);
    mark->setVisible(false);
    mark->setPosition(0, isBoss ? -60 : -40);
    icon->addChild(mark);
}

} // namespace

QuestMapAreaView* QuestMapAreaView::create(const Rect& contentRect)
{
    auto* view = make<QuestMapAreaView>();
    if (view)
        view->_init(contentRect);
    return view;
}

void QuestMapAreaView::_init(const Rect& contentRect)
{
    addChild(_mapRoot = Node::create());
    _viewModel = std::make_shared<ViewModel::QuestMapAreaViewModel>();
    // The area comes first: it depends on the flag for a quest just cleared, which
    // initHunterCurrentAreaNodeId resets, and initDifficulty checks whether the current area is
    // cleared on Normal.
    _viewModel->initCurrentAreaId();
    _viewModel->initHunterCurrentAreaId();
    _viewModel->initHunterCurrentAreaNodeId();
    _viewModel->initDifficulty();

    _initWorldNavigatorView(contentRect);
    _initBannerView(contentRect);
    _initTouchListener();
    _updateArea();
    _initArea({});
}

void QuestMapAreaView::_initWorldNavigatorView(const Rect& contentRect)
{
    _navigator = createLayout("QuestMap/WorldNavigatorView.csb");
    if (!_navigator)
        return;
    _navigator->setPositionY(contentRect.origin.y);
    addChild(_navigator);
    onClick(_navigator, "prev", weakly(this, &Self::_prevArea));
    onClick(_navigator, "next", weakly(this, &Self::_nextArea));
}

void QuestMapAreaView::_initBannerView(const Rect& contentRect)
{
    constexpr float BannerLift = 65;

    Node* banner = createLayout("QuestMap/QuestMapInfoView.csb");
    if (!banner)
        return;
    banner->setPositionY(contentRect.size.height + BannerLift);
    addChild(banner);
    _modeButton = childOf<View::QuestMapModeButtonView>(banner, "modeButton");
    if (_modeButton) {
        _modeButton->onPressMode = [this] {
            // The difficulty has to change first, because the button and the stage marks are then
            // redrawn from it.
            _viewModel->updateDifficulty();
            _updateModeButton();
            _updateNodes();
        };
    }
    _eventQuestButton = onClick(banner, "eventQuestButton", [this] { Maybe::call(onPressEventQuest); });
    _updateModeButton();
    _updateEventButton();
}

void QuestMapAreaView::_initTouchListener()
{
    constexpr float SwipeLength = 100, MostDrift = 20;

    TouchListener* listener = TouchListener::create();
    listener->onBegan = [](Touch&) { return true; };
    listener->onEnded = [this](Touch& touch) {
        const Vec2 travel = touch.getLocation() - touch.getStartLocation();
        // Vertical movement belongs to the scroll view. A travel of (-150, 10) goes to the next
        // area, (-150, 30) is taken as scrolling, and (-80, 0) is too short to count.
        if (std::abs(travel.y) > MostDrift)
            return;
        if (travel.x < -SwipeLength)
            _nextArea();
        else if (travel.x > SwipeLength)
            _prevArea();
    };
    events().add(listener, this);
}

void QuestMapAreaView::_initArea(Done done)
{
    // Set before anything is dropped: while it holds, the arrows and swipes do nothing and
    // HandleEvent leaves the stages alone.
    _loading = true;
    // These belong to the area before, whose scroll view removes itself once it has slid out. The
    // load may take longer than that slide, so nothing may still point there.
    _scrollView = nullptr;
    _stageContainer = nullptr;
    _avatar = nullptr;
    _stages.clear();
    const int areaId = _viewModel->getCurrentAreaId();
    _loadZip(areaId, [this, areaId, done = std::move(done)](bool isPresent) {
        _scrollView = isPresent ? _createArea(areaId) : nullptr;
        if (_scrollView) {
            // The avatar has to exist before _focusHunter, which scrolls to its position.
            _addAvatar();
            _updateFriend();
            _updateNodes();
            _focusHunter();
        }
        _loading = !_scrollView; // Until the retry, no other area may start loading over this one.
        Maybe::call(done, _scrollView != nullptr);
        // The retry carries the same done, so an area that loads at the second attempt still
        // slides in and updates the title as the first attempt would have.
        if (!_scrollView)
            Maybe::call(onAreaMissing, weakly(this, &Self::_initArea, done));
    });
}

// Reports true once the layout's pictures are decoded. The last callback of expandZip looks for
// the layout file itself, so an area that was unpacked earlier can still be shown; false comes
// from that check alone.
void QuestMapAreaView::_loadZip(int areaId, Done done)
{
    using Model::Assets::AssetHelper;
    const auto present = weakly(this, [done] { done(true); });
    const auto missing = weakly(this, [done] { done(false); });
    // Decoded where the layout asks for them, the map and its clouds took the frame that showed the area some 25 ms.
    const auto decoded = weakly(this, [areaId, present] { decodePicturesOfLayout(layoutOf(areaId), present); });
    AssetHelper::expandZip(packOf(areaId) + ".zip", Model::context().system.dataFolder, decoded,
                           [=](auto) { AssetHelper::checkFile(layoutOf(areaId), decoded, missing); });
}

ScrollView* QuestMapAreaView::_createArea(int areaId)
{
    Node* area = createLayout(layoutOf(areaId));
    Node* roads = childOf(area, "lineContainer");
    _stageContainer = childOf(area, "stageContainer");
    // Checked before the scroll view is made, so a layout without these containers leaves the map
    // root and _stages untouched.
    if (!roads || !_stageContainer)
        return nullptr;
    playTimeline(area, layoutOf(areaId), true);

    ScrollView* scrollView = ScrollView::create();
    scrollView->setContentSize(director().getWinSize());
    scrollView->setInnerContainerSize(area->getContentSize());
    scrollView->setScrollBarEnabled(false);
    scrollView->setSwallowTouches(false); // Sideways swipes are this view's.
    scrollView->addChild(area);
    _mapRoot->addChild(scrollView);

    unsigned number = 0; // The container's first child is no stage.
    // The list is ordered by quest id, so the first quest gets stage 1, the second stage 2. That
    // number is later passed on as a node id, which means the quests' ids must rise in the order
    // of their nodes.
    for (const auto& [id, quest] : _viewModel->getCurrentAreaQuestList()) {
        // With 11 children there are stages 1 to 10; an eleventh quest would index past the end,
        // so the loop stops there.
        if (++number >= _stageContainer->getChildren().size())
            break;
        _addStage(areaId, number, quest);
        // The road is bright when the quest after this one is open, which presumes that quest ids
        // run on without a gap.
        Node* road = _addRoad(roads, number, _viewModel->areaQuestEnabled(id + 1));
        // _addStage registers nothing when the icon has no button. Looking the number up, instead
        // of indexing, keeps such a stage from getting an empty entry without a node.
        if (auto stage = _stages.find(number); stage != _stages.end()) {
            stage->second.nextQuestId = id + 1;
            stage->second.road = road;
        }
    }

    if (Node* clouds = childOf(area, "Node_CloudContainer")) {
        for (const size_t cloud : _viewModel->getCloudId(areaId)) {
            // Clouds are numbered from 1 and children from 0, so cloud 2 is children[1]. A number
            // the layout has no cloud for is skipped.
            if (cloud >= 1 && cloud <= clouds->getChildren().size())
                clouds->getChildren()[cloud - 1]->setVisible(true);
        }
    }
    if (area->getChildByName("areaGachaButton")) {
        onClick(area, "areaGachaButton", [this] {
            if (const Model::Dto::AreaDto* row = _viewModel->getCurrentArea())
                Maybe::call(onPressAreaGacha, row->id, 1);
        });
    }
    return scrollView;
}

void QuestMapAreaView::_addStage(int areaId, unsigned number, const Model::Dto::AreaQuestDto& quest)
{
    // A boss stage gets another icon, and its marks and friend marker sit farther from the centre.
    const bool isBoss = quest.end_type == 1;
    Node* icon = createLayout(isBoss ? "QuestMap/QuestMapIconBoss.csb" : "QuestMap/QuestMapIconNormal.csb");
    auto* button = childOf<View::ButtonView>(icon, "Button_Icon");
    if (!button)
        return;
    // The caller has checked that this index exists.
    Node* stage = _stageContainer->getChildren()[number];
    // The next quest and the road are still blank here; _createArea fills them in once the road is
    // made.
    _stages[number] = {isBoss, stage, quest.id, 0, nullptr};
    addMarkIfMissing(icon, "Sprite_Complete", "res/images/Quest/Material/icon_completed.png", isBoss);
    addMarkIfMissing(icon, "Sprite_Cleared", "res/images/Quest/Material/icon_cleard.png", isBoss);
    stage->addChild(icon);

    const bool isOpen = _viewModel->areaQuestEnabled(quest.id);
    // A drag that starts on an icon then scrolls the map without also choosing the stage.
    button->cancelOnDrag = true;
    // Bound to the quest of Normal mode. _onPressStage converts it on the press, so a change of
    // mode needs no new binding.
    button->pressAction = weakly(this, &Self::_onPressStage, areaId, number, quest.id);
    button->setColor(isOpen ? Color::White : ClosedStageColor);
    button->setActive(isOpen);
}

// Draws the road by stretching and turning a one-pixel sprite, and returns it so that _openStages
// can recolour it later.
Node* QuestMapAreaView::_addRoad(Node* roads, unsigned fromStage, bool isOpen)
{
    constexpr float ExitRise = 100;

    const std::vector<Node*>& stages = _stageContainer->getChildren();
    const Vec2 from = stages[fromStage]->getPosition();
    const bool isLast = fromStage + 1 == stages.size();
    // The last stage has no successor, so its road leaves the map at the right edge of the window,
    // 100 above the stage.
    const Vec2 to = isLast ? Vec2(windowWidth(), from.y + ExitRise) : stages[fromStage + 1]->getPosition();
    // A next stage at exactly (0, 0) stands for no way on, and the caller stores the null as
    // having no road.
    if (to == Vec2(0))
        return nullptr;
    const Vec2 way = to - from;
    Sprite* road = Sprite::create("images/QuestMap/map_road.png"); // One pixel long.
    road->setAnchorPoint({0.5f, 0});
    // The sprite points up and turns clockwise, while atan2 counts anticlockwise from the x axis.
    // A way of (0, 100) gives 90 - 90 = 0 and stays upright; (100, 0) gives 90 - 0 = 90 and lies
    // to the right.
    road->setRotation(90 - glm::degrees(std::atan2(way.y, way.x)));
    road->setScale(1, glm::length(way));
    road->setPosition(from);
    road->setColor(isOpen ? Color::White : ClosedRoadColor);
    roads->addChild(road);
    return road;
}

void QuestMapAreaView::onEnter()
{
    Node::onEnter();
    // Paired with the removal in onExit, under the same category, so the view hears of changes
    // just while it is on stage.
    Model::globalEvents().AddListener(this, Model::BaseDifferenceModel::DataChangeEventCategoryId);
}

void QuestMapAreaView::onExit()
{
    Model::globalEvents().RemoveListener(this, Model::BaseDifferenceModel::DataChangeEventCategoryId);
    Node::onExit();
}

bool QuestMapAreaView::HandleEvent(const std::shared_ptr<const System::Event>& event)
{
    const auto* table = System::payloadOf<Model::TableId>(event);
    // An area that is still loading needs no update here, since _createArea asks the view model
    // for the current progress when it builds the stages.
    if (table && *table == Model::TableId::Hunters && _scrollView && !_loading)
        _openStages();
    return true;
}

void QuestMapAreaView::_openStages()
{
    for (auto& [number, stage] : _stages) {
        auto* button = childOf<View::ButtonView>(childOf(stage.node, "Node"), "Button_Icon");
        if (!button)
            continue;
        const bool isOpen = _viewModel->areaQuestEnabled(stage.questId);
        button->setColor(isOpen ? Color::White : ClosedStageColor);
        button->setActive(isOpen);
        if (stage.road)
            stage.road->setColor(_viewModel->areaQuestEnabled(stage.nextQuestId) ? Color::White : ClosedRoadColor);
    }
    // Comes after the recolouring, because _updateNodes skips buttons in the closed colour and
    // would leave a newly opened stage without its marks.
    _updateNodes();
}

void QuestMapAreaView::_addAvatar()
{
    _avatar = _stages.empty() ? nullptr : make<QuestMapAvatarView>();
    if (!_avatar)
        return;
    const bool isHere = _viewModel->getHunterCurrentAreaId() == _viewModel->getCurrentAreaId();
    const std::vector<Node*>& stages = _stageContainer->getChildren();
    // Keeps a saved node within the stages of this layout: with 11 children, node 14 becomes 10
    // and node 0 becomes 1. The range is valid because a registered stage means at least two
    // children. Away from the hunter's area the avatar waits, hidden, at stage 1.
    const int node = isHere ? std::clamp(_viewModel->getHunterCurrentAreaNodeId(), 1, int(stages.size()) - 1) : 1;
    _avatar->setPosition(stages[node]->getPosition());
    _avatar->setVisible(isHere);
    _scrollView->addChild(_avatar);
}

void QuestMapAreaView::_prevArea()
{
    if (_loading || !_viewModel->hasPrevArea())
        return;
    _viewModel->prevArea();
    _switchArea(-1);
}

void QuestMapAreaView::_nextArea()
{
    if (_loading || !_viewModel->hasNextArea())
        return;
    _viewModel->nextArea();
    _switchArea(1);
}

void QuestMapAreaView::_switchArea(int direction)
{
    constexpr float SlideSeconds = 0.3f;

    // Going to the next area, with a window 640 wide, the new map enters from x = 640 while the
    // old one leaves to -640; going back, the signs swap.
    const Vec2 entry(direction * windowWidth(), 0);
    // Moving to an area not yet cleared on Normal puts the difficulty back to Normal, so the
    // button is refreshed at once.
    _updateModeButton();
    if (_scrollView) {
        // A slide-in may still be running on this map. Stopping it also drops its closing
        // _updateArea, which the callback below makes up for. This has to happen before _initArea,
        // which sets _scrollView to null.
        _scrollView->stopAllActions();
        _scrollView->runAction(act::sequence({act::moveTo(SlideSeconds, -entry), act::removeSelf()}));
    }
    _initArea([this, entry](bool loaded) {
        // Without a map there is no slide to wait for, so the title and arrows change right away;
        // otherwise they change when the new map has come to rest.
        if (!loaded)
            return _updateArea();
        _scrollView->setPosition(entry);
        _scrollView->runAction(
            act::sequence({act::moveTo(SlideSeconds, {0, 0}), act::call([this] { _updateArea(); })}));
    });
}

void QuestMapAreaView::_updateArea()
{
    Maybe::setString(childOf<Text>(_navigator, "name"), _viewModel->getCurrentAreaTitle());
    Maybe::setVisible(childOf(_navigator, "prev"), _viewModel->hasPrevArea());
    Maybe::setVisible(childOf(_navigator, "next"), _viewModel->hasNextArea());
}

void QuestMapAreaView::_updateModeButton()
{
    if (_modeButton)
        _modeButton->updateView(_viewModel->getCurrentDifficulty());
}

// Refreshes the marks of the open stages for the current difficulty. Completed outranks cleared,
// so a stage shows at most one of the two.
void QuestMapAreaView::_updateNodes()
{
    for (const auto& [number, stage] : _stages) {
        Node* icon = childOf(stage.node, "Node");
        Node* button = childOf(icon, "Button_Icon");
        if (!button || button->getColor() == ClosedStageColor)
            continue;
        const bool completed = _viewModel->isQuestMissionCompletedWithNodeId(number);
        Maybe::setVisible(childOf(icon, "Sprite_New"), _viewModel->isQuestNewWithNodeId(number));
        Maybe::setVisible(childOf(icon, "Sprite_Complete"), completed);
        Maybe::setVisible(childOf(icon, "Sprite_Cleared"), !completed && _viewModel->isQuestClearedWithNodeId(number));
    }
    // The event button depends on the hunter's progress too, so it follows the same refresh.
    _updateEventButton();
}

void QuestMapAreaView::_updateEventButton()
{
    if (!_eventQuestButton)
        return;
    const bool isOpen = !Model::context().system.isReviewMode && _viewModel->isMultiFunctionReleased();
    _eventQuestButton->setVisible(isOpen);
    _eventQuestButton->setEnabled(isOpen);
}

void QuestMapAreaView::_updateFriend()
{
    _removeFriendMarkers();
    _viewModel->fetchFriend(weakly(this, [this](bool ok, const Model::Dto::ErrorCodeDto&) {
        if (!ok)
            return;
        _removeFriendMarkers(); // The answer for the area before may have come in meanwhile.
        // The data is filtered by the area and difficulty current at this moment, so an answer
        // that arrives after a change of area still puts its hunters on the right map.
        for (const auto& [stage, hunters] : _viewModel->getFriendData())
            _updateFriendView(stage, hunters);
    }));
}

void QuestMapAreaView::_removeFriendMarkers()
{
    // The member is empty before the first marker goes, while the list taken out of it holds its
    // references until the loop ends.
    for (Node* marker : std::exchange(_friendMarkers, {}))
        marker->removeFromParent();
}

void QuestMapAreaView::_updateFriendView(unsigned stage, const std::vector<Model::Dto::HunterLiteDto>& hunters)
{
    constexpr float EdgeMargin = 10, BossLift = 80, NormalLift = 60;

    // While an area loads, _stages is empty and _scrollView null. A late answer therefore finds no
    // stage and returns before the scroll view is used.
    const auto found = _stages.find(stage);
    auto* marker = found == _stages.end() ? nullptr : View::QuestMapMultiView::create();
    Node* back = marker ? childOf(marker, "Sprite_Back") : nullptr;
    if (!back)
        return;
    marker->updateView({hunters});
    const float half = back->getContentSize().width / 2;
    Vec2 position = found->second.node->getPosition() + Vec2(0, found->second.isBoss ? BossLift : NormalLift);
    const float width = windowWidth();
    // Keeps the marker inside the window. With a width of 640 and a half of 50, x = 620 would
    // reach 670 and becomes 580, while x = 20 would start at -30 and becomes 60.
    if (position.x > width / 2 && position.x + half > width)
        position.x = width - half - EdgeMargin;
    else if (position.x <= width / 2 && position.x < half)
        position.x = half + EdgeMargin;
    marker->setPosition(position);
    // Not among the stages, whose order is the hunter's way.
    _scrollView->addChild(marker);
    _friendMarkers.emplace_back(marker);
}

void QuestMapAreaView::_focusHunter()
{
    // Brings the hunter to mid-height: in a view 960 high with the avatar at 700, the container
    // moves to 480 - 700 = -220, which puts the avatar at 480. On an area without the hunter the
    // map opens at its bottom.
    if (_avatar && _scrollView && _viewModel->getHunterCurrentAreaId() == _viewModel->getCurrentAreaId())
        _scrollView->setInnerContainerPosition({0, _scrollView->getContentSize().height / 2 - _avatar->getPositionY()});
    else if (_scrollView)
        _scrollView->jumpToBottom();
}

void QuestMapAreaView::_onPressStage(int areaId, unsigned stage, unsigned normalQuestId)
{
    constexpr float PauseAfterWalk = 0.2f;

    // A map that is sliding out can still be pressed, and its area id no longer matches. The check
    // for the stage also keeps the indexing of _stages below from inserting an empty entry.
    const bool isShown = _avatar && areaId == _viewModel->getCurrentAreaId() && _stages.contains(stage);
    if (!isShown || !_inputEnabled || !onSelectQuest || !_viewModel->areaQuestEnabled(normalQuestId))
        return;
    _inputEnabled = false;
    // A quest without a counterpart in the chosen mode keeps its Normal id.
    const int id = _viewModel->convertNormalQuestIdToOtherMode(normalQuestId, _viewModel->getCurrentDifficulty());
    Model::QuestBattleContext::Get()->setQuestInfo(Model::QuestBattleParam::AreaQuest, id);

    // Asked before the setters below record the new place. The hunter walks to a stage that is not
    // yet cleared and where he does not already stand; otherwise he is put there at once.
    const bool walks = !_viewModel->areaQuestAreadyClear(normalQuestId) && !_viewModel->isHunterThere(areaId, stage);
    _viewModel->setHunterCurrentAreaId(areaId);
    _viewModel->setHunterCurrentAreaNodeId(stage);
    // Reads the saved area and node, so it has to follow both setters.
    _viewModel->updateMoveToNextUnlockedAreaNodeEnabled();
    _avatar->setVisible(true);

    // Input comes back before the callback runs, so whoever handles the quest finds the map usable
    // again.
    const auto report = [this, areaId, id] {
        _inputEnabled = true;
        Maybe::call(onSelectQuest, areaId, id);
    };
    Node* target = _stages[stage].node;
    if (!walks) {
        _avatar->setPosition(target->getPosition());
        return report();
    }
    _avatar->stopAllActions();
    // Runs on this view, not on the avatar, which goes away with its area, because report has to
    // be reached for _inputEnabled to be set again.
    runAction(act::sequence({act::targeted(_avatar, _avatar->moveTo(_stageContainer, target)),
                             act::delay(PauseAfterWalk), act::call(report)}));
}

} // namespace QVN
