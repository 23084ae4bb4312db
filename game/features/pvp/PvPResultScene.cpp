/*
 * Fetches a finished duel's result and shows it, then leads back to the top screen or into a
 * rematch. PvPResultLoadingScene sends the request from its init, keeps the answer in _result and
 * replaces itself with PvPResultScene or, on failure, with PvPTopScene. PvPResultScene picks a
 * layout by outcome, fills the hunters' cards and then follows the room through its own
 * PvPMatchingSceneRoomManager, turning ready flags into rematch marks. The rematch button does no
 * more than set the own ready flag; the fight begins when the room's start event reaches Impl.
 */
#include "game/features/pvp/PvPResultScene.h"

#include "game/base/TimeHelper.h"
#include "game/base/sound/SoundController.h"
#include "game/features/chat/BaseChatLayer.h"
#include "game/features/pvp/PvPMatchingLogic.h"
#include "game/features/pvp/PvPStateMachine.h"
#include "game/features/pvp/PvPTopScene.h"
#include "game/model/GlobalContext.h"
#include "game/model/api/PvPRequests.h"
#include "game/realtime/PhotonManager.h"
#include "game/ui/Routes.h"
#include "game/ui/buttons/ButtonView.h"
#include "platform/engine/text/BitmapText.h"
#include "platform/engine/widgets/Text.h"

#include <cstdlib>

namespace QVN::View {

void PvPHunterResultView::bind()
{
    PvPBaseHunterView::bind();
    _gainedCoin = _part<engine::Text>("gained_coin");
    _rankBefore = _part<engine::BitmapText>("rank_before");
    _rankAfter = _part<engine::BitmapText>("rank_after");
    _rematch = _part("icon_rematch");
    Maybe::setString(_gainedCoin, "");
    Maybe::setString(_rankBefore, "");
    Maybe::setString(_rankAfter, "");
    Maybe::setVisible(_rematch, false);
}

void PvPHunterResultView::setResult(const Model::Dto::PvPHunterResult& result)
{
    // lazyInit must come before the setters: the part pointers are null until bind has run, and
    // bind blanks the texts, so a later bind would wipe the values.
    lazyInit();
    setHunterId(result.hunter);
    Maybe::setString(_gainedCoin, std::to_string(result.add_battle_coin));
    Maybe::setString(_rankBefore, PvP::PvPHelper::rankToString(result.before_rank, "----"));
    Maybe::setString(_rankAfter, PvP::PvPHelper::rankToString(result.after_rank, "----"));
}

void PvPHunterResultView::setRematchRequestState(bool requested)
{
    lazyInit();
    Maybe::setVisible(_rematch, requested);
}

} // namespace QVN::View

