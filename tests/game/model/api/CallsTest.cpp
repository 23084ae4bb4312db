// How a request fills in the path of its declared endpoint.

#include "game/model/api/BaseAPIRequest.h"

#include <gtest/gtest.h>

namespace {

using namespace QVN::Model;
using namespace QVN::Model::API;

// Builds calls for five declared endpoints and compares the finished path text: arguments fill the
// slots in order, text is percent-encoded, and query values follow a question mark.
TEST(Calls, FillTheSlotsAsTheServerReadsThem)
{
    // The whole list fills one slot, so 3 and 41 become "3,41" with the comma left unescaped.
    const std::vector<uint32_t> ids{3, 41};
    const struct {
        Endpoint endpoint;
        std::string path;
    } cases[] = {
        {call<EndpointId::HuntersFriendsRequestCreate>(7u, ids).endpoint(), "/hunters/7/friends/3,41/request/create"},
        {call<EndpointId::HuntersSearch>("a/b c").endpoint(), "/hunters/a%2fb%20c/search"},
        {call<EndpointId::QuestsGameEnd>(std::string("r1"), "200001").endpoint(), "/quests/r1/game/200001/end"},
        {call<EndpointId::TestHuntersGoldAdd>(7).query("gold", 50).endpoint(), "/test/hunters/7/gold/add?gold=50"},
        {call<EndpointId::Time>().endpoint(), "/time"},
    };
    for (const auto& each : cases)
        EXPECT_EQ(each.endpoint.path, each.path);
    EXPECT_EQ(call<EndpointId::Time>().endpoint().method, EndpointMethod::Get);
}

} // namespace
