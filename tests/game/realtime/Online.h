#pragma once

#include "game/model/GlobalContext.h"
#include "game/realtime/PhotonManager.h"
#include "game/realtime/PhotonRoomProvider.h"
#include "tests/support/game/Client.h"
#include "tests/support/server/RoomGuest.h"

#include <gtest/gtest.h>

namespace support {

/// The real facade against the real local server, with the rooms stepped beside the game.
class Online : public Client {
public:
    static constexpr float kFrame = 1.0f / 30;

    Online() { facade.startHandleEvent(); }

    void step()
    {
        if (beforeEachFrame)
            beforeEachFrame();
        frames();
        server().stepRooms(kFrame);
        facade.run(kFrame);
    }

    [[nodiscard]] bool stepUntil(const std::function<bool()>& condition, float seconds = 5)
    {
        for (float spent = 0; spent < seconds && !condition(); spent += kFrame)
            step();
        return condition();
    }

    void stepFor(float seconds)
    {
        std::ignore = stepUntil([] { return false; }, seconds);
    }

    /// These two step until the provider has answered.
    bool createRoom(int questId, bool isMulti = false, const std::string& password = "")
    {
        return _await([&](auto success, auto failure) {
            rooms.createAndJoinRoom({1, questId, int(hunterId()), password, isMulti}, success, failure);
        });
    }

    bool joinRoom(const std::string& roomId, const std::string& password = "")
    {
        return _await([&](auto success, auto failure) { rooms.joinRoom(roomId, success, failure, password); });
    }

    /// Logs a new hunter in, who is free for a RoomGuest once this device plays as somebody else.
    int newHunter()
    {
        registerAccount();
        logIn();
        createHunter("ハンター");
        return int(hunterId());
    }

    /// What the test's game does in each frame, as it plays.
    std::function<void()> beforeEachFrame;
    QVN::PhotonManager& facade = *QVN::PhotonManager::getInstance();
    QVN::Photon::PhotonRoomProvider& rooms = *facade.createRoomProvider();
    int successes = 0;
    int failures = 0;

private:
    bool _await(const auto& request)
    {
        successes = failures = 0;
        request([this] { ++successes; }, [this] { ++failures; });
        EXPECT_TRUE(stepUntil([this] { return successes + failures > 0; }, 15)) << facade.getNetworkLogicState();
        return successes > 0;
    }
};

} // namespace support
