// The body and answer records of every row of game/records/EndpointId.h, as
// `EndpointRecords<EndpointId::X>::Body` and `::Answer`. The rows name their records without including them; this
// header includes them, and fails to compile when a row names a record that is missing.
#pragma once

#include "game/records/AccountDtos.h"
#include "game/records/DifferencesDtos.h"
#include "game/records/EndpointId.h"
#include "game/records/FriendDtos.h"
#include "game/records/GachaDtos.h"
#include "game/records/GuildRequestDtos.h"
#include "game/records/HomeDtos.h"
#include "game/records/HunterRequestDtos.h"
#include "game/records/MessageDtos.h"
#include "game/records/PageRequestDto.h"
#include "game/records/PvPDtos.h"
#include "game/records/QuestDtos.h"
#include "game/records/QuestResultDto.h"
#include "game/records/RankingDtos.h"
#include "game/records/ServiceDtos.h"
#include "game/records/ShopDtos.h"
#include "game/records/SynthesisDtos.h"

#include <string>

namespace QVN::Model::Dto {

/// A body or answer with no keys of its own: the client sends no body, and the answer holds only what every answer
/// holds (the table revisions, the result).
struct Nothing {
    void fields(auto&) {}
};

/// A body sent as it stands rather than as JSON.
struct Text {
    std::string text;
};

} // namespace QVN::Model::Dto

namespace QVN::Model {

#define QVN_ENDPOINT_RECORDS(id, method, path, kind, access, body, answer, ...)                                        \
    template <>                                                                                                        \
    struct EndpointRecords<EndpointId::id> {                                                                           \
        using Body = Dto::body;                                                                                        \
        using Answer = Dto::answer;                                                                                    \
    };
QVN_ENDPOINTS(QVN_ENDPOINT_RECORDS, QVN_ENDPOINT_RECORDS)
#undef QVN_ENDPOINT_RECORDS

} // namespace QVN::Model
