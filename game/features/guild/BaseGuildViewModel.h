// The guild data that one guild screen reads, and the guild requests that fill it. Every guild screen owns a fresh one
// through a shared pointer, so what it holds lives exactly as long as the screen.
#pragma once

#include "game/records/ErrorCodeDto.h"
#include "game/records/GuildDtos.h"
#include "game/records/GuildRequestDtos.h"
#include "game/ui/viewmodel/BaseViewModel.h"

#include <functional>
#include <string>
#include <vector>

namespace QVN::Model {

/// What the member list is sorted by.
enum class MemberSortType : int { JoinDate = 0, Level, WeaponType, LastLogin, Invested };

/// How a guild's top screen is opened.
enum class GuildViewType : int { Own = 0, Joinable = 1, Inviting = 2 };

} // namespace QVN::Model

namespace QVN::ViewModel {

class BaseGuildViewModel;

/// The system-event completion that ends a view model's request as a failure.
std::function<void(const Model::Dto::ErrorCodeDto&)>
systemEventOf(const std::function<void(bool, const Model::Dto::ErrorCodeDto&)>& done);

class BaseGuildViewModel : public BaseViewModel, public Helper::enable_smartptr_from_this<BaseGuildViewModel> {
public:
    using Done = std::function<void(bool ok, const Model::Dto::ErrorCodeDto& error)>;
    using Created = std::function<void(bool ok, const Model::Dto::GuildDto& guild, const Model::Dto::ErrorCodeDto&)>;
    using Guilds = std::vector<Model::Dto::GuildDto>;
    using Members = std::vector<Model::Dto::GuildMemberDto>;
    using Invitations = std::vector<Model::Dto::GuildMemberInvitationDto>;
    using Applications = std::vector<Model::Dto::GuildMemberApplyDto>;

    // Each list is asked for whole, as large a page as its row takes.
    static constexpr uint32_t InvitationPage = Model::Dto::HuntersGuildsMembersInvitationsAllGetRequestDto::LargestPage;
    static constexpr uint32_t ApplicationPage = Model::Dto::GuildsMembersAppliesAllGetRequestDto::LargestPage;
    static constexpr uint32_t SearchPage = Model::Dto::GuildsAllSearchRequestDto::LargestPage;

    const Guilds& GetRecommendGuilds() const { return _recommended; }
    const Invitations& GetGuildInvitations() const { return _invitations; }
    size_t GetGuildInvitationsCount() const { return _invitations.size(); }
    const Model::Dto::GuildDto& GetGuildDto() const { return _guild; }
    void SetGuildDto(Model::Dto::GuildDto&& guild) { _guild = std::move(guild); }
    const Guilds& GetSearchResults() const { return _searchResults; }
    const Applications& GetAppliesAllGetResults() const { return _applications; }
    size_t GetAppliesAllGetResultsCount() const { return _applications.size(); }

    /// Read once, on first use, and kept for the view model's life.
    uint32_t GetMyHunterId();
    uint32_t GetMyGuildId();
    uint32_t MyGuildId() { return GetMyGuildId(); }
    /// The own rank in the stored guild; 0 when the hunter is not among its members.
    uint32_t GetGuildRank();

    /// Appends to the recommended guilds: they are never cleared.
    void RecommendGuildRequest(Done done);
    void GuildGetRequest(uint32_t guildId, Done done, const void* owner = nullptr);
    void GuildAppliesJoinRequest(uint32_t guildId, Done done);
    void GuildJoinRequest(uint32_t guildId, Done done);
    void GuildLeaveRequest(uint32_t guildId, Done done);
    void GuildsMembersAppointRequest(uint32_t guildId, uint32_t hunterId, uint32_t rank, Done done);
    /// Always for the own guild: the id given is not used.
    void GuildsMembersExpelRequest(uint32_t guildId, uint32_t hunterId, Done done);
    void GuildUpdate(uint32_t guildId, const std::string& name, uint32_t playStyle, uint32_t activeTime,
                     uint32_t acclaimState, uint32_t joinState, Done done);
    void GuildsDissolutionRequest(uint32_t guildId, Done done);
    /// Always for the own guild: the id given is not used.
    void GuildDonateRequest(uint32_t guildId, uint32_t amount, Done done);
    void GuildInvitationsAllGetRequest(Done done);
    /// Always for the own guild: the id given is not used.
    void AppliesAllGetRequest(uint32_t guildId, Done done);
    /// "name" goes only when it is not empty; the three conditions always.
    void GuildSearchRequest(const std::string& name, uint32_t time, uint32_t playStyle, uint32_t acclaimState,
                            Done done);
    void requestGuildCreate(Created done);

    /// By the member-sort settings, read on every call. Not stable.
    static void DoSortGuildMember(Members& members);
    /// Master first, then the sub-masters, then the members. Not stable.
    static void DoSortWithSubMaster(Members& members);

protected:
    /// Sends the settings; the answer's guild replaces the stored one.
    void _sendUpdate(uint32_t guildId, const Model::Dto::GuildsUpdateRequestDto& settings, Done done);
    /// A completion of a request that answers with the guild, which then replaces the stored one.
    std::function<void(bool, Model::Dto::GuildDto&, const Model::Dto::ErrorCodeDto&)> _storingGuild(Done done);

private:
    Guilds _recommended;
    Invitations _invitations;
    Model::Dto::GuildDto _guild;
    Guilds _searchResults;
    Applications _applications;
    uint32_t _hunterId = 0;
    uint32_t _guildId = 0;
};

} // namespace QVN::ViewModel
