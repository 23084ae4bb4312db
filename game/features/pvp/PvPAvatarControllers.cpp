/*
 * Instantiates the controller templates for the two real avatars and supplies the makers that
 * build them from a battle scene. A maker gathers the scene's layers into a stage and passes it,
 * with the hunter's data, to the controller's create, whose null goes back to the caller
 * unchanged.
 */
#include "game/features/pvp/PvPAvatarControllers.h"
#include "game/features/pvp/PvPAvatar.h"
#include "game/features/pvp/PvPBattleScene.h"

namespace QVN::PvP {

template class PvPAvatarController<PvPPlayerAvatar>;
template class PvPAvatarController<PvPEnemyAvatar>;
template class PvPPlayerAvatarControllerOf<PvPPlayerAvatar>;
template class PvPEnemyAvatarControllerOf<PvPEnemyAvatar>;

namespace {

PvPAvatarStage stageOf(PvPBattleScene& scene)
{
    return {.avatarLayer = scene.getLayer(PvPBattleScene::AvatarLayer),
            .effectLayer = scene.getLayer(PvPBattleScene::EffectLayer),
            .frontPartsLayer = scene.getLayer(PvPBattleScene::FrontPartsLayer),
            .numberLayer = scene.getLayer(PvPBattleScene::NumberLayer),
            .uiLayer = scene.getUILayer(),
            .backLayer = scene.getBackLayer()};
}

} // namespace

// Null when the avatar cannot be built, which the game manager takes for a failed loading.

PvPAvatarFactory::Make& PvPAvatarFactory::player()
{
    // Built on the first call and returned by reference, so an assignment through it replaces the
    // maker for later calls.
    static Make make = [](PvPBattleScene& scene, const PvPAvatarData& data) -> std::shared_ptr<PvPHunterControl> {
        return PvPPlayerAvatarController::create(stageOf(scene), data);
    };
    return make;
}

PvPAvatarFactory::Make& PvPAvatarFactory::enemy()
{
    static Make make = [](PvPBattleScene& scene, const PvPAvatarData& data) -> std::shared_ptr<PvPHunterControl> {
        return PvPEnemyAvatarController::create(stageOf(scene), data);
    };
    return make;
}

} // namespace QVN::PvP
