/*
 * Passes a page id on to the last child of the running scene, provided that child is a
 * `BaseMenuScene`.
 */
#include "game/ui/menu/InfoBarHelper.h"

#include "game/ui/menu/BaseMenuScene.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Scene.h"

namespace QVN::Helper {

void InfoBarHelper::SetInfoBar(Model::InfoBarPageId page)
{
    const engine::Scene* scene = engine::director().getRunningScene();
    // Tested first, because `back()` is undefined on an empty list.
    if (!scene || scene->getChildren().empty())
        return;
    if (auto* menu = dynamic_cast<BaseMenuScene*>(scene->getChildren().back()))
        menu->SetInfoBar(page);
}

} // namespace QVN::Helper
