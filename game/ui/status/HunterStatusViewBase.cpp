#include "game/ui/status/HunterStatusViewBase.h"

#include "game/ui/buttons/ButtonView.h"
#include "game/ui/icons/FixedText.h"
#include "game/ui/icons/TypeIcons.h"
#include "game/ui/lists/UIListView.h"
#include "game/ui/status/HunterStatusPageView.h"
#include "game/ui/touch/TouchPad.h"
#include "platform/engine/text/BitmapText.h"
#include "platform/engine/widgets/Text.h"

namespace QVN::View {

using engine::BitmapText;
using engine::Node;
using engine::Text;
using BonusParam = HunterStatusViewBase::BonusParam;

namespace {

constexpr const char* SelectorLayout = "Equip/StatusSelector.csb";
constexpr const char* SkillRowLayout = "Equip/HunterStatusSkillItemView.csb";
constexpr const char* BonusRowLayout = "Equip/HunterStatusBonusItemView.csb";
constexpr engine::Size SkillCell(30, 30), BonusCell(0, 20);
constexpr const char* ElementTexts[] = {"fire", "wind", "earth", "water", "light", "dark", "metal", "dragon"};

void showNumber(Node* parent, const char* name, int value)
{
    Maybe::setString(Maybe::getChildByName<BitmapText>(parent, name), std::to_string(value) + " ");
}

/// Shows the bonus's value in `label` if that is the label for its type.
void showBonusValue(auto* label, BonusParam::Type type, const BonusParam& bonus)
{
    Maybe::setVisible(label, bonus.type == type);
    if (bonus.type == type)
        Maybe::setString(label, bonus.value);
}

void fillBonusRow(Node* row, const BonusParam& bonus)
{
    Maybe::setString(childOf<Text>(row, "title"), bonus.title);
    showBonusValue(childOf<Text>(row, "param"), BonusParam::Plain, bonus);
    showBonusValue(childOf<BitmapText>(row, "param_posi"), BonusParam::Positive, bonus);
    showBonusValue(childOf<BitmapText>(row, "param_nega"), BonusParam::Negative, bonus);
}

/// For rows that are bare layouts.
void reuseRows(UIListView& list, const char* layout, engine::Size cell, const auto& data, auto fill)
{
    list.reuseItems<Node>(cell, data, [&data, fill](Node* row, unsigned index) { fill(row, data[index]); });
    list.createReusableItem = [layout](UIListView*) { return HunterStatusViewBase::createLayout(layout); };
}

} // namespace

void HunterStatusViewBase::onEnter()
{
    LazilyBound::onEnter();
    startSelectorAnimation();
}

void HunterStatusViewBase::onExit()
{
    stopSelectorAnimation();
    LazilyBound::onExit();
}

// Values

void HunterStatusViewBase::setBasicParam(const BasicParam& param)
{
    setBasicParam(Basic4Param{param.hp, param.atk, param.def, param.luck});
    showNumber(_basic, "total", param.total);
}

void HunterStatusViewBase::setBasicParam(const Basic4Param& param)
{
    lazyInit();
    showNumber(_basic, "hp", param.hp);
    showNumber(_basic, "atk", param.atk);
    showNumber(_basic, "def", param.def);
    showNumber(_basic, "luck", param.luck);
}

void HunterStatusViewBase::setElementParam(const ElementParam& param)
{
    lazyInit();
    Node* attack = Maybe::getChildByName<Node>(_elements, "atk");
    Node* defence = Maybe::getChildByName<Node>(_elements, "def");
    for (int index = 0; index < Model::Dto::ElementCount; ++index) {
        showNumber(attack, ElementTexts[index], param.atk[index]);
        showNumber(defence, ElementTexts[index], param.def[index]);
    }
}

void HunterStatusViewBase::_setSkills(SkillList& list, const Names& names)
{
    lazyInit();
    list.names = names;
    if (list.view)
        list.view->requestUpdate();
}

void HunterStatusViewBase::setBonusParam(const std::vector<BonusParam>& bonuses)
{
    lazyInit();
    _bonuses = bonuses;
    if (_bonusList)
        _bonusList->updateView(true);
}

void HunterStatusViewBase::setBonusParam(const std::vector<BonusParam>& bonuses, Model::Dto::WeaponType weaponType)
{
    setBonusParam(bonuses);
    if (auto* style = Maybe::getChildByName<BattleStyleStringView>(_bonus, "battlestyle"))
        style->setBattleStyle(weaponType, "right");
}

void HunterStatusViewBase::setSeriesBonusParam(bool matched)
{
    lazyInit();
    Maybe::setVisible(_series, matched);
}

// Binding

Node* HunterStatusViewBase::pageContent(int number) const
{
    return child("pages/item" + std::to_string(number) + "/content");
}

void HunterStatusViewBase::setupSeriesBonusView(Node* page)
{
    _series = childOf(page, "series");
    Maybe::setVisible(_series, false);
}

void HunterStatusViewBase::setupBonusList(Node* page)
{
    _bonus = childOf(page, "bonus");
    _bonusList = childOf<UIListView>(_bonus, "bonuslist");
    if (!_bonusList)
        return;
    reuseRows(*_bonusList, BonusRowLayout, BonusCell, _bonuses, fillBonusRow);
    _bonusList->setScrollBarEnabled(false);
    _bonusList->setEnableScroll(false);
}

void HunterStatusViewBase::_setupSkills(SkillList& list, Node* holder)
{
    list.view = childOf<UIListView>(holder, "skilllist");
    if (!list.view)
        return;
    reuseRows(*list.view, SkillRowLayout, SkillCell, list.names, [](Node* row, const std::string& name) {
        Maybe::setString(childOf<FixedText>(row, "text_wrapper"), name);
    });
}

void HunterStatusViewBase::setupSkillPad(Node* page, const char* name, std::function<void()> onTap,
                                         std::function<void()> onHold)
{
    if (auto* pad = childOf<TouchPad>(page, name)) {
        pad->onTap = weakly(this, std::move(onTap));
        pad->onHold = weakly(this, std::move(onHold));
        pad->holdEnabled = false;
    }
}

// Paging

void HunterStatusViewBase::setupPaging()
{
    auto* pages = child<HunterStatusPageView>("pages");
    setupTouchPad(child<TouchPad>("touchpad"), pages);
    setupSelector(child("selector"), pages);
}

void HunterStatusViewBase::setupTouchPad(TouchPad* pad, HunterStatusPageView* pages)
{
    if (!pad || !pages)
        return;
    const auto forward = [this, pages](void (HunterStatusPageView::*step)(const engine::Vec2&)) {
        return weakly(this,
                      [=, this](engine::Touch* touch) { (pages->*step)(convertToNodeSpace(touch->getLocation())); });
    };
    pad->horizontalSlideEnabled = true;
    pad->onHorizontalSlideBegan = forward(&HunterStatusPageView::startFuzzySlide);
    pad->onHorizontalSlideMoved = forward(&HunterStatusPageView::updateFuzzySlide);
    pad->onHorizontalSlideEnded = forward(&HunterStatusPageView::endFuzzySlide);
    pad->onHorizontalSlideCancelled = pad->onHorizontalSlideEnded;
}

void HunterStatusViewBase::setupSelector(Node* selector, HunterStatusPageView* pages)
{
    if (!selector || !pages)
        return;
    _selector = selector;
    for (const auto& [name, step] : {std::pair("left", -1), std::pair("right", 1)}) {
        if (auto* arrow = childOf<ButtonView>(selector, name)) {
            arrow->pressAction = weakly(pages, &HunterStatusPageView::slide, step);
            arrow->setSwallowsTouch(true);
        }
    }
    startSelectorAnimation();
}

void HunterStatusViewBase::startSelectorAnimation()
{
    stopSelectorAnimation();
    if (_selector)
        loopClip(_selector, SelectorLayout, "await");
}

void HunterStatusViewBase::stopSelectorAnimation()
{
    if (_selector)
        _selector->stopAllActions();
}

} // namespace QVN::View
