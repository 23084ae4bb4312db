// The guild enumerations, their display texts and the management menu of each rank.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace QVN::Model {

enum class GuildApproval : uint32_t { Closed = 0, Required = 1, NotRequired = 2 };
enum class GuildTime : uint32_t { Unspecified = 0, Morning, Daytime, Evening, Night };
enum class GuildPlayStyle : uint32_t { Free = 0, Relaxed, Intensive, Questing, Chatting, Unspecified };
enum class GuildAcclaimStates : uint32_t { Unspecified = 0, Everybody, Beginners, Intermediates, Experts };

/// The answer to an invitation or an application.
enum class GuildMemberInvitationStates : uint32_t { Approve = 3, Refuse = 4 };

namespace GuildRank {
enum Enum : uint32_t { Master = 1, SubMaster = 2, Member = 99 };
}

extern const std::map<GuildApproval, std::string> GuildApprovalTexts;
extern const std::map<GuildTime, std::string> GuildTimeTexts;
extern const std::map<GuildPlayStyle, std::string> GuildPlayStyleTexts;
extern const std::map<GuildAcclaimStates, std::string> GuildAcclaimStatesTexts;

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

extern const GuildMenuList GuildMasterMenuList;
extern const GuildMenuList GuildSubMasterMenuList;
extern const GuildMenuList GuildMemberMenuList;

const GuildMenuList& guildMenuListOfRank(uint32_t rank);

} // namespace QVN::Model
