/*
 * Handles how hunters find a guild and get into one: searches, direct joins, applications and
 * invitations. The searches share guildsWhere, which walks the kept standings and tests each guild
 * with the handler's own filter. The requests that admit open a Guild, check it, change it and end
 * in save or saveAndShow. A player's answer is waited for as a stored application or invitation,
 * which the answering request takes out again, while a computer's consent is immediate.
 */
#include "game/records/GuildRequestDtos.h"
#include "server/api/Call.h"
#include "server/api/Paging.h"
#include "server/api/social/Friends.h"
#include "server/api/social/Guild.h"
#include "server/api/social/Guilds.h"

namespace server::api {

namespace {

using namespace QVN::Model;

// Also the whole of what a caller can get, since recommendGuilds takes no paging from the request.
constexpr size_t RecommendedCount = 20;

/// The page of the guilds that fit, the liveliest first. The kept order is walked only as far as the page reaches, and
/// only over the guilds that hold the rarest of what every fitting one holds.
Page<GuildDto> guildsWhere(World& world, const Paging& paging, const GuildStandings::Wanted& holding, auto fits)
{
    // `fitting` counts the guilds that passed the filter, not those walked. With an offset of 20
    // and an end of 40, the first 20 are only counted, the next 20 become rows, and a 41st sets
    // hasNext and ends the walk.
    Page<GuildDto> page;
    size_t fitting = 0;
    world.realm.guildStandings.byMembers(holding, [&](const GuildDto& guild) {
        // The filter gets the profile as a reference, so each guild in the standings must carry
        // its member_qualification.
        if (!fits(guild, *guild.member_qualification))
            return true;
        if (fitting >= paging.offset && fitting < paging.end())
            page.rows.push_back(guild);
        // Counted after the row test, so that above `fitting` is still this guild's index from
        // zero. One guild past the page has to be found before hasNext can be true.
        page.hasNext = ++fitting > paging.end();
        return !page.hasNext;
    });
    return page;
}

/// As clients get them. A guild dissolved since the kept order was read is left out.
std::vector<GuildDto> shownGuilds(World& world, const std::vector<GuildDto>& guilds)
{
    // The rows can come out fewer than the page held, while the caller's hasNext still speaks of
    // the standings. A short page is therefore no sign of the last one.
    std::vector<GuildDto> shown;
    for (const GuildDto& entry : guilds) {
        if (const auto guild = Guild::find(world, entry.id))
            shown.push_back(guild->shown());
    }
    return shown;
}

/// A condition that is not given, or given as "unspecified", fits everything.
template <class Choice>
bool fitsChoice(std::optional<uint32_t> wanted, Choice offered)
{
    // A guild whose own choice is Unspecified is found only by a search that leaves the choice
    // open, not by one that names another choice.
    return !wanted || Choice{*wanted} == Choice::Unspecified || Choice{*wanted} == offered;
}

// The view borrows the request's string, so the request must outlive whatever holds the view.
std::string_view textOf(const std::optional<std::string>& text)
{
    return text ? std::string_view(*text) : std::string_view();
}

/// The choice that every guild which fits holds, if there is one.
template <class Choice>
std::optional<Choice> heldChoice(std::optional<uint32_t> wanted)
{
    // Offered Unspecified, fitsChoice is true exactly when the wish is missing or Unspecified. In
    // the other branch `wanted` therefore has a value to read.
    return fitsChoice(wanted, Choice::Unspecified) ? std::nullopt : std::optional(Choice{*wanted});
}

// Any part of the name will do, and upper and lower case count as different.
bool fitsName(const std::optional<std::string>& wanted, const GuildDto& guild)
{
    return !wanted || guild.name.find(*wanted) != std::string::npos;
}

// Guilds that want an application first count as joinable too; only closed and full ones do not.
// With 30 of 30 members a guild is out, with 29 it is in.
bool isJoinable(const GuildDto& guild)
{
    return guild.member_qualification->join_state != GuildApproval::Closed &&
           guild.current_member_count < guild.max_member_count;
}

GuildsAllSearchRequestResponseDto searchGuilds(Call& call, const GuildsAllSearchRequestDto& wanted)
{
    // This only narrows the walk. It follows the rarest of these conditions, so the filter below
    // has to test all of them again.
    const GuildStandings::Wanted holding{.name = textOf(wanted.name),
                                         .playStyle = heldChoice<GuildPlayStyle>(wanted.play_style),
                                         .activeTime = heldChoice<GuildTime>(wanted.active_time),
                                         .acclaimState = heldChoice<GuildAcclaimStates>(wanted.acclaim_state)};
    const auto page = guildsWhere(call, Paging::of(wanted), holding, [&](const GuildDto& guild, const auto& profile) {
        return fitsName(wanted.name, guild) && fitsChoice(wanted.play_style, profile.play_style) &&
               fitsChoice(wanted.active_time, profile.active_time) &&
               fitsChoice(wanted.acclaim_state, profile.acclaim_state);
    });
    return {shownGuilds(call, page.rows), page.hasNext};
}

GuildsRecommendGetRequestResponseDto recommendGuilds(Call& call)
{
    // Zero for a caller without a guild, as requireAdmissible reads it.
    const uint32_t ownId = call.me().hunter.guild_id;
    // The empty braces are a `Wanted` without conditions, so the walk is not narrowed and the
    // filter alone decides.
    const auto page = guildsWhere(call, {.limit = RecommendedCount}, {}, [&](const GuildDto& guild, const auto&) {
        return guild.id != ownId && isJoinable(guild);
    });
    return {shownGuilds(call, page.rows)};
}

/// "level" is the guild's, give or take "level_range"; "hunter_id" is its master's.
GuildsMembersQualificationsAllSearchRequestResponseDto
searchProfiles(Call& call, const GuildsMembersQualificationsAllSearchRequestDto& wanted)
{
    // Level, master and joinability are not among what can be looked up here, so the filter alone
    // tests them.
    const GuildStandings::Wanted holding{.name = textOf(wanted.name),
                                         .activeTime = heldChoice<GuildTime>(wanted.active_time)};
    // A condition left out falls back to the guild's own value and so compares equal: without a
    // level the gap is 0, and without a hunter_id the master matches himself.
    auto page = guildsWhere(call, Paging::of(wanted), holding, [&](const GuildDto& guild, const auto& profile) {
        // Taken in 64 signed bits, so that a guild below the wanted level gives a small gap: 3
        // against 5 is 2, not a wrapped unsigned number. Level 10 with a range of 2 finds levels 8
        // to 12; without a range only level 10 fits.
        const int64_t levelGap = std::abs(int64_t{guild.level} - wanted.level.value_or(guild.level));
        return fitsName(wanted.name, guild) && fitsChoice(wanted.active_time, profile.active_time) &&
               levelGap <= wanted.level_range.value_or(0) &&
               wanted.hunter_id.value_or(guild.hunter_id) == guild.hunter_id &&
               (wanted.joinable.value_or(0) == 0 || isJoinable(guild));
    });
    std::vector<GuildMemberQualificationDto> profiles;
    for (const GuildDto& guild : page.rows)
        profiles.push_back(*guild.member_qualification);
    return {std::move(profiles), page.hasNext};
}

GuildsMembersQualificationsGetRequestResponseDto getProfile(Call& call)
{
    return {Guild(call, call.number()).profile()};
}

// True for approval and false for refusal. Any other state the client sends is a bad request, so
// callers need not handle a third case.
bool isApproval(GuildMemberInvitationStates answer)
{
    require(answer == GuildMemberInvitationStates::Approve || answer == GuildMemberInvitationStates::Refuse,
            Error::BadRequest);
    return answer == GuildMemberInvitationStates::Approve;
}

// Checks the hunter who would enter: the caller in join and apply, the invited one in invite. A
// guild_id of 0 means no guild.
void requireAdmissible(World& world, const Guild& guild, uint32_t hunterId)
{
    require(world.player(hunterId).hunter.guild_id == 0, Error::AlreadyInGuild);
    require(!guild.isFull(), Error::GuildFull);
}

GuildRequestResponseDto join(Call& call)
{
    Guild guild(call, call.number());
    // Stricter than apply, which takes any guild that is not closed: walking in without being
    // asked needs NotRequired.
    require(guild.profile().join_state == GuildApproval::NotRequired, Error::NotRecruiting);
    requireAdmissible(call, guild, call.callerId);
    guild.admit(call.callerId);
    return saveAndShow(guild);
}

void apply(Call& call)
{
    Guild guild(call, call.number());
    require(guild.profile().join_state != GuildApproval::Closed, Error::NotRecruiting);
    requireAdmissible(call, guild, call.callerId);
    // The master sees the guild's applications.
    guild.requireNoBlockWithMaster(call.callerId);
    // A player as master gets the application to answer later through answerApplication. A
    // computer master agrees at once, so the hunter is admitted and no application is kept.
    if (!isComputer(call, guild.record.hunter_id))
        return guild.receiveApplication(call.callerId);
    guild.admit(call.callerId);
    guild.save();
}

/// Every member may look, as its row says: the guild's top screen counts them.
GuildsMembersAppliesAllGetRequestResponseDto listApplications(Call& call,
                                                              const GuildsMembersAppliesAllGetRequestDto& asked)
{
    // Applications are stored under their guild's id. The hunter's summary is filled into a copy
    // at each reading, so it shows the hunter as of now and not as of the application.
    auto page = Paging::of(asked).shown(call.store.all(table::Applications, call.number()),
                                        [&](GuildMemberApplyDto application) {
                                            application.hunter = call.summary(application.hunter_id);
                                            return application;
                                        });
    return {std::move(page.rows), page.hasNext};
}

GuildRequestResponseDto answerApplication(Call& call, const GuildsMembersAppliesUpdateRequestDto& answer)
{
    Guild guild(call, call.number(0));
    // Looked up under this guild's id, so the second number in the path reaches only applications
    // made to this guild.
    const auto application = call.store.get(table::Applications, guild.record.id, call.number(1));
    // Taken out whatever the answer, since a refusal uses the application up as well. The copy
    // above still names the hunter to admit.
    call.store.remove(table::Applications, guild.record.id, application.id);
    if (isApproval(GuildMemberInvitationStates{answer.state}))
        guild.admit(application.hunter_id);
    return saveAndShow(guild);
}

/// Any member may, as its row says: the status screen offers it to all of them.
void invite(Call& call, const GuildsMembersInvitationsSendRequestDto& invited)
{
    Guild guild(call, call.number());
    const uint32_t hunterId = invited.hunter_id;
    requireReachable(call, hunterId);
    // The same conditions as for an applicant, but without a look at join_state: a closed guild
    // can still invite.
    requireAdmissible(call, guild, hunterId);
    guild.requireNoBlockWithMaster(hunterId);
    // The decision lies with the invited hunter, so here it is he, not the master, who is tested
    // for being a computer. A player's invitation waits for answerInvitation.
    if (!isComputer(call, hunterId))
        return guild.invite(call.callerId, hunterId);
    guild.admit(hunterId);
    guild.save();
}

/// With the guild, and with whichever of the two hunters is not the one who looks.
GuildMemberInvitationDto shown(Call& call, GuildMemberInvitationDto invitation)
{
    // The names are copied from the records just filled in, so the flat fields and the nested ones
    // agree.
    invitation.guild = Guild(call, invitation.guild_id).shown();
    invitation.guild_name = invitation.guild->name;
    // With hunter_id 5 and opponent_id 7, caller 7 is shown hunter 5. Caller 5 is shown hunter 7,
    // and so is any other member who looks at the guild's list.
    invitation.hunter =
        call.summary(invitation.opponent_id == call.callerId ? invitation.hunter_id : invitation.opponent_id);
    invitation.hunter_name = invitation.hunter->name;
    return invitation;
}

// Serves both directions: the lists differ only in where their invitations come from, as `shown`
// picks the other hunter by the caller.
GuildMemberInvitationPageDto pageOfInvitations(Call& call, const Paging& paging,
                                               std::vector<GuildMemberInvitationDto> invitations)
{
    auto page = paging.shown(std::move(invitations), [&](const auto& invitation) { return shown(call, invitation); });
    return {std::move(page.rows), page.hasNext};
}

GuildMemberInvitationPageDto listSentInvitations(Call& call, const GuildsMembersInvitationsAllGetRequestDto& asked)
{
    return pageOfInvitations(call, Paging::of(asked), Guild(call, call.number()).invitations());
}

GuildMemberInvitationPageDto listReceivedInvitations(Call& call,
                                                     const HuntersGuildsMembersInvitationsAllGetRequestDto& asked)
{
    // Invitations are stored under the hunter who received them, so the caller's id alone finds
    // his.
    return pageOfInvitations(call, Paging::of(asked), call.store.all(table::Invitations, call.callerId));
}

HuntersGuildsMembersInvitationsGetRequestResponseDto getInvitation(Call& call)
{
    return {shown(call, call.store.get(table::Invitations, call.callerId, call.number()))};
}

void answerInvitation(Call& call, const HuntersGuildsMembersInvitationsUpdateRequestDto& answer)
{
    // Read before the removal, because the guild's id is still needed afterwards. The caller's id
    // is part of the key, so nobody can answer for another hunter.
    const auto invitation = call.store.get(table::Invitations, call.callerId, call.number());
    call.store.remove(table::Invitations, call.callerId, invitation.id);
    // A refusal ends with the removal and does not open the guild at all.
    if (isApproval(answer.state)) {
        Guild guild(call, invitation.guild_id);
        guild.admit(call.callerId);
        guild.save();
    }
}

} // namespace

void addRecruitingEndpoints(Router& router)
{
    router.add<EndpointId::GuildsAllSearch>(searchGuilds);
    router.add<EndpointId::GuildsRecommendGet>(recommendGuilds);
    router.add<EndpointId::GuildsMembersQualificationsAllSearch>(searchProfiles);
    router.add<EndpointId::GuildsMembersQualificationsGet>(getProfile);
    router.add<EndpointId::GuildsJoin>(join);
    router.add<EndpointId::GuildsMembersAppliesCreate>(apply);
    router.add<EndpointId::GuildsMembersAppliesAllGet>(listApplications);
    router.add<EndpointId::GuildsMembersAppliesUpdate>(answerApplication);
    router.add<EndpointId::GuildsMembersInvitationsSend>(invite);
    router.add<EndpointId::GuildsMembersInvitationsAllGet>(listSentInvitations);
    router.add<EndpointId::HuntersGuildsMembersInvitationsAllGet>(listReceivedInvitations);
    router.add<EndpointId::HuntersGuildsMembersInvitationsGet>(getInvitation);
    router.add<EndpointId::HuntersGuildsMembersInvitationsUpdate>(answerInvitation);
}

} // namespace server::api
