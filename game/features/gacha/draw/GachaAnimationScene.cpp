/*
 * Runs the show as a chain of steps, in which each play method sets up its pictures and controls
 * and takes the next step as its callback. A motion's end, a tap, a skip or OK moves the chain on,
 * arriving through a player's end callback or the handlers of _detailLayer. The steps share those
 * handlers, so each clears its own before the next begins. Endings settles which way out of a step
 * wins when several come close together. A failed load or a missing motion goes to _showError,
 * whose dialog leads to _end.
 */
#include "game/features/gacha/draw/GachaAnimationScene.h"

#include "game/features/gacha/draw/GachaAnimationDetailLayer.h"
#include "game/features/gacha/draw/GachaDrawStage.h"
#include "game/features/tutorial/talk/TutorialTalkingLayer.h"
#include "game/ui/binding/ViewHelpers.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/scene/Director.h"

namespace QVN {
namespace {

namespace act = engine::act;
using Errors = GachaAnimationSceneErrorObjectFactory;

constexpr auto PlayersFailed = ErrorCategoryCodeId::GachaAnimationA;
constexpr auto MotionMissing = ErrorCategoryCodeId::GachaAnimationB;
constexpr auto DetailMissing = ErrorCategoryCodeId::GachaAnimationC;

constexpr int Endless = 0, Once = 1;
constexpr float WhiteOutSeconds = 0.5f;
constexpr int WhiteOutZ = 100;
/// The talk's white back panel over the theme's picture: a veil through which the picture shows.
constexpr uint8_t WhiteVeilOpacity = 150;

} // namespace

// One object serves one step. The callbacks made from it share a State, so they still agree on
// which was taken first after the Endings object, a local of the step's method, is gone.
class GachaAnimationScene::Endings {
public:
    Endings(GachaAnimationScene* scene, Callback cleanUp) : _scene(scene), _cleanUp(std::move(cleanUp)) {}

    Callback to(Callback next) const { return once(cleanedUp(std::move(next))); }
    /// The step is over as soon as the white-out begins.
    Callback throughWhiteTo(Callback next) const { return throughWhite(cleanedUp(std::move(next)), false); }
    /// As throughWhiteTo, but while another ending's white-out runs, the skip's button still shows and a touch on it
    /// takes that ending's place: the player asked to skip before the step was over.
    Callback skipTo(Callback next) const { return throughWhite(cleanedUp(std::move(next)), true); }

private:
    struct State {
        bool taken = false;
        Callback afterWhite; ///< Set while a white-out runs.
    };

    Callback throughWhite(Callback ending, bool replaces) const
    {
        return weakly(_scene, [scene = _scene, state = _state, ending, replaces] {
            // Suppose a prize's motion ends and its white-out begins: taken is true and afterWhite
            // holds the presentation. A skip during the fade swaps afterWhite for its own ending
            // and returns at the next check, so the one white-out leads to the skip. Once the fade
            // has called its ending, afterWhite is empty and a late skip does nothing.
            if (replaces && state->afterWhite)
                state->afterWhite = ending;
            if (std::exchange(state->taken, true))
                return;
            state->afterWhite = ending;
            scene->playWhiteOutAnimation([state] { std::exchange(state->afterWhite, nullptr)(); });
        });
    }
    Callback cleanedUp(Callback next) const
    {
        // The cleanup comes first because it clears handlers and hides pictures that the next step
        // sets up again; in the other order it would wipe the new step's controls.
        return [cleanUp = _cleanUp, next] {
            cleanUp();
            next();
        };
    }
    Callback once(Callback ending) const
    {
        return weakly(_scene, [state = _state, ending] {
            if (!std::exchange(state->taken, true))
                ending();
        });
    }

