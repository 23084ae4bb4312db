// The bodies and answers of the friend, block and co-op partner requests.
#pragma once

#include "game/records/HunterLiteDto.h"
#include "game/records/HunterRequestDtos.h"
#include "game/records/PageRequestDto.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace QVN::Model::Dto {

/// One page of hunters, and whether another follows.
struct HunterPageDto {
    std::vector<HunterLiteDto> hunters;
    uint32_t has_next = 0;

    void fields(auto& field)
    {
        field("hunters", hunters);
        field("has_next", has_next);
    }
};

/// Every hunter of a list that has no pages.
struct HunterListDto {
    std::vector<HunterLiteDto> hunters;

    void fields(auto& field) { field("hunters", hunters); }
};

/// The hunter who has the code; the key is left out when nobody has it, or nobody whom the searcher may see.
struct HunterSearchDto {
    std::optional<HunterLiteDto> hunter;

    void fields(auto& field) { field("hunter", hunter); }
};

struct FriendRequestUpdateRequestDto {
    FriendUpdateType state = FriendUpdateType::Decline;

    void fields(auto& field) { field("state", state); }
};

} // namespace QVN::Model::Dto
