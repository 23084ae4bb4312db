#include "game/ui/status/HunterStatusViews.h"

namespace QVN::View {

using engine::Node;
using Model::Dto::WeaponType;

template <class Self>
void WholeHunterStatusView<Self>::bindPagesFrom(int first)
{
    Node* values = this->pageContent(first);
    Node* skills = this->pageContent(first + 2);
    this->setupBasicParamView(values);
    this->setupElementParamView(this->pageContent(first + 1));
    this->setupSeriesBonusView(values);
    this->setupPaging();
    this->setupBonusList(values);
    this->setupActiveSkillList(skills);
    this->setupPassiveSkillList(skills);

    this->setupSkillPad(
        skills, "touchpad_active", [this] { _onActiveSkillPress(); }, [this] { _onActiveSkillHold(); });
    this->setupSkillPad(
        skills, "touchpad_passive", [this] { _onPassiveSkillPress(); }, [this] { _onPassiveSkillHold(); });
}

template <class Self>
void WholeHunterStatusView<Self>::showStatus(const WholeHunterStatusParam& param, WeaponType weaponType)
{
    this->setActiveSkillParam(param.activeSkills);
    this->setPassiveSkillParam(param.passiveSkills);
    this->setSeriesBonusParam(param.isSeriesBonus);
    this->setBonusParam(param.bonuses, weaponType);
    this->setBasicParam(param.basic);
    this->setElementParam(param.element);
}

void HunterStatusView::bind()
{
    bindPagesFrom(1);
}

void HunterStatusView::updateView(const Param& param, WeaponType weaponType)
{
    showStatus(param, weaponType);
}

void HunterStatusViewEquip::bind()
{
    _deck = childOf<DeckContentView>(pageContent(1), "equip");
    // The worn set is only shown here: a hold does nothing and a press is not wired.
    if (_deck)
        _deck->onEquipHolded = [](auto&&...) {};
    bindPagesFrom(2);
}

void HunterStatusViewEquip::updateView(const Param& param, WeaponType weaponType)
{
    showStatus(param, weaponType);
    if (_deck)
        _deck->updateView(param.deck);
}

void HunterStatusViewMini::bind()
{
    Node* values = pageContent(1);
    setupBasicParamView(values);
    setupElementParamView(pageContent(2));
    setupPaging();
    setupGeneralSkillList(values);
    setupSkillPad(
        values, "touchpad", [this] { _onSkillTap(); }, [this] { _onSkillHold(); });
}

void HunterStatusViewMini::updateView(const Param& param)
{
    setGeneralSkillParam(param.generalSkills);
    setBonusParam(param.bonuses);
    setBasicParam(param.basic);
    setElementParam(param.element);
}

} // namespace QVN::View
