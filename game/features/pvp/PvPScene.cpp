/*
 * Hosts the duel screens inside one engine scene. PvPScene creates a single PvPLayer, and the
 * layer holds two directors, one for the backgrounds and one for the screens lying over them. The
 * start methods build a screen and hand it through startSceneImpl to the layer, which pushes it.
 */
#include "game/features/pvp/PvPScene.h"

#include "game/base/sound/SoundController.h"
#include "game/features/pvp/PvPResultScene.h"
#include "game/features/pvp/PvPTopScene.h"

namespace QVN::PvP {

bool PvPLayer::init()
{
    _director = PvPBaseSubScene::Director::create();
    _backGrounds = PvPBackGround::Director::create();
    if (!BaseMenuScene::init(nullptr) || !_director || !_backGrounds)
        return false;
    showHeader(false);
    showFooter(false);
    addBGLayer(_backGrounds);
    // The screens place themselves on the whole window, under the frame's bars.
    addBGLayer(_director);
    SoundController::getInstance()->PlayBGM(BGMList::Menu, true);
    return true;
}

void PvPLayer::onEnter()
{
    BaseMenuScene::onEnter();
    // Only a screen that already runs is told. _director needs no test here, as init fails without
    // it.
    if (PvPBaseSubScene* running = _director->getRunningSubScene(); running && running->isRunning())
        running->frameEntered();
}

void PvPLayer::startScene(PvPBaseSubScene* subScene)
{
    if (subScene)
        _director->pushSubScene(subScene);
}

void PvPLayer::replaceBG(PvPBackGroundId id)
{
    const PvPBackGround* running = _backGrounds->getRunningSubScene();
    // Asking for the background already shown keeps it as it is. If the new one cannot be made,
    // the old one stays too; the first call finds nothing to replace and pushes.
    if (running && running->getId() == id)
        return;
    PvPBackGround* next = CreateSubSceneHelperV2<PvPBackGround>::createSubScene(_backGrounds, id);
    if (!next)
        return;
    running ? _backGrounds->replaceSubScene(next) : _backGrounds->pushSubScene(next);
}

std::string PvPLayer::getSceneName() const
{
    const PvPBaseSubScene* running = _director ? _director->getRunningSubScene() : nullptr;
    return running ? running->getSceneName() : "NoRunningScene";
}

PvPScene* PvPScene::create()
{
    return engine::makeWithInit<PvPScene>();
}

PvPScene* PvPScene::createWithTopScene()
{
    PvPScene* scene = create();
    if (scene)
        scene->startTopScene({});
    return scene;
}

PvPScene* PvPScene::createWithResultScene()
{
    PvPScene* scene = create();
    if (scene)
        scene->startResultScene();
    return scene;
}

bool PvPScene::init()
{
    if (!Scene::init())
        return false;
    _layer = engine::makeWithInit<PvPLayer>();
    if (!_layer)
        return false;
    addChild(_layer);
    return true;
}

std::string PvPScene::getSceneIdentifier(PvPSceneId id)
{
    switch (id) {
    case PvPSceneId::Top: return "PvPTopScene";
    case PvPSceneId::Ranking: return "PvPRankingScene";
    case PvPSceneId::Log: return "PvPLogScene";
    case PvPSceneId::Shop: return "PvPShopScene";
    case PvPSceneId::Matching: return "PvPMatchingScene";
    case PvPSceneId::Result: return "PvPResultScene";
    }
    return "UnknownScene";
}

void PvPScene::startSceneImpl(PvPBaseSubScene* subScene)
{
    if (_layer)
        _layer->startScene(subScene);
}

void PvPScene::startTopScene(std::function<void(PvPScene*)> back)
{
    // An empty callback leaves topBack empty. Wrapped, it would look set to the top screen and
    // throw std::bad_function_call when called. The wrapper also swaps the argument: the callback
    // gets this scene, not the top screen.
    PvPTopScene::Back topBack;
    if (back)
        topBack = weakly(this, [this, back](PvPTopScene*) { back(this); });
    startSceneImpl(
        CreateSubSceneHelperV2<PvPTopScene>::createSubScene(getPvPDirector(), getPvPSceneManager(), topBack));
}

// Begins with the loading screen, since the result has to be fetched before PvPResultScene can be
// initialised with it.
void PvPScene::startResultScene()
{
    startSceneImpl(
        CreateSubSceneHelperV2<PvPResultLoadingScene>::createSubScene(getPvPDirector(), getPvPSceneManager()));
}

} // namespace QVN::PvP
