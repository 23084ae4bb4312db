// The three forms of the status panel. Each is 640 x 232, and belongs at x = 0 because its pages slide off the screen.
// They show what they are given; HunterStatusParams.h works it out.
#pragma once

#include "game/ui/status/DeckContentView.h"
#include "game/ui/status/HunterStatusViewBase.h"

namespace QVN::View {

struct WholeHunterStatusParam {
    HunterStatusViewBase::BasicParam basic;
    bool isSeriesBonus = false;
    std::vector<HunterStatusViewBase::BonusParam> bonuses;
    HunterStatusViewBase::ElementParam element;
    std::vector<std::string> activeSkills, passiveSkills;
};

/// A whole hunter: values and bonuses, elements and skills, on three pages.
template <class Self>
class WholeHunterStatusView : public LayoutView<Self, HunterStatusViewBase> {
public:
    std::function<void(Self*)> activeSkillPressCallback, activeSkillHoldCallback;
    std::function<void(Self*)> passiveSkillPressCallback, passiveSkillHoldCallback;

protected:
    void bindPagesFrom(int first);
    void showStatus(const WholeHunterStatusParam& param, Model::Dto::WeaponType weaponType);

private:
    Self* _self() { return static_cast<Self*>(this); }
    void _onActiveSkillPress() { Maybe::call(activeSkillPressCallback, _self()); }
    void _onActiveSkillHold() { Maybe::call(activeSkillHoldCallback, _self()); }
    void _onPassiveSkillPress() { Maybe::call(passiveSkillPressCallback, _self()); }
    void _onPassiveSkillHold() { Maybe::call(passiveSkillHoldCallback, _self()); }
};

class HunterStatusView : public WholeHunterStatusView<HunterStatusView> {
public:
    static constexpr const char* Layout = "Equip/HunterStatusView.csb";
    using Param = WholeHunterStatusParam;

    void updateView(const Param& param, Model::Dto::WeaponType weaponType);

private:
    void bind() override;
};

/// With the worn set as a page in front.
class HunterStatusViewEquip : public WholeHunterStatusView<HunterStatusViewEquip> {
public:
    static constexpr const char* Layout = "Equip/HunterStatusViewEquip.csb";
    struct Param : WholeHunterStatusParam {
        DeckContentView::Param deck;
    };

    void updateView(const Param& param, Model::Dto::WeaponType weaponType);

private:
    void bind() override;

    DeckContentView* _deck = nullptr;
};

/// One piece of equipment. It has no place for bonuses.
class HunterStatusViewMini : public LayoutView<HunterStatusViewMini, HunterStatusViewBase> {
public:
    static constexpr const char* Layout = "Equip/HunterStatusViewMini.csb";
    struct Param {
        Basic4Param basic;
        std::vector<BonusParam> bonuses;
        ElementParam element;
        std::vector<std::string> generalSkills;
    };

    std::function<void(HunterStatusViewMini*)> skillTapCallback, skillHoldCallback;

    void updateView(const Param& param);

private:
    void bind() override;
    void _onSkillTap() { Maybe::call(skillTapCallback, this); }
    void _onSkillHold() { Maybe::call(skillHoldCallback, this); }
};

} // namespace QVN::View
