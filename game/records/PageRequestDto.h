#pragma once

#include "game/records/Fields.h"

#include <cstdint>
#include <optional>

namespace QVN::Model::Dto {

/// The body of a request for one page of a list. `kLargest` is the largest page that the row's screens ask for: a
/// larger "limit" does not load, so that the server refuses it as a bad body, and a page asked for without one is
/// that large.
template <uint32_t kLargest>
struct PageRequestDto {
    static constexpr uint32_t LargestPage = kLargest;

    std::optional<uint32_t> limit;
    std::optional<uint32_t> offset;

    void fields(auto& field)
    {
        field("limit", limit, AtMost{kLargest});
        field("offset", offset);
    }
};

/// The friend lists' page, of friends and of requests received and sent: the list shows 1,000 at once.
using FriendPageRequestDto = PageRequestDto<1000>;
/// The co-op history's: the screen asks for the 50 latest partners.
using VezuLogPageRequestDto = PageRequestDto<50>;
/// The quest room lists', which show 100 rooms at most.
using QuestRoomPageRequestDto = PageRequestDto<100>;
/// A chat's: its screen asks for the 100 newest lines, the home's ticker for 10.
using MessagePageRequestDto = PageRequestDto<100>;

} // namespace QVN::Model::Dto
