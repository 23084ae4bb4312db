/*
 * Shows the skills that a hunter's worn pieces give, as one list of names and stories under a
 * title for the chosen kind. The scene puts up its view first and then asks for the hunter. A
 * single draw step fills the view from the equips and skills tables, whether that read succeeds or
 * fails. The selection itself is a static function that depends on nothing but its arguments.
 */
#include "game/features/equipment/sets/SkillDetailScene.h"

#include "game/model/tables/master/EquipsModel.h"
#include "game/model/tables/master/SkillsModel.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/rules/HunterFormulaHelper.h"

namespace QVN {

using Model::Dto::EquipType;

// Works in two steps: the type picks the title and the slots to look at, then each slot adds at
// most one item. The order of the slots is the order of the list, so a weapon and a body piece
// with skills and an empty head slot give the weapon's skill, then the body's.
View::SkillDetailView::Param SkillDetailScene::createParam(SkillDetailType type, const Model::Dto::EquipsListDto& set,
                                                           const Model::EquipMap& equips, const Model::SkillMap& skills)
{
    // The passive skills are listed head, back, body, leg, accessory.
    static constexpr EquipType Passive[] = {EquipType::Head, EquipType::Back, EquipType::Body, EquipType::Feet,
                                            EquipType::Accessory};
    View::SkillDetailView::Param param;
    std::vector<EquipType> pieces;
    switch (type) {
    case SkillDetailType::All:
        param.title = "スキル";
        pieces = {EquipType::Weapon};
        pieces.insert(pieces.end(), std::begin(Passive), std::end(Passive));
        break;
    case SkillDetailType::Active:
        param.title = "アクティブスキル";
        pieces = {EquipType::Weapon};
        break;
    case SkillDetailType::Passive:
        param.title = "パッシブスキル";
        pieces.assign(std::begin(Passive), std::end(Passive));
        break;
    }
    for (const EquipType piece : pieces) {
        const Model::Dto::HunterEquipDto* slot = set.hunterEquipDtoByEquipType(piece);
        if (!slot || !slot->exists())
            continue;
        if (const auto skill = Model::HunterFormulaHelper::calcSkillNameAndStoryByHunterEquip(*slot, equips, skills))
            param.items.push_back({skill->first, skill->second});
    }
    // An empty slot and a piece without a skill both add nothing, so this also covers a hunter who
    // wears pieces but gets no skill from them.
    if (param.items.empty())
        param.message = "スキルが発動していません";
    return param;
}

bool SkillDetailScene::init(SkillDetailType type, const Closed& closed)
{
    if (!BaseScene::init())
        return false;
    View::SkillDetailView* view = View::SkillDetailView::create();
    if (!view)
        return false;
    getMainLayer()->addChild(view);
    view->closeCallback = weakly(this, [this, closed](View::SkillDetailView*) { Maybe::call(closed, this); });
    // Fetched first: the equip screen may just have sent a change. Without the server, what is in memory is shown.
    const auto draw = weakly(this, [this, type, view](const Model::Dto::HunterDto& hunter) {
        // Success and failure both come through here, so the loading started below ends either
        // way.
        stopShortLoading();
        bool isNewest = false;
        view->setViewParam(createParam(type, hunter.hunter_equips,
                                       Model::EquipsModel::getInstance()->GetEquips(isNewest),
                                       Model::SkillsModel::getInstance()->GetSkills(isNewest)));
    });
    startShortLoading();
    Model::HunterModel::getInstance()->GetHunter(
        draw, [draw](const Model::Dto::ErrorCodeDto&) { draw(Model::HunterModel::getInstance()->rows()); });
    return true;
}

} // namespace QVN
