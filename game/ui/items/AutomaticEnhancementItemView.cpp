/*
 * Fills a result row for one piece of equipment and runs its experience bar from the old level to
 * the new one. createData flattens the result records into a Param, and updateView stores it and
 * writes the texts; the bar methods then read only that stored copy. setAnimation prepares the bar
 * with one repeat per level-up, and its two callbacks change the level label at each full bar and
 * settle it at the end. A piece that was already at its top level gets a full bar that stands
 * still.
 */
#include "game/ui/items/AutomaticEnhancementItemView.h"

#include "game/model/tables/user/HunterModel.h"
#include "game/ui/icons/TypeIcons.h"
#include "game/ui/thumbnails/ThumbnailViews.h"
#include "game/ui/widgets/UIProgressBar.h"
#include "platform/engine/widgets/Text.h"

#include <algorithm>

namespace QVN::View {

using engine::Text;
using namespace Model::Dto;

namespace {

constexpr const char* LevelUpLayout = "QuestResult/QuestResultLevelUpMini.csb";
constexpr const char* MaxLevelText = "Max";
constexpr float BarSpeed = 2, Full = 100;

// 30 of 120 gives 25, and 150 of 120 is capped at 100. A whole of 0, as at the top level, gives 0
// instead of a division by zero.
float percentOf(unsigned part, unsigned whole)
{
    return whole == 0 ? 0 : std::min(Full, float(part) * Full / float(whole));
}

} // namespace

AutomaticEnhancementItemView::Param AutomaticEnhancementItemView::createData(unsigned gainedExp, const EquipDto& equip,
                                                                             const HunterEquipDto& owned,
                                                                             const QuestResultEquipLevelUpDto& levelUp)
{
    const QuestResultEquipLevelsDto& levels = levelUp.level_up;
    // The current durability comes from the quest result, its maximum from the equipment's own
    // record. An owned piece without an id becomes 0.
    return {.equipName = Model::EquipLogic::getEquipName(equip, Model::HunterModel::getInstance()->GetHunter()),
            .hunterEquipId = owned.id.value_or(0),
            .beforeLevel = levels.before.level,
            .afterLevel = levels.after.level,
            .equipType = owned.equip_type,
            .beforeExp = levels.before.exp,
            .beforeNextExp = levels.before.next_exp,
            .gainedExp = gainedExp,
            .isMaxLevel = levelUp.is_already_max_level,
            .durability = levelUp.durability,
            .maxDurability = equip.durability,
            .before = levels.before,
            .after = levels.after,
            .levelUps = levels.level_ups,
            .valid = true};
}

void AutomaticEnhancementItemView::bind()
{
    _expBar = child<UIProgressBar>("exp/progressbar");
    _repairBar = child<UIProgressBar>("repair/progressbar");
    // Neither bar may run by itself: the experience bar waits for startAnimation, and the repair
    // bar is only ever set to a fixed percentage.
    for (UIProgressBar* bar : {_expBar, _repairBar}) {
        if (bar)
            bar->stop();
    }
    _thumbnail = child<Common::EquipThumbnailView>("thumbnail");
    if (!_thumbnail)
        return;
    // Its own binding settles its size and anchor.
    _thumbnail->lazyInit();
    _thumbnail->setAnchorPoint({0.5f, 0.5f});
    _thumbnail->setPosition(_thumbnail->getPosition() - _thumbnail->getContentSize().center());
    _thumbnail->setBlankThumbnail();
}

void AutomaticEnhancementItemView::updateView(const Param& param)
{
    _param = param;
    setEquipType(param.equipType);
    // A default Param is not valid, so its row gets the blank picture, which also clears one left
    // from an earlier call.
    if (_thumbnail && param.valid)
        _thumbnail->setHunterEquipThumbnail(param.hunterEquipId, Model::HunterModel::getInstance()->GetHunter());
    else if (_thumbnail)
        _thumbnail->setBlankThumbnail();
    // This is already the final level. setAnimation puts the old one back before the bar runs.
    _showLevel(param.isMaxLevel ? MaxLevelText : std::to_string(param.afterLevel));
    Maybe::setString(child<Text>("equip_name"), param.equipName);
    Maybe::setString(child<Text>("get_exp"), std::to_string(param.gainedExp));
    Maybe::setString(child<Text>("durable"),
                     std::to_string(param.durability) + " / " + std::to_string(param.maxDurability));
}

void AutomaticEnhancementItemView::setEquipType(Model::Dto::EquipType type)
{
    lazyInit();
    if (auto* icon = child<RegionIconView>("icon_region"))
        icon->setEquipType(type);
}

void AutomaticEnhancementItemView::_showLevel(const std::string& text)
{
    Maybe::setString(child<Text>("equip_level"), text);
}

float AutomaticEnhancementItemView::_startPercent() const
{
    // A next_exp of 0 after the quest means that the top level was reached, and such a run starts
    // from an empty bar whatever the piece had before.
    return _param.after.next_exp == 0 ? 0 : percentOf(_param.beforeExp, _param.beforeNextExp);
}

void AutomaticEnhancementItemView::initBarPercent()
{
    lazyInit();
    if (_expBar)
        _expBar->setViewPercent(_param.isMaxLevel ? Full : _startPercent());
    if (_repairBar)
        _repairBar->setViewPercent(percentOf(_param.durability, _param.maxDurability));
}

void AutomaticEnhancementItemView::setAnimation(const OnLevelUp&, OnComplete onComplete)
{
    lazyInit();
    if (_param.isMaxLevel || !_expBar)
        return;
    _showLevel(std::to_string(_param.beforeLevel));
    // With 30 of 120 before, two level-ups and 50 of 200 after, the bar gets start 25, end 25 and
    // repeat 2.
    _expBar->setParam({.startPercent = _startPercent(),
                       .endPercent = percentOf(_param.after.exp, _param.after.next_exp),
                       .repeat = int(_param.levelUps.size()),
                       .speed = BarSpeed,
                       .pauseIfPercentMax = true});
    _expBar->setOnProgressPercentMax(weakly(this, [this] { _onBarFull(); }));
    _expBar->setOnProgressComplete(weakly(this, [this, onComplete] { _onBarComplete(onComplete); }));
}

void AutomaticEnhancementItemView::_onBarFull()
{
    // The bar's repeat count serves as the index of the level just gained: 0 shows levelUps[0].
    // The bound keeps a full bar without a matching level-up from reading past the list.
    if (const auto wrap = size_t(_expBar->numCurrentRepeats()); wrap < _param.levelUps.size()) {
        _showLevel(std::to_string(_param.levelUps[wrap].level));
        startLevelUpAnimation();
    }
    // The bar was set up to pause when full, so it must be set going again even when no level was
    // shown.
    _expBar->restart();
}

void AutomaticEnhancementItemView::_onBarComplete(const OnComplete& onComplete)
{
    // A run that is cut short has passed over its level-ups.
    const bool reachedMax = _param.after.next_exp == 0;
    _showLevel(reachedMax ? MaxLevelText : std::to_string(_param.afterLevel));
    // At the top level the end percentage was worked out from a next_exp of 0 and is therefore 0;
    // without this the bar would end up empty.
    if (reachedMax)
        _expBar->setViewPercent(Full);
    Maybe::call(onComplete, this);
}

void AutomaticEnhancementItemView::startAnimation()
{
    lazyInit();
    // The same condition as in setAnimation, so a bar that was not prepared there is not started
    // either.
    if (!_param.isMaxLevel && _expBar)
        _expBar->start();
}

void AutomaticEnhancementItemView::endAnimation()
{
    lazyInit();
    if (!_param.isMaxLevel && _expBar)
        _expBar->complete();
}

void AutomaticEnhancementItemView::startLevelUpAnimation()
{
    // A piece that gained no level plays no clip, even when this is called from outside.
    if (!_param.levelUps.empty())
        playClip(child("exp/level_up"), LevelUpLayout, "levelup");
}

} // namespace QVN::View
