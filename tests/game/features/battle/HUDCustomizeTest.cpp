/*
 * Drives the button layout editor with scripted touches, then checks where the buttons stand on
 * the screen and which numbers reach the user defaults. Each test opens the editor through the
 * options dialog, finds its buttons by node path and turns them into window points for the script.
 * Positions are stored as offsets from the starting layout, not as coordinates, and only OK writes
 * them.
 */
#include "game/base/QVNUserDefault.h"
#include "game/features/battle/hud/HUDCustomizeScene.h"
#include "game/features/menu/other/MenuScene.h"
#include "platform/engine/scene/Director.h"
#include "tests/support/game/Game.h"
#include "tools/drive/Sight.h"

#include <gtest/gtest.h>

namespace QVN {
namespace {

using Settings = Helper::QVNUserDefault;
using Key = Settings::QVNUserDefaultType;

/// The editor, opened as a player opens it: from the options of the other menu.
struct HUDCustomize : testing::Test, support::Game {
    HUDCustomize() { playAs(); }

    void open()
    {
        show(MenuScene::createScene());
        play("frames 5\ndrag 320 300 320 600\nframes 30\ntap-text オプション\nwait-node OptionDialogView\nframes 2\n"
             "tap PlacementButton\nwait-node HUDCustomizeScene\nframes 2");
    }

    // Gives the first match or null. The helpers below use the result unchecked, so they need a
    // path that is on the screen.
    static engine::Node* node(const std::string& path)
    {
        const auto found = drive::findByPath(path);
        return found.empty() ? nullptr : found.front();
    }
    static engine::Vec2 at(const std::string& path) { return node(path)->getPosition(); }
    static float scale(const std::string& path) { return node(path)->getScale(); }
    void tapOn(const std::string& path)
    {
        const engine::Vec2 centre = node(path)->convertToWorldSpace(node(path)->getContentSize().vec() * 0.5f);
        play("tap-at " + std::to_string(int(centre.x)) + " " + std::to_string(int(centre.y)));
    }
    void dragFrom(const std::string& path, int dx, int dy)
    {
        // The start is cut to whole numbers before dx and dy are added, so the finger travels
        // exactly that far: from 100.7 it goes from 100 to 140 for a dx of 40.
        const engine::Vec2 from = node(path)->convertToWorldSpace(node(path)->getContentSize().vec() * 0.5f);
        play("drag " + std::to_string(int(from.x)) + " " + std::to_string(int(from.y)) + " " +
             std::to_string(int(from.x) + dx) + " " + std::to_string(int(from.y) + dy));
    }
};

TEST_F(HUDCustomize, ATapCyclesTheSizeAndAnUnknownCodeIsNormal)
{
    Settings::SaveData(Key::SkillButtonSize, 5);
    open();
    EXPECT_FLOAT_EQ(scale("Button_Attack"), 1.f);
    EXPECT_FLOAT_EQ(scale("Button_Skill"), 1.f);
    std::vector<float> seen;
    for (int tap = 0; tap < 3; ++tap) {
        tapOn("Button_Attack");
        seen.push_back(scale("Button_Attack"));
    }
    EXPECT_EQ(seen, (std::vector<float>{1.2f, 0.8f, 1.f}));
    // From the unknown code a tap leads to normal, not on to 1.2, so OK has 0 to store.
    tapOn("Button_Skill");
    EXPECT_FLOAT_EQ(scale("Button_Skill"), 1.f);
    play("tap Button_OK");
    EXPECT_EQ(Settings::LoadData(Key::SkillButtonSize, -1), 0);
    play("tap Button_Back\nwait-no-node HUDCustomizeScene");
}

TEST_F(HUDCustomize, OkStoresWhereTheButtonsStandAndResetStoresNothing)
{
    open();
    const engine::Vec2 guard = at("Button_Defence"), item = at("Button_Item"), chat = at("Button_Chat");
    const float width = engine::director().getWinSize().width;

    dragFrom("Button_Defence", 40, 60);
    EXPECT_EQ(at("Button_Defence"), guard + engine::Vec2(40, 60)) << "a drag moves and does not resize";
    EXPECT_FLOAT_EQ(scale("Button_Defence"), 1.f);
    // The item button moves only up and down; a touch that hardly moves mirrors it instead.
    dragFrom("Button_Item", 30, 80);
    EXPECT_EQ(at("Button_Item"), item + engine::Vec2(0, 80));
    dragFrom("Button_Item", 6, 6);
    EXPECT_FLOAT_EQ(at("Button_Item").x, width - item.x);
    tapOn("Button_Auto");
    EXPECT_FLOAT_EQ(at("Button_Chat").x, width - chat.x) << "chat and auto change sides together";
    play("tap Button_OK");

    EXPECT_FLOAT_EQ(Settings::LoadData(Key::DefenceButtonPositionX, 0.f), 40);
    EXPECT_FLOAT_EQ(Settings::LoadData(Key::DefenceButtonPositionY, 0.f), 60);
    // An offset again: with a width of 640 and a start at 100, the mirrored button stands at 540,
    // which is 440 = 640 - 2 * 100 away.
    EXPECT_FLOAT_EQ(Settings::LoadData(Key::ItemButtonPositionX, 0.f), width - 2 * item.x);
    EXPECT_FLOAT_EQ(Settings::LoadData(Key::ItemButtonPositionY, 0.f), 80);
    // The fallback is true, so false can only come from a stored value.
    EXPECT_FALSE(Settings::LoadData(Key::ItemButtonSwapped, true));
    EXPECT_FALSE(Settings::LoadData(Key::ChatButtonSwapped, true));

    // Reset moves the nodes back but is left without OK, so the second opening must still show the
    // stored places.
    play("tap Button_Reset");
    EXPECT_EQ(at("Button_Defence"), guard);
    EXPECT_EQ(at("Button_Item"), item);
    play("tap Button_Back\nwait-no-node HUDCustomizeScene");
    open();
    EXPECT_EQ(at("Button_Defence"), guard + engine::Vec2(40, 60)) << "what OK stored comes back";
    EXPECT_EQ(at("Button_Item"), engine::Vec2(width - item.x, item.y + 80));
    EXPECT_FLOAT_EQ(at("Button_Chat").x, width - chat.x);
}

} // namespace
} // namespace QVN
