#include "game/features/pvp/PvPScene.h"

#include "game/base/sound/SoundController.h"
#include "game/ui/backgrounds/Backgrounds.h"

namespace QVN::PvP {

bool PvPLayer::init()
{
    _director = PvPBaseSubScene::Director::create();
    if (!BaseMenuScene::init(nullptr) || !_director)
        return false;
    showHeader(false);
    showFooter(false);
    addBGLayer(View::Common::BgCommonBasicLayer::createFromWidgetReader());
    // The screens place themselves on the whole window, under the frame's bars.
    addBGLayer(_director);
    SoundController::getInstance()->PlayBGM(BGMList::Menu, true);
    return true;
}

void PvPLayer::startScene(PvPBaseSubScene* subScene)
{
    if (subScene)
        _director->pushSubScene(subScene);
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

} // namespace QVN::PvP
