#include "game/records/GuildTypes.h"

namespace QVN::Model {
namespace {

using Entry = GuildMenuList::value_type;
using Menu = GuildManagementMenuTypes;

const Entry Settings{"ギルド情報編集", "images/Guild/icon_guildediting.png", Menu::Settings};
const Entry Investment{"投資", "images/Guild/icon_guildinvestment.png", Menu::Investment};
const Entry Membership{"入団管理", "images/Guild/icon_guildjoined.png", Menu::Membership};
const Entry Appointment{"サブマスター任命", "images/Guild/icon_guildappointment.png", Menu::Appointment};
const Entry Expulsion{"メンバー除名", "images/Guild/icon_guildexpulsion.png", Menu::Expulsion};
const Entry Leave{"ギルド脱退", "images/Guild/icon_guildwithdrawal.png", Menu::Leave};
const Entry Dissolution{"ギルド解散", "images/Guild/icon_guilddissolution.png", Menu::Dissolution};

} // namespace

const std::map<GuildApproval, std::string> GuildApprovalTexts = {
    {GuildApproval::Closed, "参加不可"},
    {GuildApproval::Required, "承認あり"},
    {GuildApproval::NotRequired, "承認なし"},
};

const std::map<GuildTime, std::string> GuildTimeTexts = {
    {GuildTime::Unspecified, "指定なし"}, {GuildTime::Morning, "朝"}, {GuildTime::Daytime, "昼"},
    {GuildTime::Evening, "夕方"},         {GuildTime::Night, "夜"},
};

const std::map<GuildPlayStyle, std::string> GuildPlayStyleTexts = {
    {GuildPlayStyle::Free, "自由"},
    {GuildPlayStyle::Relaxed, "のんびりプレイ"},
    {GuildPlayStyle::Intensive, "ガッツリプレイ"},
    {GuildPlayStyle::Questing, "みんなでクエスト"},
    {GuildPlayStyle::Chatting, "チャットでわいわい"},
    {GuildPlayStyle::Unspecified, "指定なし"},
};

const std::map<GuildAcclaimStates, std::string> GuildAcclaimStatesTexts = {
    {GuildAcclaimStates::Unspecified, "指定なし"}, {GuildAcclaimStates::Everybody, "誰でも歓迎"},
    {GuildAcclaimStates::Beginners, "初心者歓迎"}, {GuildAcclaimStates::Intermediates, "中級者歓迎"},
    {GuildAcclaimStates::Experts, "上級者歓迎"},
};

const GuildMenuList GuildMasterMenuList = {Settings, Investment, Membership, Appointment, Expulsion, Dissolution};
const GuildMenuList GuildSubMasterMenuList = {Investment, Membership, Expulsion, Leave};
const GuildMenuList GuildMemberMenuList = {Investment, Leave};

const GuildMenuList& guildMenuListOfRank(uint32_t rank)
{
    switch (rank) {
    case GuildRank::Master: return GuildMasterMenuList;
    case GuildRank::SubMaster: return GuildSubMasterMenuList;
    default: return GuildMemberMenuList;
    }
}

} // namespace QVN::Model
