/*
 * Builds the equipment menu around one avatar and replaces the scene when an entry is chosen. The
 * avatar handed in is shown as it is; without one, a figure is dressed from the stored hunter. The
 * way to the equip screen carries the avatar along and brings it back, while the other routes
 * return to a menu that starts without one. The menu's own back function is copied into each new
 * menu, so it survives every round trip.
 */
#include "game/features/equipment/EquipMenuScene.h"

#include "game/features/equipment/EquipScene.h"
#include "game/features/equipment/EquipViews.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/model/tutorial/TutorialAchievementManager.h"
#include "game/ui/backgrounds/Backgrounds.h"
#include "game/ui/download/TutorialModalViewType.h"
#include "platform/engine/scene/Director.h"

namespace QVN {

bool EquipMenuScene::init(View::AvatarView* avatar, const Back& back)
{
    if (!BaseMenuScene::init(nullptr))
        return false;
    _back = back;
    setTitle("装備", callbackWrapper(back));
    addBGLayer(View::BGEquip::create());

    View::EquipMenuLayer* layer = View::EquipMenuLayer::create();
    if (!layer)
        return false;
    if (avatar) {
        layer->updateAvatarView(avatar);
    } else {
        const Model::Dto::HunterDto& hunter = Model::HunterModel::getInstance()->GetHunter();
        View::AvatarViewParam param;
        param.updateWeaponParam(hunter.weapon_type);
        param.updateTextureParam(static_cast<unsigned>(hunter.gender), hunter.appearance, hunter.hunter_equips);
        layer->updateAvatarView(param);
    }
    // weakly ties these callbacks to the scene, which the layer's buttons must not call once it is
    // gone.
    layer->onEquipChange = weakly(this, &EquipMenuScene::_openEquip);
    layer->onEquipReinforce = weakly(this, [this] { _openElsewhere(Routes::equipStrengthen); });
    layer->onEquipEvolve = weakly(this, [this] { _openElsewhere(Routes::equipEvolution); });
    layer->onEquipRepair = weakly(this, [this] { _openElsewhere(Routes::equipRepair); });
    layer->onEquipList = weakly(this, [this] { _openElsewhere(Routes::equipList); });
    layer->onMaterialList = weakly(this, [this] { _openElsewhere(Routes::materialList); });
    initContentLayer(layer);
    _layer = layer;
    return true;
}

void EquipMenuScene::onEnter()
{
    MenuScreen::onEnter();
    _showTips();
}

void EquipMenuScene::_showTips()
{
    // The test runs on each entry, so the tips return until their callback has recorded the
    // achievement.
    if (TutorialAchievementManager::getInstance()->isAchieved_untrusted(TutorialAchivementId::EquipMenuTips))
        return;
    // The callback is made before the node that it removes exists. The shared pointer gives it a
    // place to find that node later; it stays null when the route makes none.
    auto tips = std::make_shared<engine::Node*>(nullptr);
    *tips = Routes::tips(View::TutorialModalViewGroup::Equip, weakly(this, [tips] {
                             if (*tips)
                                 (*tips)->removeFromParent(true);
                             TutorialAchievementManager::getInstance()->achieve(TutorialAchivementId::EquipMenuTips);
                         }));
    if (*tips)
        addChild(*tips);
}

View::AvatarView* EquipMenuScene::takeAvatarView()
{
    return _layer ? _layer->takeAvatarView() : nullptr;
}

void EquipMenuScene::_openEquip()
{
    // The way back outlives this scene, so it holds a copy of the back function and does not
    // capture this.
    const Back menuBack = _back;
    const auto back = [menuBack](EquipScene* equip) {
        View::AvatarView* avatar = equip->takeAvatarView();
        equip->createSubSceneAndReplace<EquipMenuScene>(avatar, menuBack);
    };
    // The empty hunter makes the equip screen read the stored one. The avatar leaves this menu's
    // layer as the argument is formed, just before the scene is replaced.
    createSubSceneAndReplace<EquipScene>(takeAvatarView(), std::optional<Model::Dto::HunterDto>(),
                                         EquipScene::Back(back));
}

void EquipMenuScene::_openElsewhere(const Routes::ToScene<Routes::Back>& route)
{
    const Back menuBack = _back;
    // A route that yields no scene leaves the menu standing.
    if (engine::Scene* scene = route([menuBack] { engine::director().replaceScene(createScene(nullptr, menuBack)); }))
        engine::director().replaceScene(scene);
}

} // namespace QVN
