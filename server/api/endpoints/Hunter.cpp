// A hunter's creation, look, profile, tutorial and collection.

#include "game/records/HunterRequestDtos.h"
#include "game/records/ItemId.h"
#include "game/records/RankingDtos.h"
#include "server/api/Accounts.h"
#include "server/api/Call.h"
#include "server/api/Gear.h"
#include "server/api/Paging.h"
#include "server/api/Tutorial.h"
#include "server/api/endpoints/Endpoints.h"

namespace server::api {

using namespace QVN::Model;

namespace {

AvatarGender checkedGender(AvatarGender gender)
{
    require(gender == AvatarGender::Male || gender == AvatarGender::Female, Error::BadRequest);
    return gender;
}

/// The player retries a creation whose answer was lost, so a second one answers with the first one's hunter.
HunterCreateRequestResponseDto create(Call& call, const HunterCreateRequestDto& body)
{
    // Name and gender are checked only when a hunter is really made. A repeated request skips the
    // whole block, so its body may differ from the first one and still gets the stored hunter
    // back.
    if (!call.hasHunter(call.callerId)) {
        requireText(body.name, 1);
        // checkedGender runs while the arguments are evaluated, so a bad gender stops the call
        // before beginHunter is entered.
        beginHunter(call, call.callerId, body.name, checkedGender(body.gender), body.appearance);
    }
    return {call.store.get(table::Users, call.callerId, call.callerId), call.me().hunter};
}

/// "is_free" only says that the player was shown no price: such a change takes a ticket, and never crystals.
HunterAppearancesUpdateRequestResponseDto updateAppearance(Call& call, const HunterAppearancesUpdateRequestDto& body)
{
    Player& me = call.me();
    me.hunter.gender = checkedGender(body.gender);
    me.hunter.appearance = body.appearance;
    // A ticket goes first whenever the player has one, whatever the request says. With no ticket
    // and is_free set to 1, payItem is still asked for a ticket, so the request never turns into a
    // crystal payment. Only with no ticket and is_free absent or 0 is the price of the
    // AvatarChange item taken in crystals.
    if (me.itemCount(ItemId::AvatarChangeTicket) > 0 || body.is_free.value_or(0) != 0)
        me.payItem(ItemId::AvatarChangeTicket, 1);
    else
        me.payItem(ItemId::Crystal, call.masters.get(master::Items, ItemId::AvatarChange).price);
    me.save();
    return {me.hunter, me.itemCount(ItemId::Crystal)};
}

HunterGetRequestResponseDto get(Call& call)
{
    HunterLiteDto hunter = call.summary(call.number());
    // The count serves as a yes or no. Friendship and the block below are both looked up from the
    // caller's side, so the same hunter can get a different answer for another caller.
    hunter.is_friend = std::ranges::count(call.friendIds(call.callerId), hunter.id);
    return {hunter, call.store.has(table::Blocks, call.callerId, hunter.id)};
}

void updateProfile(Call& call, const HunterProfileUpdateRequestCallbackRequestDto& profile)
{
    requireText(profile.name, 1);
    requireText(profile.introduction, 0);
    // 0 stands for no commend and needs no lookup; any other id must have a row under the caller.
    // All three checks come before the first assignment, so a refused request leaves the profile
    // as it was.
    require(profile.commend_id == 0 || call.store.has(table::HunterCommends, call.callerId, profile.commend_id),
            Error::NotYours);
    HunterDto& hunter = call.me().hunter;
    hunter.name = profile.name;
    hunter.introduction = profile.introduction;
    hunter.commend_id = profile.commend_id;
}

void updateTutorial(Call& call, const HunterTutorialUpdateRequestDto& body)
{
    const uint32_t step = body.achieved_tutorial_id;
    require(step >= 1 && step <= tutorial::LastTips, Error::BadRequest);
    // FirstDraw is a valid step, so the request succeeds, but nothing is recorded for it here. The
    // other steps from 1 to LastTips go to achieve().
    if (step != tutorial::FirstDraw)
        tutorial::achieve(call, call.me(), step);
}

void answerReviewPrompt(Call& call, const HunterReviewUserActionRequestDto& body)
{
    const ReviewRequestUserActionType choice = body.status;
    // The order of the two tests matters: Later returns before std::exchange runs, so the prompt
    // stays open. Every other answer sets reviewAnswered, and the exchange hands back the old
    // value. So Ok followed by Ok gives the gifts once, and an answer other than Ok uses up the
    // chance as well.
    if (choice == ReviewRequestUserActionType::Later || std::exchange(call.me().state.reviewAnswered, true))
        return;
    if (choice == ReviewRequestUserActionType::Ok)
        call.me().presentGifts("review");
}

/// An entry is marked as new only the first time that it is listed.
template <class Record>
std::vector<Record> listRecords(Call& call, Table<Record> table, uint32_t Record::*id)
{
    // The answer is this untouched copy, with the badges as they were before the call. The loop
    // changes its own copy of each record and stores that with badge 0, so the next listing shows
    // none of them as new.
    const auto records = call.store.all(table, call.callerId);
    for (Record record : records) {
        record.badge = 0;
        // The pointer to member picks the field that is the row's key, since the record types name
        // it differently.
        call.store.put(table, call.callerId, record.*id, record);
    }
    return records;
}

EquipRecordsAllGetRequestResponseDto equipRecords(Call& call)
{
    return {listRecords(call, table::EquipRecords, &EquipRecordsDto::equip_id)};
}

MonsterRecordsAllGetRequestResponseDto monsterRecords(Call& call)
{
    return {listRecords(call, table::MonsterRecords, &MonsterRecordsDto::monster_id)};
}

OtomonRecordsAllGetRequestResponseDto petRecords(Call& call, const OtomonRecordsAllGetRequestDto& asked)
{
    std::vector<OtomonRecordsDto> pets;
    // Pets have no table of their own here: they are the caller's equip records whose master row
    // is a Companion. Badges are copied and not cleared, so listing pets leaves the new marks for
    // equipRecords to clear.
    for (const EquipRecordsDto& record : call.store.all(table::EquipRecords, call.callerId)) {
        const EquipDto* row = call.masters.find(master::Equips, record.equip_id);
        // A record whose equip id has no master row is left out.
        if (row && row->type == EquipType::Companion)
            pets.push_back({.hunter_id = call.callerId, .equip_id = record.equip_id, .badge = record.badge});
    }
    // Filtering comes before paging, so the page and hasNext count pets only, not the other
    // equips.
    auto page = Paging::of(asked).cut(std::move(pets));
    return {std::move(page.rows), uint32_t{page.hasNext}};
}

} // namespace

void addHunterEndpoints(Router& router)
{
    router.add<EndpointId::HunterCreate>(create);
    router.add<EndpointId::HuntersGet>(get);
    router.add<EndpointId::HuntersAppearancesUpdate>(updateAppearance);
    router.add<EndpointId::HuntersProfileUpdate>(updateProfile);
    router.add<EndpointId::HuntersTutorialUpdate>(updateTutorial);
    router.add<EndpointId::HuntersIncentive>(answerReviewPrompt);
    router.add<EndpointId::HuntersRecordsEquipsAllGet>(equipRecords);
    router.add<EndpointId::HuntersRecordsMonstersAllGet>(monsterRecords);
    router.add<EndpointId::HuntersRecordsPetsAllGet>(petRecords);
}

} // namespace server::api
