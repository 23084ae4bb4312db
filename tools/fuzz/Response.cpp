// An answer of the game server: its headers, its check, and the records loaded from it.
#include "game/model/api/QVNHttpRequest.h"
#include "game/model/storage/JsonText.h"
#include "game/records/GachaDtos.h"
#include "game/records/GuildDtos.h"
#include "game/records/HomeDtos.h"
#include "game/records/HunterDto.h"
#include "game/records/HunterInventoryDtos.h"
#include "game/records/HunterProgressDtos.h"
#include "game/records/HunterRequestDtos.h"
#include "game/records/Json.h"
#include "game/records/MessageDtos.h"
#include "game/records/PvPDtos.h"
#include "game/records/QuestDtos.h"
#include "game/records/QuestResultDto.h"
#include "game/records/RankingDtos.h"
#include "game/records/ShopDtos.h"
#include "game/records/SynthesisDtos.h"
#include "game/records/masters/EquipDto.h"
#include "game/records/masters/MonsterDto.h"
#include "game/records/masters/MonsterEffectDto.h"
#include "game/records/masters/WeaponTypeDto.h"
#include "tools/fuzz/Fuzz.h"

#include <rapidjson/document.h>

namespace {

using namespace QVN::Model;
using namespace QVN::Model::Dto;

/// Tables store their rows as the text that ToJson gives, so whatever loads must load again.
template <class Record>
void loadAndStore(const rapidjson::Value& value)
{
    // Starts empty for each record type, so the check below covers just the rows that this one
    // load yields.
    std::vector<Record> rows;
    // Nothing is required of this load by itself: the same answer is offered to every record type
    // in the list, whether or not it suits that type.
    LoadValue(rows, value);
    std::vector<Record> stored;
    // The sizes are compared only if the text loads. Three rows must come back as three, and no
    // rows as none, but the fields in them are not compared.
    fuzz::require(LoadJson(stored, ToJson(rows)) && stored.size() == rows.size(), "stored rows load again");
}

// Nothing is required of the maps, so this part finds only input that makes the parsing itself
// fail.
void readHeaders(std::string_view text)
{
    QVNHttpRequest::TextMap headers;
    QVNHttpRequest::getHeaders(text, headers);
    QVNHttpRequest::TextMap cookies;
    // No test for the header comes first, so the cookie parsing also runs for input that has none.
    QVNHttpRequest::getCookies(headers["Set-Cookie"], cookies);
}

} // namespace

// The same bytes serve first as header text and then as a body, so one input exercises both
// parsers.
void fuzz::feed(std::string_view input)
{
    readHeaders(input);

    const std::string body(input);
    rapidjson::Document document;
    ErrorCodeDto refusal;
    // Status 500 must be refused whatever the body says, even one that passes with 200 below.
    require(!QVNHttpRequest::responseParseAndErrorCheck(500, body, document, refusal), "a refusal is no success");

    // A second record, so that nothing left in the first by the refused call can colour the
    // comparison below.
    ErrorCodeDto result;
    const bool accepted = QVNHttpRequest::responseParseAndErrorCheck(200, body, document, result);
    // This holds both ways: accepting with a failed result breaks it, and so does refusing with a
    // successful one.
    require(accepted == result.succeeded(), "the result agrees with the check");
    if (!accepted)
        return;
    // Tables keep a row as its compact text, which recurses once per level of nesting.
    rapidjson::Document stored;
    // Only the parsing is checked here; the loads below read the answer itself, not this second
    // copy.
    require(parseJson(compactJson(document), stored), "an answer's compact text parses again");
    // Each entry is a function pointer of one type, which lets a plain braced list hold them all.
    // A record type is exercised only if it is listed here.
    for (const auto load : {loadAndStore<HunterDto>, loadAndStore<HunterHomeRequestResponseDto>,
                            loadAndStore<QuestGameStartRequestResponseDto>, loadAndStore<QuestResultDto>,
                            loadAndStore<GachaDto>, loadAndStore<GuildDto>, loadAndStore<EquipDto>,
                            loadAndStore<MonsterDto>, loadAndStore<MonsterEffectDto>, loadAndStore<WeaponTypeDto>,
                            // The menus' answers: synthesis, training, draws, presents, shops, guilds and friends.
                            loadAndStore<EquipUpgradeRequestResponseDto>, loadAndStore<EquipEvolveRequestResponseDto>,
                            loadAndStore<EquipSellRequestResponseDto>, loadAndStore<HunterRepairDto>,
                            loadAndStore<GachaDataDto>, loadAndStore<HunterStockReceiveRequestResponseDto>,
                            loadAndStore<HunterStockDto>, loadAndStore<HunterMissionDto>,
                            loadAndStore<BattleShopItemDto>, loadAndStore<AgeConfirmAllGetRequestResponseDto>,
                            loadAndStore<GuildMemberApplyDto>, loadAndStore<GuildMemberInvitationDto>,
                            loadAndStore<HunterFriendDto>, loadAndStore<WorldMessageGetRequestResponseDto>,
                            // The duel's: room ids and lists, standings, results, histories and rankings.
                            loadAndStore<PvPIdgenRequestResponseDto>, loadAndStore<PvPRoomListRequestResponseDto>,
                            loadAndStore<PvPHunterDto>, loadAndStore<PvPResultDto>, loadAndStore<PvPHistoryDto>,
                            loadAndStore<HunterRankingPlaceDto>, loadAndStore<RankingRewardDto>})
        load(document);
}