namespace QVN::PvP {

using Model::Dto::PvPResultDto;

namespace {
constexpr const char* ResultKey = "PvPResultLoadingScene::init#initResult";
}

bool PvPResultLoadingScene::init(Director* director, IPvPSceneManager* manager)
{
    if (!PvPBaseSubScene::init(director, manager))
        return false;
    _keepAlive = PhotonAutoRunner::getInstance()->use();
    setShowSecondHeader(false);
    setBackGroundId(PvPBackGroundId::Result);
    setFooterVisible(false);
    setFooterAnimated(false);
    // The screen stands a little while however fast the answer, so that the battle does not flicker away.
    _minimumSeconds = 0.4 + 0.2 * (double(lrand48()) / 2147483648.0);
    // lrand48 yields 0 to 2147483647, so the quotient stays below 1 and the minimum lies from 0.4
    // up to just under 0.6. The start is noted before the request goes out, so the request's own
    // time counts towards it.
    _startedAt = Helper::TimeHelper::GetMiliUnixTimestamp();
    initResult(weakly(this, [this](bool ok) {
        beginShortLoading();
        const double waited = Helper::TimeHelper::GetMiliUnixTimestamp() - _startedAt;
        // Only the rest of the minimum is waited: with a minimum of 0.5 and 0.2 already spent, 0.3
        // remains, and with 0.7 spent std::max turns the negative rest into 0. A failure is held
        // back in the same way as a success.
        scheduleOnce(ResultKey, float(std::max(0.0, _minimumSeconds - waited)), weakly(this, [this, ok] {
                         endShortLoading();
                         ok ? gotoPvPResultScene() : gotoPvPTopScene();
                     }));
    }));
    PhotonAutoRunner::getInstance()->autoDisconnect(true);
    return true;
}

// Reports through done whether _result was filled. When the client is in no room there is no
// battle to ask about, so a notice is shown and done gets false without a request.
void PvPResultLoadingScene::initResult(Done done)
{
    PhotonManager* photon = PhotonManager::getInstance();
    if (!photon->joined()) {
        showNotificationDialog("エラー", "サーバーから切断されました。トップ画面に戻ります。", [done] { done(false); });
        return;
    }
    const auto read = weakly(this, [this, done](const PvPResultDto& result) {
        _result = result;
        done(true);
    });
    // Only the screen's own message leads through a notice of its own to the top; the server's dialogs lead there at
    // once.
    const auto failure = std::make_shared<Model::Dto::ErrorCodeDto>();
    // failure is shared by pointer: the send callbacks write the latest error into it, and giveUp,
    // which takes no argument, reads it to choose between leaving at once and showing the notice
    // first.
    const auto giveUp = [this, done, failure] {
        if (failure->processing != Model::Dto::Processing::None)
            return done(false);
        showNotificationDialog("エラー", "トップ画面に戻ります。", [done] { done(false); });
    };
    // The room id is read once, when this lambda is built, so a repeated request still asks about
    // the same battle even if the client has left the room meanwhile.
    const bool sent = sendRequest(
        [read, failure, room = photon->getCurrentlyJoinedRoomId()](const RequestEnd& end) {
            Model::API::PvPResultRequest(room, uint32_t(Model::context().hunterId))
                .send(
                    [end, read, failure](bool ok, PvPResultDto& result, const Model::Dto::ErrorCodeDto& error) {
                        *failure = error;
                        if (end(ok, error))
                            read(result);
                    },
                    [end, failure](const Model::Dto::ErrorCodeDto& notice) {
                        *failure = notice;
                        end(notice);
                    });
        },
        giveUp, RequestLook{.message = "戦闘結果の取得に失敗しました。\n", .retriable = true});
    if (!sent)
        done(false);
}

void PvPResultLoadingScene::gotoPvPResultScene()
{
    // The call comes after a delay, and a screen that is no longer active must not replace
    // whatever runs by then.
    if (!isActive())
        return;
    // PvPResultScene::init fails, for one, when the outcome has no layout; the player is then told
    // and led to the top screen instead of staying on the loading screen.
    if (!createAndReplacePvPSubScene<PvPResultScene>(_result)) {
        showNotificationDialog("エラー", "戦闘結果画面の初期化に失敗しました。トップ画面に戻ります。",
                               [this] { gotoPvPTopScene(); });
    }
}

void PvPResultLoadingScene::gotoPvPTopScene()
{
    createAndReplacePvPSubScene<PvPTopScene>(PvPTopScene::Back());
}

/// Hears the room's start of the rematch.
class PvPResultScene::Impl : public PvPPhotonObserver {
public:
    explicit Impl(PvPResultScene* scene) : _scene(scene) {}
    void onReceiveQuestPvPStart(const Photon::ReceiveStartData&) override { _scene->_startRematch(); }

private:
    PvPResultScene* _scene;
};

// Constructor and destructor are defined here because unique_ptr needs the complete Impl to delete
// it, and the header only declares that class.
PvPResultScene::PvPResultScene() = default;
PvPResultScene::~PvPResultScene() = default;

bool PvPResultScene::init(Director* director, IPvPSceneManager* manager, const PvPResultDto& result)
{
    if (!PvPBaseSubScene::init(director, manager))
        return false;
    _keepAlive = PhotonAutoRunner::getInstance()->use();
    setBackGroundId(PvPBackGroundId::Result);
    setFooterVisible(false);
    // The outcome selects the layout. Any other value leaves file null, which makes init return
    // false before the observer and the room manager are created.
    const char* file = result.defeat_type == PvPResultDto::Decided ? DecidedLayout
                       : result.defeat_type == PvPResultDto::Draw  ? DrawLayout
                                                                   : nullptr;
    engine::Node* container = file ? setLayout(createLayout(file), file, "リザルト") : nullptr;
    if (!container)
        return false;
    // The order counts: _updatePvPResult needs the cards found by _initUI and the room made by
    // _initManager.
    _impl = std::make_unique<Impl>(this);
    _initUI(container);
    _initManager();
    _initChat(container);
    _updatePvPResult(result);
    PhotonAutoRunner::getInstance()->autoDisconnect(true);
    return true;
}

void PvPResultScene::onEnter()
{
    PvPBaseSubScene::onEnter();
    SoundController::getInstance()->PlayBGM(BGMList::Menu, true);
}

void PvPResultScene::_initManager()
{
    _room = PvPMatchingSceneRoomManager::create();
    // init replays the sides already in the room before the signals below are connected, so this
    // screen hears none of them; _updatePvPResult reads them with at instead.
    _room->init();
    _connections.emplace_back(_room->onHunterUpdated.connect(weakly(this, &PvPResultScene::_hunterUpdated)));
    _connections.emplace_back(_room->onHunterLeft.connect(weakly(this, &PvPResultScene::_hunterLeft)));
    _connections.emplace_back(_room->onReceiveMessage.connect(weakly(this, &PvPResultScene::_showMessage)));
}

void PvPResultScene::_initUI(engine::Node* container)
{
    _leave = childOf<View::ButtonView>(container, "button_leave");
    _rematch = childOf<View::ButtonView>(container, "button_rematch");
    if (_leave)
        _leave->pressAction = weakly(this, [this](View::ButtonView*) { gotoPvPTopScene(); });
    if (_rematch)
        _rematch->pressAction = weakly(this, [this](View::ButtonView*) { requestRematch(); });
    // Each layout has the two cards of its outcome.
    const auto card = [container](const char* name) {
        return Maybe::getChildByName<View::PvPHunterResultView>(container, name);
    };
    // Names absent from the loaded layout give null, so after a decided duel _draw1 and _draw2 are
    // null, and the other way round. Whoever gets a card has to test it.
    _winner = card("winner");
    _loser = card("loser");
    _draw1 = card("draw1");
    _draw2 = card("draw2");
}

void PvPResultScene::_initChat(engine::Node* container)
{
    initPvPChat(childOf<View::BaseChatLayer>(container, "chatLayer"));
    initGlobalChatWithOpenButton(childOf<View::ButtonView>(container, "button_chat"));
}

void PvPResultScene::_updatePvPResult(const PvPResultDto& result)
{
    // _defeatType and _winnerId must be set before the loop, because _cardFor reads them.
    _defeatType = result.defeat_type;
    if (_defeatType == PvPResultDto::Decided)
        _winnerId = result.winner_hunter_id;
    for (const Model::Dto::PvPHunterResult* side : {&result.player_1, &result.player_2}) {
        if (View::PvPHunterResultView* view = _cardFor(side->hunter))
            view->setResult(*side);
    }
    // What the room held before the cards were filled.
    for (const PvPMatchingRoomPosition position : {Self, Opponent}) {
        // The own side is always present, at first as a placeholder that is not ready, so only the
        // opponent can be missing here. _opponentLeft then makes a later rematch request end in a
        // notice.
        if (const PvPRoomPlayerInfo* player = _room->at(position))
            _hunterUpdated(position, PvPRoomPlayerInfo(*player));
        else if (position == Opponent)
            _opponentLeft = true;
    }
}

// Finds a card by hunter id. If the winner is 7, then 7 gets _winner and every other id _loser; in
// a draw the own hunter gets _draw1 and anyone else _draw2.
View::PvPHunterResultView* PvPResultScene::_cardFor(unsigned hunterId) const
{
    if (_defeatType == PvPResultDto::Decided)
        return !_winnerId ? nullptr : hunterId == *_winnerId ? _winner : _loser;
    if (_defeatType == PvPResultDto::Draw)
        return hunterId == unsigned(Model::context().hunterId) ? _draw1 : _draw2;
    return nullptr;
}

View::PvPHunterResultView* PvPResultScene::_cardAt(PvPMatchingRoomPosition position) const
{
    if (_defeatType == PvPResultDto::Decided && _winnerId) {
        const bool ownWins = *_winnerId == unsigned(Model::context().hunterId);
        // Equal truth values mean the winner's card. Own hunter won, opponent asked for: false ==
        // true fails, so _loser. Own hunter lost, opponent asked for: false == false holds, so
        // _winner.
        return (position == Self) == ownWins ? _winner : _loser;
    }
    if (_defeatType == PvPResultDto::Draw)
        return position == Self ? _draw1 : _draw2;
    return nullptr;
}

void PvPResultScene::_hunterUpdated(PvPMatchingRoomPosition, const PvPRoomPlayerInfo& player)
{
    if (View::PvPHunterResultView* card = _cardFor(unsigned(player.hunterId)))
        card->setRematchRequestState(player.ready);
}

void PvPResultScene::_hunterLeft(PvPMatchingRoomPosition position)
{
    if (position == Opponent) {
        _opponentLeft = true;
        const PvPRoomPlayerInfo* self = _room->at(Self);
        // A pending request is withdrawn, which raises onHunterUpdated for the own side and so
        // hides the own mark through _hunterUpdated. A player who had not asked gets no notice
        // now, only on pressing the button.
        if (self && self->ready) {
            _room->setSelfReadyState(false);
            showNotificationDialog("再戦失敗", "相手が退出しました。", [this] { _disableRematch(); });
        }
    }
    if (View::PvPHunterResultView* card = _cardAt(position))
        card->setRematchRequestState(false);
}

void PvPResultScene::_showMessage(PvPMatchingRoomPosition position, const Model::Dto::PhotonMessageDto& message,
                                  const PvPRoomPlayerInfo& player)
{
    if (View::PvPHunterResultView* card = _cardFor(unsigned(player.hunterId)))
        card->showChatMessage(message);
    PvPVoiceHelper::play(position, message);
}

void PvPResultScene::_disableRematch()
{
    if (_rematch)
        _rematch->setEnable(false);
}

void PvPResultScene::requestRematch()
{
    if (_opponentLeft) {
        showNotificationDialog("再戦失敗", "相手が既に退出しています。", [this] { _disableRematch(); });
        return;
    }
    // A second press changes nothing, since setSelfReadyState returns early when the flag is
    // already set.
    _room->setSelfReadyState(true);
}

void PvPResultScene::gotoPvPTopScene()
{
    createAndReplacePvPSubScene<PvPTopScene>(PvPTopScene::Back());
}

void PvPResultScene::_startRematch()
{
    // The machine keeps the last battle's parameters: a rematch is fought under the same rules.
    StateMachine::createRoot();
    // The room must outlive this screen now.
    PhotonAutoRunner::getInstance()->autoDisconnect(false);
    // The start event is dispatched only when the parameters could be updated, and the root it is
    // sent to has to be created before.
    if (!PvPMatchingLogic::updateGameParameters())
        return;
    StateMachine::dispatchEventRoot(PvPEventAct::Start);
}

} // namespace QVN::PvP
