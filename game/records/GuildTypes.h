// The guild enumerations, their display texts and the management menu of each rank.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace QVN::Model {

// The numbers of these enumerations travel in the guild records, so add new values without
// renumbering the old ones.
enum class GuildApproval : uint32_t { Closed = 0, Required = 1, NotRequired = 2 };
enum class GuildTime : uint32_t { Unspecified = 0, Morning, Daytime, Evening, Night };
// Unspecified comes last here, as 5, while GuildTime and GuildAcclaimStates have it at 0; a zeroed
// play style therefore reads as Free.
enum class GuildPlayStyle : uint32_t { Free = 0, Relaxed, Intensive, Questing, Chatting, Unspecified };
enum class GuildAcclaimStates : uint32_t { Unspecified = 0, Everybody, Beginners, Intermediates, Experts };

/// The answer to an invitation or an application.
enum class GuildMemberInvitationStates : uint32_t { Approve = 3, Refuse = 4 };

namespace GuildRank {
// Unscoped inside a namespace: the names still need GuildRank:: in front, yet convert to uint32_t
// without a cast. Records can thus keep the rank as a number and guildMenuListOfRank can switch on
// it.
enum Enum : uint32_t { Master = 1, SubMaster = 2, Member = 99 };
}

// Inline, because the game and the server each link the records: a plain global would be destroyed twice.
inline const std::map<GuildApproval, std::string> GuildApprovalTexts = {
    {GuildApproval::Closed, "参加不可"},
    {GuildApproval::Required, "承認あり"},
    {GuildApproval::NotRequired, "承認なし"},
};
// A const map has no operator[]: look up with at(), which throws for a value that has no text, or
// with find().
inline const std::map<GuildTime, std::string> GuildTimeTexts = {
    {GuildTime::Unspecified, "指定なし"}, {GuildTime::Morning, "朝"}, {GuildTime::Daytime, "昼"},
    {GuildTime::Evening, "夕方"},         {GuildTime::Night, "夜"},
};
inline const std::map<GuildPlayStyle, std::string> GuildPlayStyleTexts = {
    {GuildPlayStyle::Free, "自由"},
    {GuildPlayStyle::Relaxed, "のんびりプレイ"},
    {GuildPlayStyle::Intensive, "ガッツリプレイ"},
    {GuildPlayStyle::Questing, "みんなでクエスト"},
    {GuildPlayStyle::Chatting, "チャットでわいわい"},
    {GuildPlayStyle::Unspecified, "指定なし"},
};
inline const std::map<GuildAcclaimStates, std::string> GuildAcclaimStatesTexts = {
    {GuildAcclaimStates::Unspecified, "指定なし"}, {GuildAcclaimStates::Everybody, "誰でも歓迎"},
    {GuildAcclaimStates::Beginners, "初心者歓迎"}, {GuildAcclaimStates::Intermediates, "中級者歓迎"},
    {GuildAcclaimStates::Experts, "上級者歓迎"},
};

// Each value is a position in the table inside guildMenuOf. Inserting or moving one without the
// same change there would pair entries with the wrong label and icon.
enum class GuildManagementMenuTypes : uint32_t {
    Settings = 0,
    Investment,
    Membership,
    Appointment,
    Expulsion,
    Leave,
    Dissolution
};

/// Label, icon path and type of each entry.
using GuildMenuList = std::vector<std::tuple<std::string, std::string, GuildManagementMenuTypes>>;

// Runs during the set-up of the globals below, so its table is a local: a global table in another
// source file might not be constructed yet.
GuildMenuList guildMenuOf(const std::vector<GuildManagementMenuTypes>& types);

// The master can dissolve the guild but has no Leave entry; the other two ranks have Leave and no
// Dissolution.
inline const GuildMenuList GuildMasterMenuList =
    guildMenuOf({GuildManagementMenuTypes::Settings, GuildManagementMenuTypes::Investment,
                 GuildManagementMenuTypes::Membership, GuildManagementMenuTypes::Appointment,
                 GuildManagementMenuTypes::Expulsion, GuildManagementMenuTypes::Dissolution});
inline const GuildMenuList GuildSubMasterMenuList =
    guildMenuOf({GuildManagementMenuTypes::Investment, GuildManagementMenuTypes::Membership,
                 GuildManagementMenuTypes::Expulsion, GuildManagementMenuTypes::Leave});
inline const GuildMenuList GuildMemberMenuList =
    guildMenuOf({GuildManagementMenuTypes::Investment, GuildManagementMenuTypes::Leave});

// The result refers to one of the three global lists, so nothing is copied and the caller may keep
// the reference while the program runs.
const GuildMenuList& guildMenuListOfRank(uint32_t rank);

} // namespace QVN::Model
