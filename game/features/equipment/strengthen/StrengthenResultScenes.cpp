/*
 * Sets up two scenes around their layers: the confirmation, over a black-out, and the result. Both
 * pass the layer's callbacks on to functions given to init, so the caller decides what comes next.
 * The result scene first asks for the hunter, whose gender resultParam needs, and shows the short
 * loading until the answer comes.
 */
#include "game/features/equipment/strengthen/StrengthenResultScenes.h"

#include "game/base/sound/SoundController.h"
#include "game/features/equipment/strengthen/StrengthenPreview.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/ui/backgrounds/Backgrounds.h"
#include "game/ui/scenes/DialogScenes.h"
#include "platform/engine/scene/Director.h"

namespace QVN {

bool StrengthenConfirmDialogScene::init(bool rare, bool inSet, const Action& ok, const Action& cancel)
{
    if (!BaseScene::init())
        return false;
    addBlackOut(getMainLayer());
    auto* layer = View::StrengthenConfirmDialogLayer::create();
    if (!layer)
        return true;
    layer->updateView({rare, inSet});
    // The lambda keeps its own copy of ok, since the reference given to init may be gone by the
    // time of the tap.
    layer->okCallback = weakly(this, [this, ok](View::StrengthenConfirmDialogLayer*) {
        SoundController::ButtonSE();
        Maybe::call(ok, this);
    });
    layer->cancelCallback = weakly(this, [this, cancel](View::StrengthenConfirmDialogLayer*) {
        SoundController::ButtonNegativeSE();
        Maybe::call(cancel, this);
    });
    getMainLayer()->addChild(layer, 0);
    return true;
}

bool EquipStrengthenResultScene::init(Model::UpgradeSuccessType successType, const Model::Dto::HunterEquipDto& before,
                                      const Model::Dto::HunterEquipDto& after, const Close& close)
{
    if (!BaseMenuScene::init(nullptr))
        return false;
    addBGLayer(View::Common::BgCommonBasicLayer::createFromWidgetReader());
    beginShortLoading();
    // before and after are captured by value, because the callback may run after init has
    // returned.
    Model::HunterModel::getInstance()->GetHunter(
        weakly(this, [this, successType, before, after, close](const Model::Dto::HunterDto& hunter) {
            const auto param =
                Strengthen::resultParam(before, after, unsigned(hunter.gender), Strengthen::Tables::current());
            auto* layer = View::StrengthenResultContentLayer::create();
            // Loading ends before the layer is tested, so it stops even when no layer was made.
            endShortLoading();
            if (!layer)
                return;
            addBGLayer(layer);
            layer->startAnimation(param, Strengthen::gradeOf(successType));
            layer->tapCallback =
                weakly(this, [this, close](View::StrengthenResultContentLayer*) { Maybe::call(close, this); });
        }));
    return true;
}

void EquipStrengthenResultScene::onEnter()
{
    BaseMenuScene::onEnter();
    SetInfoBar(Model::InfoBarPageId::StrengthenResult);
    hideHeader(false);
    hideFooter(false);
}

} // namespace QVN
