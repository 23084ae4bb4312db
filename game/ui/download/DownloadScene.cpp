/*
 * Puts a single download layer on the stage, starts the menu music on entering, and holds the
 * display awake from onEnter to onExit.
 */
#include "game/ui/download/DownloadScene.h"

#include "game/base/sound/SoundController.h"
#include "game/ui/download/DownloadLayer.h"
#include "platform/engine/render/Window.h"
#include "platform/engine/scene/Director.h"

namespace QVN {

bool DownloadScene::init()
{
    if (!BaseScene::init())
        return false;
    addChild(DownloadLayer::createDownloadLayer());
    return true;
}

void DownloadScene::onEnter()
{
    BaseScene::onEnter();
    SoundController::getInstance()->PlayBGM(BGMList::Menu, true);
    engine::director().getWindow()->setKeepScreenOn(true);
}

void DownloadScene::onExit()
{
    BaseScene::onExit();
    // The setting belongs to the window, so it would outlast this scene if left on.
    engine::director().getWindow()->setKeepScreenOn(false);
}

} // namespace QVN
