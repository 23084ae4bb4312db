/*
 * Sends the guild requests of the screens and keeps what they bring: the guild, recommendations,
 * search results, invitations and applications. Each request gets two endings, one for its answer
 * and one for an app-wide notice, and both lead to the caller's callback. Answers that are kept
 * are stored before the callback runs, so it can read the new data; a failed one leaves the old
 * data in place. The player's own hunter and guild ids are fetched at first use and then
 * remembered.
 */
#include "game/features/guild/BaseGuildViewModel.h"

#include "game/base/QVNUserDefault.h"
#include "game/model/api/GuildMemberRequests.h"
#include "game/model/api/GuildRequests.h"
#include "game/model/tables/user/HunterModel.h"

#include <algorithm>

namespace QVN::ViewModel {

using namespace Model;
using Dto::ErrorCodeDto;
using Dto::GuildDto;
using Dto::GuildMemberDto;
using Helper::QVNUserDefault;

namespace {

/// A member without a hunter record counts as 0 for a hunter value, so it goes first when ascending.
uint32_t sortValueOf(const GuildMemberDto& member, MemberSortType key)
{
    const auto& hunter = member.hunter;
    switch (key) {
    case MemberSortType::JoinDate: return member.created_at;
    case MemberSortType::Level: return hunter ? hunter->level : 0;
    case MemberSortType::WeaponType: return hunter ? uint16_t(hunter->weapon_type) : 0;
    case MemberSortType::LastLogin: return hunter ? hunter->last_accessed_at : 0;
    case MemberSortType::Invested: return member.funds.gold;
    }
    // Reached when the key is none of those above, which can happen as `DoSortGuildMember` casts a
    // stored number without a check; the join date then decides.
    return member.created_at;
}

void report(const BaseGuildViewModel::Done& done, bool ok, const ErrorCodeDto& error)
{
    // Callers may pass no callback; calling an empty `std::function` would throw.
    if (done)
        done(ok, error);
}

} // namespace

/// An app-wide notice ends the request as a failure, so that whoever waits (a loading indicator) hears of it.
std::function<void(const ErrorCodeDto&)> systemEventOf(const std::function<void(bool, const ErrorCodeDto&)>& done)
{
    // Holds a copy of `done` and nothing of the view model, so unlike the answers it is not tied
    // to the object through `weakly`.
    return [done](const ErrorCodeDto& error) { report(done, false, error); };
}

uint32_t BaseGuildViewModel::GetMyHunterId()
{
    // 0 stands for "not known yet": as long as the model gives 0, each call asks again.
    if (_hunterId == 0)
        _hunterId = HunterModel::getInstance()->GetHunterId();
    return _hunterId;
}

uint32_t BaseGuildViewModel::GetMyGuildId()
{
    // A player without a guild is asked about anew each time. Once an id other than 0 is found,
    // this method keeps to it.
    if (_guildId == 0)
        _guildId = HunterModel::getInstance()->GetHunter().guild_id;
    return _guildId;
}

uint32_t BaseGuildViewModel::GetGuildRank()
{
    // Rank 0 means that it is unknown: the guild has no member list yet, or the player is not in
    // it. A request that stores the guild has to succeed first.
    if (!_guild.members)
        return 0;
    const auto found = std::ranges::find(*_guild.members, GetMyHunterId(), &GuildMemberDto::hunter_id);
    return found != _guild.members->end() ? found->rank : 0;
}

// The shared ending of the requests that answer with a guild. On success the whole of `_guild` is
// replaced, its members included, so references into the old one must not be kept across a
// request.
std::function<void(bool, GuildDto&, const ErrorCodeDto&)> BaseGuildViewModel::_storingGuild(Done done)
{
    return weakly(this, [this, done](bool ok, GuildDto& guild, const ErrorCodeDto& error) {
        if (ok)
            _guild = std::move(guild);
        report(done, ok, error);
    });
}

void BaseGuildViewModel::RecommendGuildRequest(Done done)
{
    API::GuildsRecommendGetRequest().send(weakly(this,
                                                 [this, done](const ErrorCodeDto& error, Guilds& guilds) {
                                                     // This answer comes without a success flag, so the
                                                     // error code decides. The guilds are appended,
                                                     // unlike the other lists, which are replaced: two
                                                     // answers of 10 guilds leave 20, and duplicates are
                                                     // not removed.
                                                     if (error.succeeded())
                                                         _recommended.insert(_recommended.end(), guilds.begin(),
                                                                             guilds.end());
                                                     report(done, error.succeeded(), error);
                                                 }),
                                          systemEventOf(done));
}

void BaseGuildViewModel::GuildGetRequest(uint32_t guildId, Done done, const void*)
{
    API::GuildsGetRequest(guildId).send(_storingGuild(done), systemEventOf(done));
}

void BaseGuildViewModel::GuildAppliesJoinRequest(uint32_t guildId, Done done)
{
    API::GuildsMembersAppliesCreateRequest(guildId).send(
        weakly(this, [done](bool ok, const ErrorCodeDto& error) { report(done, ok, error); }), systemEventOf(done));
}

void BaseGuildViewModel::GuildJoinRequest(uint32_t guildId, Done done)
{
    // The guild in the answer is not stored; `_guild` is filled by `GuildGetRequest`.
    API::GuildsJoinRequest(guildId).send(
        weakly(this, [done](bool ok, GuildDto&, const ErrorCodeDto& error) { report(done, ok, error); }),
        systemEventOf(done));
}

void BaseGuildViewModel::GuildLeaveRequest(uint32_t guildId, Done done)
{
    API::GuildsLeaveRequest(guildId).send(
        weakly(this, [done](bool ok, const ErrorCodeDto& error) { report(done, ok, error); }), systemEventOf(done));
}

void BaseGuildViewModel::GuildsMembersAppointRequest(uint32_t guildId, uint32_t hunterId, uint32_t rank, Done done)
{
    API::GuildsMembersAppointRequest({.hunter_id = hunterId, .rank = rank}, guildId)
        .send(_storingGuild(done), systemEventOf(done));
}

void BaseGuildViewModel::GuildsMembersExpelRequest(uint32_t, uint32_t hunterId, Done done)
{
    // Goes to the player's own guild whatever id the caller passes, whereas
    // `GuildsMembersAppointRequest` uses the id it is given.
    API::GuildsMembersExpelRequest({.hunter_id = hunterId}, GetMyGuildId())
        .send(_storingGuild(done), systemEventOf(done));
}

void BaseGuildViewModel::_sendUpdate(uint32_t guildId, const Dto::GuildsUpdateRequestDto& settings, Done done)
{
    API::GuildsUpdateRequest(settings, guildId).send(_storingGuild(done), systemEventOf(done));
}

void BaseGuildViewModel::GuildUpdate(uint32_t guildId, const std::string& name, uint32_t playStyle, uint32_t activeTime,
                                     uint32_t acclaimState, uint32_t joinState, Done done)
{
    // The caller gives no information or comment text here, so both are sent as "_".
    _sendUpdate(guildId,
                {.name = name,
                 .information = "_",
                 .comment = "_",
                 .play_style = playStyle,
                 .active_time = activeTime,
                 .acclaim_state = acclaimState,
                 .join_state = joinState},
                std::move(done));
}

void BaseGuildViewModel::GuildsDissolutionRequest(uint32_t guildId, Done done)
{
    API::GuildsDissolutionRequest(guildId).send(
        weakly(this, [done](bool ok, const ErrorCodeDto& error) { report(done, ok, error); }), systemEventOf(done));
}

void BaseGuildViewModel::GuildDonateRequest(uint32_t, uint32_t amount, Done done)
{
    // The caller's guild id is ignored here too. The answer is the guild itself, so its new state
    // is in `_guild` when `done` runs.
    API::GuildsMembersDonateRequest({.gold = amount}, GetMyGuildId()).send(_storingGuild(done), systemEventOf(done));
}

void BaseGuildViewModel::GuildInvitationsAllGetRequest(Done done)
{
    // Asks for one page from the start. The answer replaces the list, so it never holds more than
    // the last answer brought.
    API::HuntersGuildsMembersInvitationsAllGetRequest({.limit = InvitationPage, .offset = 0}, GetMyHunterId())
        .send(weakly(this,
                     [this, done](bool ok, Invitations& invitations, uint32_t&, const ErrorCodeDto& error) {
                         if (ok)
                             _invitations = std::move(invitations);
                         report(done, ok, error);
                     }),
              systemEventOf(done));
}

void BaseGuildViewModel::AppliesAllGetRequest(uint32_t, Done done)
{
    // Like the invitations, a single page from offset 0, here for the player's own guild.
    API::GuildsMembersAppliesAllGetRequest({.limit = ApplicationPage, .offset = 0}, GetMyGuildId())
        .send(weakly(this,
                     [this, done](bool ok, Applications& applications, uint32_t&, const ErrorCodeDto& error) {
                         if (ok)
                             _applications = std::move(applications);
                         report(done, ok, error);
                     }),
              systemEventOf(done));
}

void BaseGuildViewModel::GuildSearchRequest(const std::string& name, uint32_t time, uint32_t playStyle,
                                            uint32_t acclaimState, Done done)
{
    Dto::GuildsAllSearchRequestDto conditions{
        .play_style = playStyle, .active_time = time, .acclaim_state = acclaimState, .limit = SearchPage};
    // An empty name is left out of the conditions instead of being sent as a name to look for.
    if (!name.empty())
        conditions.name = name;
    API::GuildsAllSearchRequest(conditions)
        .send(weakly(this,
                     [this, done](bool ok, Guilds& guilds, uint32_t&, const ErrorCodeDto& error) {
                         if (ok)
                             _searchResults = std::move(guilds);
                         report(done, ok, error);
                     }),
              systemEventOf(done));
}

void BaseGuildViewModel::requestGuildCreate(Created done)
{
    // Nothing is stored: the guild goes straight to the callback, which is why this does not use
    // `report`. After an app-wide notice the callback gets an empty guild, to be ignored as `ok`
    // is false.
    API::GuildsCreateRequest().send(weakly(this,
                                           [done](bool ok, GuildDto& guild, const ErrorCodeDto& error) {
                                               if (done)
                                                   done(ok, guild, error);
                                           }),
                                    [done](const ErrorCodeDto& error) {
                                        if (done)
                                            done(false, {}, error);
                                    });
}

void BaseGuildViewModel::DoSortGuildMember(Members& members)
{
    const bool ascending = QVNUserDefault::LoadData(QVNUserDefault::GuildMemberSortAscending, true);
    const auto key = MemberSortType(QVNUserDefault::LoadData(QVNUserDefault::GuildMemberSortKey, 0));
    // Descending swaps the two sides instead of negating the comparison: equal members must
    // compare false both ways, or the sort's behaviour is undefined. Levels 30, none and 12 become
    // none, 12, 30 when ascending and 30, 12, none when descending. Members with equal values may
    // come in any order.
    std::ranges::sort(members, [ascending, key](const GuildMemberDto& a, const GuildMemberDto& b) {
        return ascending ? sortValueOf(a, key) < sortValueOf(b, key) : sortValueOf(b, key) < sortValueOf(a, key);
    });
}

void BaseGuildViewModel::DoSortWithSubMaster(Members& members)
{
    // The lowest rank number comes first, whatever order the player has set. The sort is not
    // stable, so an earlier `DoSortGuildMember` does not decide the order within a rank.
    std::ranges::sort(members, std::less(), &GuildMemberDto::rank);
}

} // namespace QVN::ViewModel
