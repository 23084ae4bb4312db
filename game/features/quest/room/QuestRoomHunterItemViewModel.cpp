/*
 * Holds what one lobby slot knows about its hunter and turns it into picture names and numbers.
 * The member entry gives the colour, the slot and the member entry together give the kind, and the
 * two are joined into the mark's file name. The member's setData() therefore has to run before the
 * hunter's, which reads the member to tell computers from players.
 */
#include "game/features/quest/room/QuestRoomHunterItemViewModel.h"

#include "game/model/tables/master/EquipsModel.h"
#include "game/model/tables/master/RaritiesModel.h"
#include "game/rules/HunterFormulaHelper.h"
#include "platform/engine/scene/Sprite.h"

namespace QVN::ViewModel {
namespace {

// Indexed by room position, not by slot.
constexpr std::array ColoursByRoomPosition = {"red", "blue", "yellow", "green"};

engine::Sprite* picture(const std::string& name)
{
    return engine::Sprite::create("images/Quest/Room/v2/" + name + ".png");
}

} // namespace

using namespace Model;

void QuestRoomHunterItemViewModel::initData(int slot)
{
    _slot = slot;
    _colour.clear();
}

void QuestRoomHunterItemViewModel::setData(const Entity::BattleHunterEntity& member)
{
    _member = member;
    _hunterId = member.hunterId;
    _noHunter = false;
    // The cast turns a negative position into a huge number, so one comparison covers both ends. A
    // position outside the table leaves the colour unchanged.
    if (size_t(member.roomPositionNo) < ColoursByRoomPosition.size())
        _colour = ColoursByRoomPosition[member.roomPositionNo];
}

void QuestRoomHunterItemViewModel::setData(const Dto::HunterLiteDto& hunter)
{
    // Either sign is enough: a negative player id or a hunter id below 1.
    const bool isComputer = _member.playerId < 0 || _member.hunterId < 1;
    _hunter = hunter;
    _hunterId = int(hunter.id);
    _noHunter = false;
    _kind = _slot == 0 ? "you" : isComputer ? "cpu" : "player";

    bool isNewest = false;
    // If no status can be worked out, a default one takes its place, so getEquipParamAt() still
    // has numbers to read.
    _status = HunterFormulaHelper::calcHunterStatus(hunter.max_hp, hunter.hunter_equips,
                                                    EquipsModel::getInstance()->GetEquips(isNewest),
                                                    RaritiesModel::getInstance()->GetRaritiesByIdType(isNewest))
                  .value_or(HunterStatus());
}

void QuestRoomHunterItemViewModel::clear()
{
    // The slot number is kept, so the next member can be set without another initData().
    _member = {};
    _hunter = {};
    _hunterId = 0;
}

engine::Sprite* QuestRoomHunterItemViewModel::createCurrentPlayerMarkImage() const
{
    // Needs both parts: a computer at room position 1 gets icon_cpu_blue, and with either part
    // missing there is no mark.
    return _kind.empty() || _colour.empty() ? nullptr : picture("icon_" + _kind + "_" + _colour);
}

engine::Sprite* QuestRoomHunterItemViewModel::createNameLabelImage() const
{
    return picture(_slot == 0 ? "title_youname" : "title_playername");
}

std::string QuestRoomHunterItemViewModel::getEquipParamAt(int index) const
{
    // The order is the meaning of the index: 0 is the total and 4 is luck. An index of -1 or 5
    // gives an empty text.
    const std::array numbers = {_status.total, _status.hp, _status.atk, _status.guard, _status.luck};
    return size_t(index) < numbers.size() ? std::to_string(numbers[index]) : "";
}

} // namespace QVN::ViewModel
