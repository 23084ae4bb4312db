// What the forms of the status panel share. A form binds the parts that it has; the setters skip the others.
#pragma once

#include "game/records/EquipTypes.h"
#include "game/records/masters/ElementType.h"
#include "game/ui/binding/LayoutView.h"

#include <array>

namespace QVN::View {

class HunterStatusPageView;
class TouchPad;
class UIListView;

class HunterStatusViewBase : public LazilyBound<engine::Node>, public HoldsLayout<HunterStatusViewBase> {
public:
    struct BasicParam {
        int total = 0, hp = 0, atk = 0, def = 0, luck = 0;
    };
    struct Basic4Param {
        int hp = 0, atk = 0, def = 0, luck = 0;
    };
    struct ElementParam {
        std::array<int, Model::Dto::ElementCount> atk{}, def{};
    };
    struct BonusParam {
        enum Type : int { Plain, Positive, Negative };
        int type = Plain;
        std::string title, value;
    };
    using Names = std::vector<std::string>;

    void onEnter() override;
    void onExit() override;

    void setBasicParam(const BasicParam& param);
    void setBasicParam(const Basic4Param& param);
    void setElementParam(const ElementParam& param);
    void setActiveSkillParam(const Names& names) { _setSkills(_activeSkills, names); }
    void setPassiveSkillParam(const Names& names) { _setSkills(_passiveSkills, names); }
    void setGeneralSkillParam(const Names& names) { _setSkills(_generalSkills, names); }
    void setBonusParam(const std::vector<BonusParam>& bonuses);
    void setBonusParam(const std::vector<BonusParam>& bonuses, Model::Dto::WeaponType weaponType);
    void setSeriesBonusParam(bool matched);

    void startSelectorAnimation();
    void stopSelectorAnimation();

protected:
    /// The child "content" of a page, counted from 1.
    engine::Node* pageContent(int number) const;

    // Each takes the content of the page that holds its part.
    void setupBasicParamView(engine::Node* page) { _basic = childOf(page, "basic"); }
    void setupElementParamView(engine::Node* page) { _elements = childOf(page, "elem"); }
    void setupSeriesBonusView(engine::Node* page);
    void setupBonusList(engine::Node* page);
    void setupActiveSkillList(engine::Node* page) { _setupSkills(_activeSkills, childOf(page, "active")); }
    void setupPassiveSkillList(engine::Node* page) { _setupSkills(_passiveSkills, childOf(page, "passive")); }
    void setupGeneralSkillList(engine::Node* page) { _setupSkills(_generalSkills, childOf(page, "general")); }

    void setupTouchPad(TouchPad* pad, HunterStatusPageView* pages);
    void setupSelector(engine::Node* selector, HunterStatusPageView* pages);
    /// Both of the above, from the children "touchpad", "selector" and "pages".
    void setupPaging();
    /// The pad's hold detection stays off.
    void setupSkillPad(engine::Node* page, const char* name, std::function<void()> onTap, std::function<void()> onHold);

private:
    struct SkillList {
        UIListView* view = nullptr;
        Names names;
    };

    void _setupSkills(SkillList& list, engine::Node* holder);
    void _setSkills(SkillList& list, const Names& names);

    engine::Node *_basic = nullptr, *_elements = nullptr, *_series = nullptr, *_bonus = nullptr, *_selector = nullptr;
    UIListView* _bonusList = nullptr;
    std::vector<BonusParam> _bonuses;
    SkillList _activeSkills, _passiveSkills, _generalSkills;
};

} // namespace QVN::View
