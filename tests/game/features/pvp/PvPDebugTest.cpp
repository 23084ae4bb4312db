/*
 * Taps the debug panel's buttons and checks which room messages an observer then hears, without a
 * second player. The observer turns each message into a short line of text, and the tests compare
 * the whole list in order, clearing it between steps. A separate plain test pins the fixed data of
 * the two test hunters.
 */
#include "game/features/pvp/PvPDebug.h"
#include "game/features/pvp/PvPMessaging.h"
#include "tests/support/game/Game.h"

#include <gmock/gmock.h>

namespace QVN::PvP {
namespace {

using testing::ElementsAre;

/// Notes what the panel makes the room seem to say.
struct Listener : PvPPhotonObserver {
    // The second argument is left out of the line, and a message without a voice is noted with
    // phrase 0.
    void onReceiveChatMessage(int position, int, const Model::Dto::PhotonMessageDto& message) override
    {
        heard.push_back("chat " + std::to_string(position) + " " + std::to_string(message.type) + " " +
                        std::to_string(message.voice ? message.voice->phraseId : 0));
    }
    void onReceiveHunterAttackStart(const Photon::ReceiveMotionData& data) override
    {
        heard.push_back("attack " + std::to_string(data.positionNo) + " " + std::to_string(data.motion));
    }
    void onReceiveHunterSkillChargeLevel(const Photon::ReceiveHunterSkillChargeLevel& data) override
    {
        heard.push_back("level " + std::to_string(data.level));
    }
    void onReceiveElapsedTime(int seconds) override { heard.push_back("time " + std::to_string(seconds)); }

    std::vector<std::string> heard;
};

class PvPDebugPanel : public testing::Test, public support::Game {
protected:
    // Members are built before this body runs, so the listener exists before the panel does.
    PvPDebugPanel() { panel = showNode(PvPDebugLayer::create()); }

    PvPDebugLayer* panel = nullptr;
    Listener listener;
};

TEST_F(PvPDebugPanel, ItsButtonsFakeTheOpponentsVoiceAttacksAndChargesAndTheClock)
{
    ASSERT_NE(panel, nullptr);
    play("frames 2\nshot pvp-debug-layer.png");
    play("tap Voice");
    EXPECT_THAT(listener.heard, ElementsAre("chat 1 1 1"));

    // A repeating button runs until it is pressed again.
    listener.heard.clear();
    // The last 100 frames prove that the second tap stopped the button, since further attacks
    // would lengthen the list.
    play("drag 320 700 320 1000\nframes 30\ntap enemyAtk\nframes 100\ntap enemyAtk\nframes 100");
    EXPECT_THAT(listener.heard, ElementsAre("attack 1 1", "attack 1 2"));

    listener.heard.clear();
    // The level rises from 0 to 1 between taps, so the panel remembers it; 65 frames are enough
    // for the clock to say 90 and 89 but not 88.
    play("drag 320 600 320 1100\nframes 30\ntap enemySkillLevel\ntap enemySkillLevel\ntap timeSchedule\nframes 65");
    play("shot pvp-debug-layer-end.png");
    EXPECT_THAT(listener.heard, ElementsAre("level 0", "level 1", "time 90", "time 89"));
}

TEST(PvPDebugData, TheTestHuntersCarryTheirFixedSummaryAndSwords)
{
    EXPECT_EQ(PvPDebug::DUMMY_HUNTER_DATA.id, 765u);
    // The code is the id padded with zeros to eight digits.
    EXPECT_EQ(PvPDebug::DUMMY_HUNTER_DATA.code, "00000765");
    EXPECT_EQ(PvPDebug::PLAYER_AVATAR_DATA.name, "debugPlayer");
    EXPECT_FALSE(PvPDebug::PLAYER_AVATAR_DATA.isHost);
    EXPECT_TRUE(PvPDebug::ENEMY_AVATAR_DATA.isHost);
    EXPECT_EQ(PvPDebug::ENEMY_AVATAR_DATA.weaponType, WeaponType::Sword);
    EXPECT_EQ(PvPDebug::ENEMY_AVATAR_DATA.skillEffects.front().path(), "effect/skill_fire_sword");
    EXPECT_EQ(PvPDebug::ENEMY_AVATAR_DATA.hunter.max_hp, 500u);
}

} // namespace
} // namespace QVN::PvP
