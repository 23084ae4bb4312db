#pragma once

#include "game/model/tables/user/HunterModel.h"
#include "server/api/World.h"
#include "tests/support/game/Client.h"

#include <gmock/gmock.h>

/// The client's request classes against the real server, as the seeded veteran.
class RoundTrip : public testing::Test, public support::Client {
protected:
    RoundTrip() { playAs("veteran"); }

    /// Sends a request that must succeed, lets the tables follow, and gives the completion's arguments.
    template <class Request, class... Extra>
    auto succeed(const Request& request, const Extra&... extra)
    {
        auto outcome = call(request, extra...);
        const auto& result = std::get<QVN::Model::Dto::ErrorCodeDto>(outcome);
        bool ok = result.succeeded();
        if constexpr (std::is_same_v<std::tuple_element_t<0, decltype(outcome)>, bool>)
            ok = std::get<0>(outcome);
        if (!ok)
            throw std::runtime_error(request.endpoint().path + " failed with " + std::to_string(result.error_code));
        settle();
        return outcome;
    }

    /// The first payload of a request that must succeed.
    template <class Request>
    auto fetch(const Request& request)
    {
        return std::get<1>(succeed(request));
    }

    /// Changes the player on the server. The client learns of it with its next answer.
    void edit(const std::function<void(server::api::World&, server::api::Player&)>& change)
    {
        server().edit([&](server::api::World& world) { change(world, world.player(hunterId())); });
    }

    static const QVN::Model::Dto::HunterDto& me() { return QVN::Model::HunterModel::getInstance()->GetHunter(); }
};
