/*
 * Turns the two table lists into vectors of model pointers, after checking at compile time that
 * each model keeps the record its list entry names. The check costs nothing at run time and comes
 * first, so a wrong pairing stops the build. The vectors are built on first use, and that call
 * creates the models; later calls return the same vector. Callers loop over them to load, update
 * or erase tables.
 */
#include "game/model/tables/TableRegistry.h"

#include "game/model/tables/FileAssetModel.h"
#include "game/model/tables/master/AreaQuestMonstersModel.h"
#include "game/model/tables/master/AreaQuestsModel.h"
#include "game/model/tables/master/AreasModel.h"
#include "game/model/tables/master/AvatarPartsModel.h"
#include "game/model/tables/master/BurstAttacksModel.h"
#include "game/model/tables/master/CommendsModel.h"
#include "game/model/tables/master/CrystalsModel.h"
#include "game/model/tables/master/DailyMissionsModel.h"
#include "game/model/tables/master/EquipEvolutionLinesModel.h"
#include "game/model/tables/master/EquipsModel.h"
#include "game/model/tables/master/ErrorCodesModel.h"
#include "game/model/tables/master/EventQuestMonstersModel.h"
#include "game/model/tables/master/EventQuestsModel.h"
#include "game/model/tables/master/EventsModel.h"
#include "game/model/tables/master/ExplanatoryTextsModel.h"
#include "game/model/tables/master/GuildEffectsModel.h"
#include "game/model/tables/master/ItemsModel.h"
#include "game/model/tables/master/LoginBonusIncentiveModel.h"
#include "game/model/tables/master/LoginBonusModel.h"
#include "game/model/tables/master/MaterialsModel.h"
#include "game/model/tables/master/MissionsModel.h"
#include "game/model/tables/master/MonsterBonesModel.h"
#include "game/model/tables/master/MonsterEffectsModel.h"
#include "game/model/tables/master/MonsterRelativesModel.h"
#include "game/model/tables/master/MonsterSkillsModel.h"
#include "game/model/tables/master/MonstersModel.h"
#include "game/model/tables/master/QuestMissionsModel.h"
#include "game/model/tables/master/RaritiesModel.h"
#include "game/model/tables/master/SkillsModel.h"
#include "game/model/tables/master/StatusEffectsModel.h"
#include "game/model/tables/master/StyleMatchBonusesModel.h"
#include "game/model/tables/master/VoicesModel.h"
#include "game/model/tables/master/WeaponTypesModel.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/model/tables/user/InventoryModels.h"
#include "game/model/tables/user/ProgressModels.h"
#include "game/model/tables/user/SocialModels.h"
#include "game/model/tables/user/UserModel.h"

namespace QVN::Model {
namespace {

template <class Rows>
struct RecordOfRows {
    using type = Rows;
};

// Chosen when the row container has a `mapped_type`: a `std::map<uint32_t, R>` gives `R`. A plain
// struct `R` fails the requirement and falls back to the template above, which gives `R` itself.
template <class Rows>
requires requires
{
    typename Rows::mapped_type;
}
struct RecordOfRows<Rows> {
    using type = typename Rows::mapped_type;
};

/// The record that a model keeps: its rows' values, or its single row.
template <class Model>
using RecordOf = typename RecordOfRows<typename Model::Rows>::type;

// `name` has to be a string literal, because it is joined to the message at compile time. `id`
// goes unused here; it is a parameter because the lists pass four arguments for each entry.
#define QVN_CHECK_MODEL(id, name, record, model)                                                                       \
    static_assert(std::is_same_v<RecordOf<model>, Dto::record>, #model " keeps another record than the table " name);
QVN_USER_TABLES(QVN_CHECK_MODEL)
QVN_MASTER_TABLES(QVN_CHECK_MODEL)
#undef QVN_CHECK_MODEL

} // namespace

// In the order of the list, in which the models are created, loaded and given their differences.
#define QVN_INSTANCE(id, name, record, model) model::getInstance(),

const std::vector<TableModel*>& userTables()
{
    // Initialising a local static is thread-safe, so two threads making the first call still build
    // one vector. The entries convert to `TableModel*`, which needs each model's full definition
    // and so the includes above.
    static const std::vector<TableModel*> tables{QVN_USER_TABLES(QVN_INSTANCE)};
    return tables;
}

const std::vector<TableModel*>& masterTables()
{
    // Separate from the user vector: asking for one group does not create the models of the other.
    static const std::vector<TableModel*> tables{QVN_MASTER_TABLES(QVN_INSTANCE)};
    return tables;
}

#undef QVN_INSTANCE

} // namespace QVN::Model