    GachaAnimationScene* _scene;
    Callback _cleanUp;
    std::shared_ptr<State> _state = std::make_shared<State>();
};

engine::Scene* GachaAnimationScene::createScene(const GachaParam& param, const EndCallback& onEnd)
{
    return sceneHolding(engine::makeWithInit<GachaAnimationScene>(param, onEnd));
}

bool GachaAnimationScene::init(const GachaParam& param, const EndCallback& onEnd)
{
    if (!BaseScene::init())
        return false;
    // The callback, the stage and the layer are in place before loading starts, since loads that
    // all end at once call _start before loadAllResource returns.
    _onEnd = onEnd;
    _stage = std::make_shared<GachaDrawStage>(param);
    _detailLayer = View::GachaAnimationDetailLayer::create();
    if (_detailLayer) {
        _detailLayer->hideDetail();
        getMainLayer()->addChild(_detailLayer);
    }
    startShortLoading();
    engine::renderer().warmUp(engine::readPassKinds(PassKindsFile));
    _stage->loadAllResource(weakly(this, &GachaAnimationScene::_start), weakly(this, &GachaAnimationScene::_showError));
    return true;
}

void GachaAnimationScene::_start()
{
    stopShortLoading();
    // A missing layer is reported here like a failed player. The steps use _detailLayer without a
    // check because they run only after this test has passed.
    if (_detailLayer && _stage->init_ssplayer(_detailLayer->getBgContainer(), _detailLayer->getMainContainer()))
        playAllAnimation([this] { _end(); });
    else
        _showError(Errors::create(PlayersFailed));
}

void GachaAnimationScene::_showError(const std::shared_ptr<ErrorObject>& error)
{
    // The flag stays set, so a second failure adds neither another dialog nor another way to _end.
    if (std::exchange(_failed, true))
        return;
    stopShortLoading();
    showMessageDialog(error, weakly(this, [this] {
                          scheduleOnce("GachaAnimationScene::init::onFailure", 0.1f, [this] { _end(); });
                      }));
}

void GachaAnimationScene::playAllAnimation(Callback onEnd)
{
    playWaitAnimation([this, onEnd] {
        playPopBallAnimation([this, onEnd] {
            playZozazuAnimation([this, onEnd] { playPopItemAnimation([this, onEnd] { playResultAnimation(onEnd); }); });
        });
    });
}

void GachaAnimationScene::playWaitAnimation(Callback onEnd)
{
    _showMachine();
    // The motion loops, so a tap is the one way onward. If the motion is missing, no tap handler
    // is set and the error's dialog takes over.
    if (!_play(_stage->getMainPlayer(), "gacha_wait/anime", Endless))
        return;
    _detailLayer->onTap = weakly(this, [this, onEnd] {
        _hideMachine();
        onEnd();
    });
}

void GachaAnimationScene::playPopBallAnimation(Callback onEnd)
{
    _showMachine();
    // The motion's own end and the skip share this ending, which runs once. If the motion finishes
    // during the half-second fade after a skip, the next step starts right then and the fade's
    // later call does nothing.
    const Callback end = Endings(this, [this] { _hideMachine(); }).to(std::move(onEnd));
    _detailLayer->onSkip = weakly(this, [this, end] {
        // With the handler left in place, a second touch during the fade would lay another white
        // sheet over the first.
        _detailLayer->onSkip = nullptr;
        playWhiteOutAnimation(end);
    });
    _detailLayer->showSkipButtonScreenWrapped();
    _play(_stage->getMainPlayer(), _stage->getDraw().getPopBallAnimationName(), Once, end);
}

void GachaAnimationScene::playZozazuAnimation(Callback onEnd)
{
    _talkingLayer = _stage->getDraw().needPlayingZozazuAnimation() ? View::TutorialTalkingLayer::create() : nullptr;
    if (!_talkingLayer)
        return onEnd();
    _talkingLayer->scheduleUpdate();
    addChild(_talkingLayer);
    // Her stage is the theme's picture under the talk's white, as the machine and the prizes have theirs, rather than
    // white alone.
    _stage->setEnableThemeBackdrop(true);
    if (engine::Node* veil = childOf(_talkingLayer, "Panel_Back"))
        veil->setOpacity(WhiteVeilOpacity);
    playZozazuAnimationFromIndex(0, std::move(onEnd));
}

void GachaAnimationScene::playZozazuAnimationFromIndex(unsigned line, Callback onEnd)
{
    if (line >= _stage->getDraw().getZozazuScriptLength()) {
        // The Ref keeps the layer alive past removeFromParent, since this call can come from the
        // layer's own onNext handler.
        const engine::Ref<Node> leaving = std::exchange(_talkingLayer, nullptr);
        leaving->removeFromParent();
        _stage->setEnableThemeBackdrop(false);
        return onEnd();
    }
    _talkingLayer->setOnNext(weakly(this, &GachaAnimationScene::playZozazuAnimationFromIndex, line + 1, onEnd));
    _talkingLayer->updateView(_stage->getDraw().getZozazuScript(line));
}

void GachaAnimationScene::playPopItemAnimation(Callback onEnd)
{
    // Every prize waits, as a closed ball, on the first frame of its pop.
    const std::vector<ss::Player*>& players = _stage->getResultPlayers();
    for (unsigned index = 0; index < players.size(); ++index) {
        if (!_play(*players[index], _stage->getDraw().getPopItemAnimationName(index), Once))
            return;
        players[index]->stop();
    }
    playPopItemAnimationFromIndex(0, std::move(onEnd));
}

void GachaAnimationScene::playPopItemAnimationFromIndex(unsigned index, Callback onEnd)
{
    const GachaParamHelper& draw = _stage->getDraw();
    // With two prizes, index 0 opens, its ending leads to 1, and then 2 equals getItemNum and
    // onEnd runs. A skip goes straight to onEnd, past the prizes still closed.
    if (index >= draw.getItemNum())
        return onEnd();

    _showGrid(true);
    const Endings endings(this, [this] {
        _clearControls();
        _showGrid(false);
    });
    _detailLayer->onSkip = weakly(this, endings.skipTo(onEnd));
    _detailLayer->showSkipButtonScreenWrapped();
    const Callback next = [this, index, onEnd] { playPopItemAnimationFromIndex(index + 1, onEnd); };
    // A prize with a presentation leaves through white into playItemDetailAnimation, which gets
    // next for its tap and onEnd for its skip. The others go on to the next index at once, with no
    // white.
    _play(*_stage->getResultPlayers()[index], draw.getPopItemAnimationName(index), Once,
          draw.needPlayingDetailAnimation(index)
              ? endings.throughWhiteTo([this, index, next, onEnd] { playItemDetailAnimation(index, next, onEnd); })
              : endings.to(next));
}

void GachaAnimationScene::playItemDetailAnimation(unsigned index, Callback onNext, Callback onEnd)
{
    const Endings endings(this, [this, index] {
        _detailLayer->hideDetail();
        // Taken out here because _hideMachine does not touch the detail picture.
        _stage->setEnableItemDetailTexture(index, false);
        _hideMachine();
        _stage->getMainPlayer().releaseAnime();
    });
    _detailLayer->onSkip = weakly(this, endings.skipTo(std::move(onEnd)));
    // The plain button is used because the screen-wide one would take the tap that moves on to the
    // next prize.
    _detailLayer->showSkipButton();
    _showMachine();
    _stage->setEnableItemDetailTexture(index, true);

    const Callback next = endings.throughWhiteTo(std::move(onNext));
    const auto awaitTap = weakly(this, [this, next] {
        _detailLayer->onTap = weakly(this, [this, next] {
            _detailLayer->onTap = nullptr;
            SoundController::ButtonSE();
            next();
        });
    });
    const auto showPanel = [=, this](const View::GachaAnimationDetailLayerParam& param) {
        _detailLayer->updateView(param);
        _detailLayer->showDetail(_stage->getDraw().isNewItem(index), awaitTap);
    };
    // The chain is motion, panel data, panel, tap: each part starts from the callback of the one
    // before, and a failure to get the data goes to the error's dialog instead of the panel.
    _play(_stage->getMainPlayer(), _stage->getDraw().getDetailAnimationName(index), Once, [=, this] {
        _stage->getDraw().createDetailViewParam(index, showPanel,
                                                [this] { _showError(Errors::create(DetailMissing)); });
    });
}

void GachaAnimationScene::playResultAnimation(Callback onEnd)
{
    _showGrid(true);
    const std::vector<ss::Player*>& players = _stage->getResultPlayers();
    for (unsigned index = 0; index < players.size(); ++index) {
        // A missing motion returns before the OK button is shown, and the error's dialog ends the
        // show instead.
        if (!_play(*players[index], _stage->getDraw().getResultItemAnimationName(index), Endless))
            return;
    }
    _detailLayer->showOkButton();
    _detailLayer->onOk = weakly(this, [this, onEnd] {
        _detailLayer->onOk = nullptr;
        _detailLayer->hideOkButton();
        _showGrid(false);
        onEnd();
    });
}

void GachaAnimationScene::playWhiteOutAnimation(Callback onWhite)
{
    // An image-less sprite draws white, but only over a rectangle of its texture.
    engine::Sprite* white = engine::Sprite::create();
    white->setTextureRect({{0, 0}, engine::director().getWinSize()});
    white->setAnchorPoint({0, 0});
    white->setOpacity(0);
    getMainLayer()->addChild(white, WhiteOutZ);
    // onWhite is called when the sheet is fully opaque, so the cleanup of the old step and the
    // setup of the new one happen behind it, and the sheet removes itself just after. Its z-order
    // puts it over the detail layer, which is added without one.
    white->runAction(act::sequence({act::fadeIn(WhiteOutSeconds), act::call(std::move(onWhite)), act::removeSelf()}));
}

bool GachaAnimationScene::_play(ss::Player& player, const std::string& motion, int loops, Callback onEnd)
{
    // Set on every play and before the motion starts, so a player reused by a later step does not
    // call an earlier step's ending. An empty onEnd is allowed.
    player.setPlayEndCallback(weakly(this, [onEnd] { Maybe::call(onEnd); }));
    if (player.playIfAble(motion, loops))
        return true;
    _showError(Errors::create(MotionMissing));
    return false;
}

void GachaAnimationScene::_showMachine()
{
    _stage->setEnableTexturesOnGachaAnimation(true);
    _stage->getMainPlayer().setVisible(true);
}

void GachaAnimationScene::_hideMachine()
{
    // The controls go with the machine, so a new step has to set its handlers after this call.
    _clearControls();
    _stage->setEnableTexturesOnGachaAnimation(false);
    _stage->getMainPlayer().stop();
    _stage->getMainPlayer().setVisible(false);
}

void GachaAnimationScene::_showGrid(bool shown)
{
    _stage->setEnableTexturesOnResultAnimation(shown);
    for (ss::Player* player : _stage->getResultPlayers())
        player->setVisible(shown);
}

void GachaAnimationScene::_clearControls()
{
    _detailLayer->hideSkipButton();
    _detailLayer->onSkip = _detailLayer->onTap = nullptr;
}

} // namespace QVN
