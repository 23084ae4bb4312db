/*
 * Shows the question before an evolution and the two panels after it. The dialog wires both
 * buttons of its layout to one kind of handler, which lets a single press through, plays its sound
 * and calls the owner's answer. The result screen first asks for the hunter, whose gender the
 * names and thumbnails need, then builds a panel from each record and starts the layer's
 * animation. The owner's close callback runs when that layer reports its end.
 */
#include "game/features/equipment/evolution/EquipEvolutionScenes.h"

#include "game/base/sound/SoundController.h"
#include "game/features/equipment/evolution/EvolutionResultContentLayer.h"
#include "game/model/tables/master/EquipsModel.h"
#include "game/model/tables/master/RaritiesModel.h"
#include "game/model/tables/master/SkillsModel.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/rules/EquipLogic.h"
#include "game/rules/HunterFormulaHelper.h"
#include "game/ui/backgrounds/Backgrounds.h"
#include "game/ui/buttons/ButtonView.h"
#include "game/ui/scenes/DialogScenes.h"
#include "platform/engine/scene/Director.h"

namespace QVN {

using namespace Model;
using StatusParam = View::EvolutionStatusView::Param;

namespace {

constexpr engine::Rgba Black{0, 0, 0, 255};

/// The panel of a record as the server returned it; empty when its rows are missing.
StatusParam statusOf(const Dto::HunterEquipDto& record, const Dto::HunterDto& hunter)
{
    StatusParam status;
    bool isNewest = false;
    const auto& skills = SkillsModel::getInstance()->GetSkills(isNewest);
    HunterFormulaHelper::doIfDataExists(
        record, EquipsModel::getInstance()->GetEquips(isNewest),
        RaritiesModel::getInstance()->GetRaritiesByIdType(isNewest),
        [&](const Dto::HunterEquipDto&, const Dto::EquipDto& row, const Dto::RarityDto&) {
            // Looked up apart from the other rows: a missing skill changes only the skill's name
            // and leaves the rest of the panel filled.
            const auto skill = skills.find(row.skill_id);
            status.equipName = EquipLogic::getHunterEquipName(record, row, hunter.gender);
            status.skillName = skill == skills.end()
                                   ? "スキルなし"
                                   : HunterFormulaHelper::calcSkillNameByHunterEquip(record, skill->second);
            status.levelText = std::to_string(record.level);
            status.levelOutlineColor = Black;
            status.thumbnail.equipId = row.id;
            status.thumbnail.gender = static_cast<unsigned>(hunter.gender);
            status.element = Dto::toElementType(row.element_id);
            status.weaponType = row.weapon_type;
            status.equipType = row.type;
            status.rarity = View::RarityStarView::Param{row.rarity};
        });
    return status;
}

} // namespace

bool EquipEvolutionConfirmDialogScene::init(const Answer& ok, const Answer& cancel)
{
    if (!BaseScene::init())
        return false;
    addBlackOut(getMainLayer());
    engine::Node* layout = createLayout();
    if (!layout)
        return false;
    // Builds the handler of one button. Both handlers ask for the same key, so after OK has been
    // pressed a press on cancel does nothing, and the other way round.
    const auto answer = [this](const Answer& action, bool positive) {
        return weakly(this, [this, action, positive] {
            if (!first(OneTouchKey))
                return;
            if (positive)
                SoundController::ButtonSE();
            else
                SoundController::ButtonNegativeSE();
            Maybe::call(action, this);
        });
    };
    // The first entry names `std::tuple` so that the list's type can be deduced; the second is
    // converted to it.
    for (const auto& [name, action, positive] : {std::tuple("Panel/+ok", ok, true), {"Panel/+cancel", cancel, false}}) {
        if (auto* button = Helper::NodeHelper::getChildByName<View::ButtonView>(layout, name)) {
            // The handler plays its own sound, a different one for each answer, so the button's
            // standard sound would be heard on top of it.
            button->setEnableTapSE(false);
            button->pressAction = answer(action, positive);
        }
    }
    getMainLayer()->addChild(layout, 0);
    return true;
}

bool EquipEvolutionResultScene::init(const Dto::HunterEquipDto& before, const Dto::HunterEquipDto& after,
                                     const Close& close)
{
    if (!BaseMenuScene::init(nullptr))
        return false;
    beginShortLoading();
    addBGLayer(View::Common::BgCommonBasicLayer::createFromWidgetReader());
    // Both records and the callback are captured by value, because the references given to `init`
    // need not last until the hunter arrives.
    HunterModel::getInstance()->GetHunter(weakly(this, [this, before, after, close](const Dto::HunterDto& hunter) {
        // Ended before the layer is made, so that a failed creation does not leave the loading
        // display on.
        endShortLoading();
        _layer = View::EvolutionResultContentLayer::create();
        if (!_layer)
            return;
        addBGLayer(_layer);
        _layer->startAnimation({statusOf(before, hunter), statusOf(after, hunter)});
        _layer->endCallback = weakly(this, [this, close] { Maybe::call(close, this); });
    }));
    // Success here does not mean that the panels are there: `getLayer` stays null until the hunter
    // has arrived and the layer was made.
    return true;
}

void EquipEvolutionResultScene::onEnter()
{
    // The base class goes first, so that the hiding below has the last word on header and footer.
    BaseMenuScene::onEnter();
    hideHeader(false);
    hideFooter(false);
}

} // namespace QVN
