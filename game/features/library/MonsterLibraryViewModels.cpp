/*
 * Supplies the monster encyclopedia with its data. The list view model starts from the monster
 * master and marks entries as known when the hunter's records arrive. The detail view model
 * gathers everything in its constructor from master tables and the hunter's own row, so a layer is
 * filled as soon as it is set. To find a monster's areas it goes from its placements to their
 * quests and from those to the quests' areas.
 */
#include "game/features/library/MonsterLibraryViewModels.h"

#include "game/model/GlobalContext.h"
#include "game/model/api/RankingRequests.h"
#include "game/model/tables/master/AreaQuestMonstersModel.h"
#include "game/model/tables/master/AreaQuestsModel.h"
#include "game/model/tables/master/AreasModel.h"
#include "game/model/tables/master/MonsterRelativesModel.h"
#include "game/model/tables/master/MonstersModel.h"
#include "game/model/tables/user/HunterModel.h"

#include <algorithm>

namespace QVN::ViewModel {

using namespace Model;

namespace {

// The getter demands a flag to write to; its value is not used here.
const MonstersModel::Rows& monsters()
{
    bool newest = false;
    return MonstersModel::getInstance()->GetMonsters(newest);
}

} // namespace

MonsterLibraryViewModel::MonsterLibraryViewModel() : LibraryListViewModel(monsters()) {}

void MonsterLibraryViewModel::requestMonsterLibrary(const Done& done)
{
    // The member pointer tells the shared code which field of a record names the listed monster.
    requestRecords(API::MonsterRecordsAllGetRequest(GetGlobalContext()->hunterId), &Dto::MonsterRecordsDto::monster_id,
                   done);
}

// The detail.

MonsterLibraryDetailViewModel::MonsterLibraryDetailViewModel(unsigned monsterId) : _monsterId(monsterId)
{
    updateViewParam();
}

// Unlike the list's view model, this one fills the layer immediately, because its values do not
// wait for a request.
void MonsterLibraryDetailViewModel::setTargetView(View::MonsterLibraryDetailLayer* layer)
{
    _layer.reset(layer);
    updateTargetView();
}

void MonsterLibraryDetailViewModel::updateTargetView()
{
    if (_layer)
        _layer->updateView(_param);
}

// Builds the values in a local and moves them into place at the end, so nothing from an earlier
// call remains. A layer that is already set shows them only after updateTargetView().
void MonsterLibraryDetailViewModel::updateViewParam()
{
    bool newest = false;
    Dto::MonsterDto monster;
    MonstersModel::getInstance()->GetMonsterDtoAtId(_monsterId, newest, monster);
    const Dto::HunterDto& hunter = HunterModel::getInstance()->GetHunter();
    const auto& placements = AreaQuestMonstersModel::getInstance()->GetAreaQuestMonsters(newest);
    const auto& quests = AreaQuestsModel::getInstance()->GetAreaQuests(newest);
    const auto& areas = AreasModel::getInstance()->GetAreas(newest);

    View::MonsterLibraryDetailLayer::Param param;
    param.weight = std::to_string(monster.weight);
    param.height = std::to_string(monster.size);
    param.name = monster.name;
    param.story = monster.story;
    const std::string id = std::to_string(_monsterId);
    // For monster 7 this is "monsters/m_7/monster_7"; the layer adds the endings of the skeleton
    // and atlas files.
    param.animationPath = "monsters/m_" + id + "/monster_" + id;
    // Ids 1 to 8 become the enumerator values 0 to 7, so 3 becomes 2. Any other id gives the value
    // 0, the same as id 1.
    param.elementType = monster.element_id >= 1 && monster.element_id <= 8
                            ? Dto::ElementType::ElementType(monster.element_id - 1)
                            : Dto::ElementType::ElementType{};
    Dto::MonsterRelativeDto relative;
    param.weaponType = MonsterRelativesModel::getInstance()->GetMonsterRelativeDtoAtId(_monsterId, newest, relative)
                           ? relative.weapon_type
                           : Dto::WeaponType(999);

    // An id may occur twice here; the areas lose their duplicates below.
    std::vector<unsigned> questIds;
    for (const auto& [key, placement] : placements) {
        if (placement.monster_id == _monsterId)
            questIds.push_back(placement.area_quest_id);
    }
    std::vector<unsigned> areaIds;
    for (const auto& [key, quest] : quests) {
        if (std::find(questIds.begin(), questIds.end(), quest.id) != questIds.end())
            areaIds.push_back(quest.area_id);
    }
    // unique() drops only neighbouring duplicates, so the sort must come first: 7, 2, 7, 5 becomes
    // 2, 5, 7. The sort also sets the order of the lines.
    std::sort(areaIds.begin(), areaIds.end());
    areaIds.erase(std::unique(areaIds.begin(), areaIds.end()), areaIds.end());
    // Four areas are all listed, but five or more are cut to the three lowest ids, and the padding
    // below then fills the fourth line with a dash.
    if (areaIds.size() >= 5)
        areaIds.resize(3);

    // Areas up to this id show their name and later ones question marks: with 3, area 2 is named
    // and area 5 is not.
    const int enabled = AreaQuestsModel::getInstance()->getEnableAreaId(hunter);
    std::vector<std::string> lines;
    for (unsigned areaId : areaIds) {
        const auto area = areas.find(areaId);
        // An area that the master lacks has no name to show.
        if (area == areas.end())
            continue;
        lines.push_back(int(areaId) <= enabled ? area->second.name : "？？？");
    }
    // Reached when no quest places the monster, and also when the master lacks all of its areas.
    if (lines.empty())
        lines = {"イベントクエスト", "ー", "ー", "ー"};
    // Guarantees the four elements that copy_n reads. There are never more, as at most four areas
    // are left by now.
    while (lines.size() < 4)
        lines.push_back("ー");
    std::copy_n(lines.begin(), 4, param.adventQuests.begin());
    _param = std::move(param);
}

} // namespace QVN::ViewModel
