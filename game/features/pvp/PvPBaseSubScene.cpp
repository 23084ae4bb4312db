/*
 * Links a duel screen to the menu frame around it: headers, info bar, dialogs, loading indicators,
 * requests and moves to other screens. init stores the director, the manager and the frame;
 * onEnter then puts the screen's wishes on the frame, and onExit takes back its second header and
 * open loadings. The frame is fetched through _menu() and tested before use, so without one these
 * calls do nothing or report failure. Callbacks that run later are mostly wrapped by weakly or
 * whileHere, which tie them to the screen.
 */
#include "game/features/pvp/PvPBaseSubScene.h"

#include "game/features/chat/BaseChatLayer.h"
#include "game/features/pvp/PvPMessaging.h"
#include "game/model/GlobalContext.h"
#include "game/model/caches/PvPHunterDtoCache.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/realtime/PhotonManager.h"
#include "game/ui/Routes.h"
#include "game/ui/binding/ViewHelpers.h"
#include "game/ui/buttons/ButtonView.h"
#include "game/ui/menu/BaseMenuScene.h"
#include "platform/engine/layout/Timeline.h"
#include "platform/engine/scene/Director.h"

namespace QVN::PvP {

using Model::PhotonMessageDtoHelper::createNormalMessage;
using Model::PhotonMessageDtoHelper::createVoiceMessage;

bool PvPBaseSubScene::init(Director* director, IPvPSceneManager* manager)
{
    if (!SubSceneV2::init(director) || !manager)
        return false;
    _director = director;
    _manager = manager;
    _frame.reset(manager->getMenuScene());
    return true;
}

BaseMenuScene* PvPBaseSubScene::_menu() const
{
    return _frame.get();
}

void PvPBaseSubScene::onEnter()
{
    SubSceneV2::onEnter();
    if (!_menu())
        return;
    _manager->showCorvaleNews();
    // Must come before _updateHeaderFooter, which overwrites _secondHeader; a header still up
    // would then no longer be known here and could not be hidden.
    _hideSecondHeader();
    _updateHeaderFooter();
    _manager->replaceBG(_backGround);
}

void PvPBaseSubScene::onExit()
{
    _hideSecondHeader();
    // The frame's indicator outlives the screen: give back what this screen still holds of it.
    BaseMenuScene* menu = _menu();
    // Each kind of loading has its own end call on the frame, hence two counts. Two locking
    // loadings still open mean two end calls here.
    for (; menu && _lockingLoadings > 0; --_lockingLoadings)
        menu->endShortLoading();
    for (; menu && _otherLoadings > 0; --_otherLoadings)
        menu->endShortLoadingWithoutUILock();
    SubSceneV2::onExit();
}

// Passes the stored header and footer wishes to the frame. A second header appears only when the
// main header is visible too. Callers hide the previous one first.
void PvPBaseSubScene::_updateHeaderFooter()
{
    if (!_menu())
        return;
    BaseMenuScene& menu = *_menu();
    _headerVisible ? menu.showHeader(true) : menu.hideHeader(true);
    _footerVisible ? menu.showFooter(_footerAnimated) : menu.hideFooter(_footerAnimated);
    if (!_headerVisible || !_showSecondHeader)
        return;
    // The actions are read when the button is pressed, so one replaced later still takes effect.
    // Whether there is a back action at all is settled now, by the flag passed below.
    const auto back = whileHere([this] { Maybe::call(_backAction); });
    const auto side = whileHere([this] { Maybe::call(_sideAction); });
    _secondHeader = menu.showSecondHeader(
        _title, bool(_backAction), [back](engine::Node*) { back(); }, true, _sideType,
        [side](engine::Node*) { side(); });
}

void PvPBaseSubScene::setSideBlockType(View::Common::SecondHeaderSideBlockType type)
{
    // The new type is stored even with no second header up, so the next one is shown with it. An
    // unchanged type stops here.
    if (type == std::exchange(_sideType, type))
        return;
    if (_secondHeader)
        _secondHeader->setSideBlockType(type);
}

void PvPBaseSubScene::_hideSecondHeader()
{
    // The member is cleared before the frame is called, so repeated calls, as from onExit and a
    // later onEnter, hide a header only once.
    if (auto shown = std::exchange(_secondHeader, nullptr))
        if (BaseMenuScene* menu = _menu())
            menu->hideSecondHeader(shown.get(), true);
}

void PvPBaseSubScene::SetInfoBar(Model::InfoBarPageId page)
{
    // Remembered even without a frame, so that frameEntered can set the page again.
    _infoBarPage = page;
    if (BaseMenuScene* menu = _menu())
        menu->SetInfoBar(page);
}

engine::Node* PvPBaseSubScene::setLayout(engine::Node* layout, std::string file, std::string title)
{
    if (!layout)
        return nullptr;
    addChild(layout);
    setAnimationCsbFileName(std::move(file));
    setTitle(std::move(title));
    return childOf(layout, "container");
}

// For actions that share the frame's one-touch key. The step is passed on as it is, so unlike in
// read, its failure is still reported after the screen has been left. Returns false without a
// frame.
bool PvPBaseSubScene::sendRequest(std::function<void(const RequestEnd& end)> step, Callback onGiveUp, RequestLook look)
{
    BaseMenuScene* menu = _menu();
    return menu &&
           menu->sendRequest(std::move(step), whileHere(std::move(onGiveUp)), BaseScene::OneTouchKey, std::move(look));
}

bool PvPBaseSubScene::read(std::function<void(const RequestEnd& end)> step, Callback onGiveUp, std::string message,
                           bool retriable)
{
    BaseMenuScene* menu = _menu();
    if (!menu)
        return false;
    // Keys of their own, apart from the frame's one-touch key, and new for each screen: a screen opened again while
    // the read of the one before is still under way reads for itself. The count only tells screens apart, so no game
    // needs it back at 0.
    static uint32_t screens = 0;
    // 0 means no key yet. The first screen that reads gets 0x50000001, the next 0x50000002, and
    // each keeps its key for its later reads.
    if (_readKey == 0)
        _readKey = 0x50000000u + ++screens;
    // False once replaceSubScene or popSubScene has set _leaving. pushSubScene does not set it, so
    // a screen that is merely covered still reports its failures.
    const auto here = weakly(this, [this] { return !_leaving; });
    const auto quietOnceGone = [step = std::move(step), here](const RequestEnd& end) {
        // The frame is told of success when the screen is gone, which keeps a late failure quiet,
        // while the step still gets false and won't use the result. A failure with the screen
        // present goes through unchanged, and for a success the answer of end decides.
        step(RequestEnd(
            [end, here](bool ok, const Model::Dto::ErrorCodeDto& result) { return end(ok || !here(), result) && ok; }));
    };
    return menu->sendRequest(quietOnceGone, whileHere(std::move(onGiveUp)), _readKey,
                             RequestLook{.locksTouches = false, .message = std::move(message), .retriable = retriable});
}

bool PvPBaseSubScene::readOwnStanding(std::function<void(const Model::Dto::PvPHunterDto&)> shown, Callback onGiveUp,
                                      unsigned maxAge, std::string message)
{
    return read(
        [shown = weakly(this, std::move(shown)), maxAge](const RequestEnd& end) {
            PvPHunterDtoCache::getInstance()->get(
                static_cast<unsigned>(Model::context().hunterId),
                [end, shown](const Model::Dto::PvPHunterDto& standing) {
                    // The request is ended first, and the standing is shown only if end returns
                    // true.
                    if (end(Model::Dto::ErrorCodeDto()))
                        shown(standing);
                },
                [end](const CacheFailure& failure) {
                    // Only a system event that carries an error passes its details on; other
                    // failures end with an empty error.
                    end(false, failure.isSystemEvent && failure.error ? *failure.error : Model::Dto::ErrorCodeDto());
                },
                maxAge);
        },
        std::move(onGiveUp), std::move(message), true);
}

const Model::Dto::PvPHunterDto* PvPBaseSubScene::lastOwnStanding()
{
    return PvPHunterDtoCache::getInstance()->stored(static_cast<unsigned>(Model::context().hunterId));
}

void PvPBaseSubScene::frameEntered()
{
    // Rebuilds the second header in the same order as onEnter, but leaves the news and the
    // backdrop alone. The info bar is touched only if this screen has chosen a page.
    _hideSecondHeader();
    _updateHeaderFooter();
    if (_infoBarPage)
        if (BaseMenuScene* menu = _menu())
            menu->SetInfoBar(*_infoBarPage);
}

engine::Timeline* PvPBaseSubScene::_play(const std::string& clip, int tag, Completion completion, bool paused)
{
    // A screen whose layout has no such clip comes and goes at once.
    engine::Timeline* probe = _animationLayout.empty() ? nullptr : engine::Timeline::create(_animationLayout);
    // The completion runs here as well, so whoever waits for the animation is not left waiting. A
    // null result for a missing clip means it is already over.
    if (!probe || !probe->hasClip(clip)) {
        completion();
        return nullptr;
    }
    // Stops an earlier run under the same tag. The new timeline gets its tag only afterwards, so
    // it isn't stopped along with the old one.
    stopActionsByTag(tag);
    engine::Timeline* timeline = playClip(this, _animationLayout, clip, std::move(completion));
    if (timeline) {
        timeline->setTag(tag);
        // Holds the screen on the clip's first frame until the clip is played.
        if (paused)
            timeline->gotoFrameAndPause(timeline->getClip(clip).startFrame);
    }
    return timeline;
}

void PvPBaseSubScene::playInAnimationImpl(Completion completion)
{
    if (_delayIn == 0) {
        _play("in", InTag, std::move(completion));
        return;
    }
    // While _delayIn is above 0 the clip is prepared but held. The stored callback keeps a
    // reference to the timeline until endDelayIn plays it.
    const engine::Ref<engine::Timeline> timeline = _play("in", InTag, completion, true);
    if (!timeline)
        return;
    _deferredIn = [timeline] { timeline->play("in"); };
}

void PvPBaseSubScene::forceEndInAnimationImpl()
{
    stopActionsByTag(InTag);
    // Without this, a later endDelayIn would start the clip that was just ended.
    _deferredIn = nullptr;
}

void PvPBaseSubScene::endDelayIn()
{
    // Each call takes off one delay: from 2, the first call leaves 1 and returns, the second
    // reaches 0 and plays. Further calls stop at the zero test. If the count reaches 0 before the
    // in animation is asked for, nothing is stored and playInAnimationImpl plays it directly.
    if (_delayIn == 0 || --_delayIn > 0)
        return;
    if (Callback deferred = std::exchange(_deferredIn, nullptr))
        deferred();
}

bool PvPBaseSubScene::replaceSubScene(PvPBaseSubScene* subScene)
{
    if (!isActive() || !subScene)
        return false;
    // Set before the director acts, so that reads failing during the change are already quiet.
    _leaving = true;
    _director->replaceSubScene(subScene);
    return true;
}

bool PvPBaseSubScene::pushSubScene(PvPBaseSubScene* subScene)
{
    if (!isActive() || !subScene)
        return false;
    _director->pushSubScene(subScene);
    return true;
}

bool PvPBaseSubScene::popSubScene()
{
    if (!isActive())
        return false;
    _leaving = true;
    _director->popSubScene();
    return true;
}

bool PvPBaseSubScene::pushScene(engine::Scene* scene)
{
    // One pushed scene at a time; the flag stays set until popScene clears it.
    if (!isActive() || _pushedScene || !scene)
        return false;
    _pushedScene = true;
    engine::director().pushScene(scene);
    return true;
}

void PvPBaseSubScene::popScene()
{
    // Pops only what this screen has pushed. The flag is cleared first, so a second call does
    // nothing.
    if (!std::exchange(_pushedScene, false))
        return;
    engine::director().popScene();
}

void PvPBaseSubScene::pushHunterStatus(const Model::Dto::HunterLiteDto& hunter)
{
    // The player's own hunter is left out. pushScene tests the other two conditions again, but
    // testing them here avoids building a status scene that would not be shown.
    if (hunter.id == Model::HunterModel::getInstance()->GetHunterId() || !isActive() || _pushedScene)
        return;
    pushScene(Routes::otherStatus(hunter, Routes::StatusCameFrom::List, whileHere([this] { popScene(); })));
}

// An empty callback may be passed, since Maybe::call stands between. The wrapper does not look at
// _leaving.
PvPBaseSubScene::Callback PvPBaseSubScene::whileHere(Callback callback)
{
    return weakly(this, [callback = std::move(callback)] { Maybe::call(callback); });
}

PvPBaseSubScene::CloseFunction PvPBaseSubScene::showDialog(engine::Node* node)
{
    BaseMenuScene* menu = _menu();
    // Without a frame the returned function is a default one, so no dialog was opened.
    return menu ? menu->showDialog(node) : CloseFunction();
}

void PvPBaseSubScene::showNotificationDialog(const std::string& title, const std::string& message, Callback onOk)
{
    if (BaseMenuScene* menu = _menu())
        menu->showMessageDialogOkOnly(title, message, whileHere(std::move(onOk)));
}

void PvPBaseSubScene::showConfirmationDialog(const std::string& title, const std::string& message, Callback onOk,
                                             Callback onCancel)
{
    // The frame takes the cancel callback before the OK callback, the reverse of this method's
    // order.
    if (BaseMenuScene* menu = _menu())
        menu->showMessageDialog(title, message, whileHere(std::move(onCancel)), whileHere(std::move(onOk)));
}

void PvPBaseSubScene::showErrorMessageDialog(const std::shared_ptr<ErrorObject>& error, Callback onClose)
{
    if (BaseMenuScene* menu = _menu())
        menu->showMessageDialog(error, whileHere(std::move(onClose)));
}

void PvPBaseSubScene::beginShortLoading()
{
    // Counted so that onExit can end whatever is still open.
    ++_lockingLoadings;
    if (BaseMenuScene* menu = _menu())
        menu->beginShortLoading();
}

void PvPBaseSubScene::beginShortLoadingWithoutUILock()
{
    ++_otherLoadings;
    if (BaseMenuScene* menu = _menu())
        menu->beginShortLoadingWithoutUILock();
}

void PvPBaseSubScene::endShortLoading()
{
    // An end without an open begin is dropped. After onExit has given the loadings back, a late
    // end therefore can't close one that another screen holds on the frame.
    if (_lockingLoadings > 0) {
        --_lockingLoadings;
        if (BaseMenuScene* menu = _menu())
            menu->endShortLoading();
    }
}

void PvPBaseSubScene::endShortLoadingWithoutUILock()
{
    if (_otherLoadings > 0) {
        --_otherLoadings;
        if (BaseMenuScene* menu = _menu())
            menu->endShortLoadingWithoutUILock();
    }
}

void PvPBaseSubScene::initPvPChat(View::BaseChatLayer* layer)
{
    if (!layer)
        return;
    // Captures nothing of the screen, so it needs no weak wrapper. Typed text and voice phrases
    // both go out through sendVoice.
    layer->onSendCommentCallback = [](View::BaseChatLayer*, const std::string& text) {
        PvPPhotonController::getInstance()->sendVoice(createNormalMessage(text));
    };
    layer->onSendVoiceCallback = weakly(this, [](View::BaseChatLayer*, unsigned phraseId) {
        // A phrase that yields no message is not sent.
        if (const auto message = createVoiceMessage(phraseId, Model::HunterModel::getInstance()->GetHunter()))
            PvPPhotonController::getInstance()->sendVoice(*message);
    });
    // The slot captures a plain this, so the connection is kept in a member and must not outlast
    // the screen.
    _chatRefused =
        PhotonManager::getInstance()->chatRefusedSignal.connect([this](const Model::Dto::ErrorCodeDto& refusal) {
            showNotificationDialog(refusal.message_title, refusal.message_body, {});
        });
}

void PvPBaseSubScene::initGlobalChatWithOpenButton(View::ButtonView* openButton)
{
    if (openButton)
        openButton->pressAction = weakly(this, [this](View::ButtonView*) {
            // The frame is looked up at each press, not when the button is set up.
            if (BaseMenuScene* menu = _menu())
                menu->openChat();
        });
}

} // namespace QVN::PvP
