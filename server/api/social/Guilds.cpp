/*
 * Handles the requests that found, change and run a guild. Apart from founding, a handler loads
 * the guild by the number in the path, and those that change it check the request, alter the
 * loaded record and save it at the end. Changes live only in that Guild object until save(), so a
 * handler that returned without it would lose them. Most answers go through saveAndShow(), which
 * the recruiting endpoints can share.
 */
#include "server/api/social/Guilds.h"

#include "game/records/GuildRequestDtos.h"
#include "game/records/ItemId.h"
#include "server/api/Call.h"
#include "server/api/social/Guild.h"

#include <algorithm>

namespace server::api {

namespace {

using namespace QVN::Model;

constexpr Master<GuildEffectMasterDto> Effects{"guild_effects"};
constexpr long MaxSubMasters = 3;

// The request brings no settings: the name, made from the founder's, and the comment are defaults
// that updateGuild() can replace.
GuildRequestResponseDto createGuild(Call& call)
{
    // "param" is what a founder must hold, "price" what founding costs.
    const ItemDto& creation = call.masters.get(master::Items, ItemId::GuildCreation);
    // What must be held and what is paid are separate figures: with a param of 5000 and a price of
    // 3000, a founder holding 4000 is refused.
    require(call.me().itemCount(ItemId::Zeny) >= creation.param, Error::NotEnoughZeny);
    Guild guild = Guild::found(call, call.callerId, call.me().hunter.name + "のギルド");
    call.me().payItem(ItemId::Zeny, creation.price);
    guild.record.comment = "よろしくお願いします。";
    return saveAndShow(guild);
}

GuildRequestResponseDto getGuild(Call& call)
{
    return {Guild(call, call.number()).shown()};
}

template <class Choice>
Choice choiceOf(uint32_t value, const std::map<Choice, std::string>& choices)
{
    // The number comes from the client and a cast alone would take any value, so only choices that
    // have a text are let through.
    require(choices.contains(Choice{value}), Error::BadRequest);
    return Choice{value};
}

GuildRequestResponseDto updateGuild(Call& call, const GuildsUpdateRequestDto& settings)
{
    Guild guild(call, call.number());
    requireText(settings.name, 1);
    requireText(settings.comment, 0);
    requireText(settings.information, 0);

    guild.record.name = settings.name;
    guild.record.comment = settings.comment;
    // A reference into the guild's record, so the assignments below are saved with it. The
    // request's information becomes the profile's message, while its comment belongs to the guild
    // itself.
    GuildMemberQualificationDto& profile = guild.profile();
    profile.message = settings.information;
    profile.play_style = choiceOf(settings.play_style, GuildPlayStyleTexts);
    profile.active_time = choiceOf(settings.active_time, GuildTimeTexts);
    profile.acclaim_state = choiceOf(settings.acclaim_state, GuildAcclaimStatesTexts);
    profile.join_state = choiceOf(settings.join_state, GuildApprovalTexts);
    return saveAndShow(guild);
}

void leaveGuild(Call& call)
{
    Guild guild(call, call.number());
    // The master's way out is dissolveGuild(), as appoint() hands out no rank but sub-master and
    // member.
    require(guild.member(call.callerId).rank != GuildRank::Master, Error::MasterCannotLeave);
    guild.release(call.callerId);
    guild.save();
}

void dissolveGuild(Call& call)
{
    Guild(call, call.number()).dissolve();
}

/// The member whom the body names. Refuses unless the caller, whose rank its row holds, stands above that member.
GuildMemberDto& subordinate(Call& call, Guild& guild, uint32_t hunterId)
{
    const uint32_t ownRank = guild.member(call.callerId).rank;
    GuildMemberDto& member = guild.member(hunterId);
    // A smaller number is a higher rank. Equal ranks are refused too, so nobody can appoint or
    // expel themselves, nor one sub-master another.
    require(ownRank < member.rank, Error::NoGuildRight);
    return member;
}

GuildRequestResponseDto appoint(Call& call, const GuildsMembersAppointRequestDto& appointment)
{
    Guild guild(call, call.number());
    GuildMemberDto& member = subordinate(call, guild, appointment.hunter_id);
    const uint32_t rank = appointment.rank;
    // Master is not accepted, so a guild cannot gain a second one here.
    require(rank == GuildRank::SubMaster || rank == GuildRank::Member, Error::BadRequest);
    // The limit is checked only when the number of sub-masters would grow. With three of them a
    // further promotion is refused, while naming one of the three again passes.
    if (rank == GuildRank::SubMaster && member.rank != GuildRank::SubMaster)
        require(std::ranges::count(*guild.record.members, uint32_t{GuildRank::SubMaster}, &GuildMemberDto::rank) <
                    MaxSubMasters,
                Error::LimitReached);
    member.rank = rank;
    member.updated_at = call.now;
    return saveAndShow(guild);
}

GuildRequestResponseDto expel(Call& call, const GuildsMembersExpelRequestDto& expelled)
{
    Guild guild(call, call.number());
    // subordinate() runs first, as the argument, so a caller without the right is refused before
    // anyone is released.
    guild.release(subordinate(call, guild, expelled.hunter_id).hunter_id);
    return saveAndShow(guild);
}

GuildRequestResponseDto donate(Call& call, const GuildsMembersDonateRequestDto& donation)
{
    Guild guild(call, call.number());
    // The donation is credited to the caller's membership and paid from the caller's own zeny.
    // Saving comes after both, so a refusal by either leaves the guild unsaved.
    guild.credit(call.callerId, donation.gold);
    call.me().payItem(ItemId::Zeny, donation.gold);
    return saveAndShow(guild);
}

const GuildEffectMasterDto& effectOfItem(World& world, uint32_t itemId)
{
    // The rows are keyed by effect id, not by item, hence the walk. The first effect in state 1
    // for the item wins; an item with none is refused as not found.
    for (const auto& [id, effect] : world.masters.rows(Effects)) {
        if (effect.item_id == itemId && effect.state == 1)
            return effect;
    }
    throw Refusal(Error::NotFound);
}

/// Any member may give crystals of their own; only officers spend the guild's zeny.
void payForEffect(Call& call, Guild& guild, const ItemDto& item)
{
    if (ItemBuyType(item.buy_type) == ItemBuyType::Crystal) {
        // Adds the price to the member's crystal figure in the guild; the crystals themselves are
        // taken from the caller in the next step.
        guild.member(call.callerId).funds.crystal += item.price;
        return call.me().payItem(ItemId::Crystal, item.price);
    }
    // Every buy type other than crystal ends up here and is paid from the guild's funds.
    guild.requireRank(call.callerId, GuildRank::SubMaster);
    // Must precede the subtraction, so that the funds cannot drop below zero: 500 pays a price of
    // 500 and leaves 0, while 499 is refused.
    require(guild.record.funds.current_gold >= item.price, Error::NotEnoughGuildFunds);
    guild.record.funds.current_gold -= item.price;
}

GuildRequestResponseDto startEffect(Call& call, const GuildsMembersCrystalOfferRequestDto& offering)
{
    Guild guild(call, call.number());
    // Looks the item up among the effects first, so that a client cannot start one with an item
    // that merely exists.
    const GuildEffectMasterDto& effect = effectOfItem(call, offering.item_id);
    const ItemDto& item = call.masters.get(master::Items, effect.item_id);
    payForEffect(call, guild, item);

    auto& running = guild.record.effects;
    // Effects are told apart by the item's type, not its id: two different items of one type
    // cannot run side by side.
    require(std::ranges::count(running, item.type, &GuildEffectsDto::type) == 0, Error::AlreadyDone);
    // The last value is the moment at which the effect ends: started at 1000 with an effect_time
    // of 3600, it is 4600.
    running.push_back({item.id, item.type, call.now + item.effect_time});
    return saveAndShow(guild);
}

} // namespace

// The answer is built after saving and from the same object, so it shows the guild as it was
// saved.
GuildRequestResponseDto saveAndShow(Guild& guild)
{
    guild.save();
    return {guild.shown()};
}

// The handlers are local to this file, so one without a line here cannot be reached.
void addGuildEndpoints(Router& router)
{
    router.add<EndpointId::GuildsCreate>(createGuild);
    router.add<EndpointId::GuildsGet>(getGuild);
    router.add<EndpointId::GuildsUpdate>(updateGuild);
    router.add<EndpointId::GuildsLeave>(leaveGuild);
    router.add<EndpointId::GuildsDissolution>(dissolveGuild);
    router.add<EndpointId::GuildsMembersAppoint>(appoint);
    router.add<EndpointId::GuildsMembersExpel>(expel);
    router.add<EndpointId::GuildsMembersDonate>(donate);
    router.add<EndpointId::GuildsMembersCrystalOffer>(startEffect);
}

} // namespace server::api
