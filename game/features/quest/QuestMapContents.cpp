// The contents that the quest map's controller shows, and how their buttons are wired.
#include "game/features/quest/QuestMapViewController.h"

#include "game/features/quest/deck/QuestDeckSelectViews.h"
#include "game/features/quest/deck/QuestSoloHelperSelectView.h"
#include "game/features/quest/detail/QuestDetailView2.h"
#include "game/features/quest/detail/QuestInfoViewModel.h"
#include "game/features/quest/events/EventQuestViews.h"
#include "game/features/quest/room/QuestRoomSelectScene.h"
#include "game/model/tables/master/AreaQuestsModel.h"
#include "game/model/tables/master/EventQuestsModel.h"
#include "game/model/tutorial/TutorialAchievementManager.h"
#include "game/render/avatar/AvatarThumbnailCaches.h"
#include "game/ui/Routes.h"
#include "game/ui/download/TutorialModalViewType.h"
#include "game/ui/scenes/BaseScene.h"

namespace QVN {

using namespace QuestMapViewType;
using Model::QuestBattleContext;
using Model::QuestBattleParam;
using Model::QuestPartyType;
using Model::TransitionFrom;
using Self = QuestMapViewController;

namespace {
/// Beyond the keys that the map's own taps take.
constexpr uint32_t EventListKey = 0x52000000;
} // namespace

void QuestMapViewController::showAreaQuest(int areaId, int areaQuestId)
{
    bool isNewest = false;
    // An unknown quest leaves the context as it was and opens nothing.
    if (!Model::AreaQuestsModel::getInstance()->GetAreaQuests(isNewest).contains(areaQuestId))
        return;
    const auto context = QuestBattleContext::Get();
    // The context is filled first, because _showQuestDetail takes the quest's type and id from it
    // and not from arguments.
    context->setQuestInfo(QuestBattleParam::AreaQuest, areaQuestId);
    context->setTransitionFrom(TransitionFrom::AreaQuest);
    context->setAreaInfo({areaId, areaQuestId});
    _showQuestDetail({});
}

/// `levelSelect` is the list that an event quest was chosen from.
void QuestMapViewController::_showQuestDetail(const WeakView& levelSelect)
{
    auto* detail = View::QuestDetailView2::create();
    if (!detail)
        return;
    const WeakView panel = detail;
    // Builds the handler for each way to play. It captures by value because `levelSelect` is a
    // reference parameter and the press comes after this call has returned. The party type is set
    // before _showContent, as the multi deck reads it to decide whether a room id applies.
    const auto play = [=, this](QuestPartyType party, ViewType next) {
        return weakly(this, [=, this] {
            QuestBattleContext::Get()->setQuestPartyType(party);
            _showContent(next);
            _remove(panel);
            _remove(levelSelect);
        });
    };
    detail->onPressSolo = play(QuestPartyType::Solo, SoloDeckSelect);
    detail->onPressMulti = play(QuestPartyType::Host, MultiDeckSelect);
    detail->onPressVezu = play(QuestPartyType::Join, FriendRoomSelect);
    // An event quest returns to the level list it was chosen from. An area quest passed an empty
    // `levelSelect`, so there is nothing to return to.
    detail->onPressBack = weakly(this, [=, this] {
        _remove(panel);
        // Nothing of this controller is left on the map, and a forgotten one would pump the room client once more
        // each frame, so that a connection would time out sooner.
        if (levelSelect)
            Maybe::setVisible(_bgLayer, true);
        else
            _hide();
    });
    _contentNode->addChild(detail);

    const auto context = QuestBattleContext::Get();
    // The view model has to know the quest before its detail parameters are read below.
    _questInfoViewModel->setQuestId(context->getQuestBattleParam().questType, context->getQuestBattleParam().questId);
    const Model::QuestDetailParam param = _questInfoViewModel->getQuestDetailParams();
    detail->updateView(param);
    context->setSubTitle(param.category);
}

void QuestMapViewController::_showEventQuestListView()
{
    _beginContent(EventQuestList, HalfDimmed);
    auto* list = engine::make<EventQuestListView>();
    const WeakView view = list;
    // Set before the null check, so that back still leads out when the view could not be made. The
    // other contents here keep the same order.
    _backHandler = [this, view] {
        _hideQuestListView(view);
        _hide();
    };
    if (!list)
        return;
    addChild(list);
    list->onSelectEvent = weakly(this, [this, view](const EventQuestListView::EventData& event) {
        // The chosen event goes into the context before the level list is built for it.
        QuestBattleContext::Get()->setEventInfo({int(event.id)});
        _hideQuestListView(view);
        _showEventQuestLevelSelectView(false);
    });
    // The rows come as the read does, and the list may be closed meanwhile: the read leaves the map to the player's
    // touches, under a key of its own, and a failure offers it again.
    Maybe::call(onSendRequest, list->readEvents(), Callback(), EventListKey,
                RequestLook{.locksTouches = false, .retriable = true});
}

// Serves both ways out of the list: back then hides the controller, and a choice goes on to the
// level list.
void QuestMapViewController::_hideQuestListView(const WeakView& view)
{
    Maybe::setVisible(_bgLayer, false);
    _remove(view);
}

// With `withDetail` the detail panel opens over the list at once, for the quest that the context
// already holds, since no level has been pressed to set one.
void QuestMapViewController::_showEventQuestLevelSelectView(bool withDetail)
{
    _beginContent(EventLevelSelect, HalfDimmed);
    _questInfoViewModel->fetchMapInfo({});
    auto* levels = View::EventQuestLevelSelectView::create();
    const WeakView view = levels;
    _backHandler = [this, view] { _onBackEventQuestLevelSelectView(view); };
    if (!levels)
        return;
    addChild(levels);
    levels->updateView({_questInfoViewModel->getEventQuestLevelData()});

    // Passes the weak view on, so that the panel can return to this list or remove it along with
    // itself.
    const auto showDetail = [this, view] {
        QuestBattleContext::Get()->setTransitionFrom(TransitionFrom::EventQuest);
        _showQuestDetail(view);
    };
    levels->onSelectLevel = weakly(this, [this, showDetail](unsigned index) {
        // The list reports a row, not a quest; the view model turns the row's index into the quest
        // id, which must be in the context before the panel opens.
        const unsigned questId = _questInfoViewModel->getEventQuestIdFromListIndex(index);
        QuestBattleContext::Get()->setQuestInfo(QuestBattleParam::EventQuest, questId);
        showDetail();
    });
    if (withDetail)
        showDetail();
}

void QuestMapViewController::_onBackEventQuestLevelSelectView(const WeakView& view)
{
    _showEventQuestListView();
    _remove(view);
}

// This view and the solo deck work on the same _helperViewModel, so helpers picked here are there
// when back builds the deck anew.
void QuestMapViewController::_showSoloHelperSelectView()
{
    _beginContent(SoloHelperSelect);
    auto* helpers = QuestSoloHelperSelectView::create(_helperViewModel);
    _backHandler = [this, view = WeakView(helpers)] {
        _remove(view);
        _showSoloDeckSelectView();
    };
    if (!helpers)
        return;
    _contentNode->addChild(helpers);
    helpers->updateView();
    // Deciding is the same as going back: the selection already lives in the shared view model, so
    // nothing has to be handed over.
    helpers->onPressDecide = weakly(this, &Self::onBack);
    helpers->onPressBest = [helpers, viewModel = _helperViewModel] {
        viewModel->changeSelectedHelpersToBest();
        helpers->updateView();
    };
}

void QuestMapViewController::_showSoloDeckSelectView()
{
    AvatarLargeThumbnailTextureCache::getInstance()->clear();
    _beginContent(SoloDeckSelect);
    auto* deck = View::QuestSoloDeckSelectView::create(_helperViewModel);
    const WeakView view = deck;
    _backHandler = [this, view] { _onBackSoloDeckSelectView(view); };
    if (!deck)
        return;
    _contentNode->addChild(deck);
    // Shows the deck at once with whatever the view model holds; if helpers still have to be
    // fetched, updateView runs again when they arrive.
    deck->updateView();

    // The view model outlives this view, so coming back from the helper list doesn't fetch again.
    if (!_helperViewModel->isAreadyFetched()) {
        const QuestBattleParam& quest = QuestBattleContext::Get()->getQuestBattleParam();
        // The error is shown in either case; only the step back depends on the deck still being on
        // stage.
        const auto onFailure = weakly(this, [this, view] {
            _showConnectionError();
            // The player may have moved on, and "back" would then close some other content.
            if (view && view->getParent())
                onBack();
        });
        _helperViewModel->fetchHelpers(quest.questId, quest.questType,
                                       weakly(deck, &View::QuestSoloDeckSelectView::updateView), onFailure, {});
    }

    // The room argument is bound as an empty string here, while onCreateRoom of the multi deck
    // leaves it for the view to give.
    deck->onPressOk = weakly(this, &Self::_hostQuest, view, false, std::string());
    deck->onPressHelper = weakly(this, [this, view] {
        _remove(view);
        _showSoloHelperSelectView();
    });
    deck->onPressOmakase = [deck, viewModel = _helperViewModel] {
        viewModel->changeSelectedHelpersToBest();
        deck->updateView();
    };
    deck->onPressEquipChange = weakly(this, [this, deck] { _changeEquipment(deck->getAvatarView(), SoloDeckSelect); });
    deck->onPressBack = weakly(this, &Self::onBack);
}

// Finds the room for callers that have none to pass. A guest, whose party type is Join, gets the
// context's roomId; other party types get an empty string, so a room id left in the context
// doesn't reach a host's deck.
void QuestMapViewController::_showMultiDeckSelectView()
{
    const auto context = QuestBattleContext::Get();
    const bool joins = context->getQuestPartyType() == QuestPartyType::Join;
    _showMultiDeckSelectView(joins ? context->getQuestBattleParam().roomId : "");
}

void QuestMapViewController::_showMultiDeckSelectView(const std::string& roomId)
{
    // Read once and kept by value in the back handler, so a later change in the context doesn't
    // alter where this deck returns to.
    const ViewType cameFrom = QuestBattleContext::Get()->getQuestMultiCameFrom();
    _beginContent(MultiDeckSelect);
    auto* deck = View::QuestMultiDeckSelectView::create(roomId);
    const WeakView view = deck;
    _backHandler = [this, view, cameFrom] { _onBackMultiDeckSelectView(view, cameFrom); };
    if (!deck)
        return;
    deck->updateView();
    _contentNode->addChild(deck);
    // Comes after the deck is added, so that the tips lie above it.
    _showMultiDeckTips();

    deck->onCreateRoom = weakly(this, &Self::_hostQuest, view, true);
    deck->onJoinRoom = weakly(this, &Self::_joinQuest, view, roomId);
    deck->onPressEquipChange = weakly(this, [this, deck] { _changeEquipment(deck->getAvatarView(), MultiDeckSelect); });
    deck->onPressBack = weakly(this, &Self::onBack);
}

void QuestMapViewController::_showMultiDeckTips()
{
    TutorialAchievementManager* steps = TutorialAchievementManager::getInstance();
    if (steps->isAchieved_untrusted(TutorialAchivementId::MultiDeckTips))
        return;
    // The tips sit in a holder so that onEnd, which has to exist before they are made, has a node
    // to remove. The step is achieved only when they end, so tips that are left early or can't be
    // made come up again next time.
    Node* holder = Node::create();
    const auto onEnd = weakly(holder, [=] {
        holder->removeFromParent();
        steps->achieve(TutorialAchivementId::MultiDeckTips);
    });
    if (Node* tips = Routes::tips(View::TutorialModalViewGroup::QuestMulti, onEnd)) {
        holder->addChild(tips);
        _contentNode->addChild(holder);
    }
}

void QuestMapViewController::_showRoomSelectViewHelper(ViewType type)
{
    const auto context = QuestBattleContext::Get();
    // The deck that follows a chosen room reads this to know which of the two room lists to go
    // back to.
    context->setQuestMultiCameFrom(type);
    _beginContent(type);

    using Rooms = QuestRoomSelectSceneType;
    const bool ofFriends = type == FriendRoomSelect;
    // Friends' rooms are asked for with the context's quest; the list of all rooms gets no quest
    // id.
    const std::optional<unsigned> questId =
        ofFriends ? std::optional<unsigned>(context->getQuestBattleParam().questId) : std::nullopt;
    auto* list = engine::makeWithInit<QuestRoomSelectScene>(ofFriends ? Rooms::FriendRooms : Rooms::AllRooms, questId);
    const WeakView view = list;
    _backHandler = [this, view] { _onBackRoomSelectView(view); };
    if (!list)
        return;
    list->initInputNumberView(_contentNode);
    addChild(list);
    _roomSelectScene = list;
    list->onRoomSelected = weakly(this, [this, view](const Model::Dto::QuestRoomDto& room) {
        // The room's values are copied and used before the list is removed, so nothing reads
        // `room` after its list may be gone.
        _chooseRoom({.questId = int(room.quest_id), .questType = int(room.quest_type), .roomId = room.id});
        _remove(view);
    });
}

// Does for a guest what the quest lists and the detail panel do for a host: puts the quest into
// the view model and the context, then opens the multi deck. Everything is written before that
// last call, which reads the context.
void QuestMapViewController::_chooseRoom(const QuestBattleParam& room)
{
    const auto context = QuestBattleContext::Get();
    _questInfoViewModel->setQuestId(room.questType, room.questId);
    if (room.questType == QuestBattleParam::EventQuest) {
        // A room names only its quest, so the event is looked up from the quest id and stored
        // before the level data is asked for.
        context->setEventInfo({int(Model::EventQuestsModel::getInstance()->getEventId(room.questId))});
        _questInfoViewModel->getEventQuestLevelData();
    }
    const Model::QuestDetailParam detail = _questInfoViewModel->getQuestDetailParams();
    context->setDetailParam(detail);
    // The result names the quest by this; a guest has seen no detail panel, or one of another quest.
    context->setSubTitle(detail.category);
    context->setPartyRoom(false);
    context->setQuestInfo(room.questType, room.questId);
    context->setRoomId(room.roomId);
    context->setQuestPartyType(QuestPartyType::Join);
    // Passes the room id directly, so this way into the deck doesn't depend on the lookup in the
    // overload without arguments.
    _showMultiDeckSelectView(room.roomId);
}

} // namespace QVN
