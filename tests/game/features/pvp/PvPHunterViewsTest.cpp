/*
 * Checks what the duel's hunter and item views show for given data, by reading their child nodes
 * by path. The fixture logs in a player, whose own summary serves as the sample hunter and, with
 * its id changed, as an opponent. A view is put on screen empty, filled through its setters, and
 * looked at again, in some tests after a few frames for its animations.
 */
#include "game/features/pvp/PvPHunterViews.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/records/PvPDtos.h"
#include "game/records/masters/ItemDto.h"
#include "game/render/avatar/AvatarThumbnailView.h"
#include "platform/engine/text/BitmapText.h"
#include "platform/engine/widgets/Text.h"
#include "tests/support/game/Game.h"

#include <gtest/gtest.h>

#include <set>

namespace QVN::View {
namespace {

using engine::Node;

class PvPHunterViews : public testing::Test, public support::Game {
protected:
    void SetUp() override { playAs(); }

    // Converts the player's current hunter anew at each call and returns it by value, so a test
    // can change its copy without touching the model.
    static Model::Dto::HunterLiteDto own()
    {
        return Model::HunterDtoHelper::convertToLite(Model::HunterModel::getInstance()->GetHunter());
    }
    template <class T = Node>
    static T* part(Node* view, std::string_view path)
    {
        // The path names nested children separated by slashes, so "front/rank" is `rank` inside
        // `front`.
        return childOf<T>(view, path);
    }
};

// The own slot shows the exact rank 3 with its plain suffix, an opponent's only a rounded bound
// with the "within" suffix.
TEST_F(PvPHunterViews, AnOpponentsSlotShowsOnlyARoundRankWithinWhichHeStands)
{
    Model::Dto::PvPHunterDto standing;
    standing.rank = 3;
    for (const bool isOwn : {true, false}) {
        auto* slot = showNode(HunterMatchingSlotView::create());
        Model::Dto::HunterLiteDto hunter = own();
        // Adding 1 to the id is all that makes the hunter someone else; everything else about the
        // two passes is the same.
        hunter.id += isOwn ? 0 : 1;
        // The slot gets pointers to locals. `hunter` lives until the end of the pass, after the
        // slot has been removed from the screen.
        slot->setHunter(&hunter);
        slot->setPvPHunter(&standing);
        slot->setWaiting(false);
        slot->setReadyState(true);
        frames(30);

        const int rank = std::stoi(part<engine::BitmapText>(slot, "front/rank")->getString());
        // A rank up to ten blurs to 10 on the first pass, or to what the second pass offers.
        const std::set<int> blurred{10, 20, 30, 50, 100};
        EXPECT_TRUE(isOwn ? rank == 3 : blurred.contains(rank)) << rank;
        // Only one of the two suffixes may be visible, or the rank would read both as exact and as
        // a bound.
        EXPECT_EQ(part(slot, "front/rank_suffix")->isVisible(), isOwn);
        EXPECT_EQ(part(slot, "front/rank_suffix_within")->isVisible(), !isOwn);
        EXPECT_TRUE(part(slot, "front/icon_ready")->isVisible());
        EXPECT_TRUE(part(slot, "front")->isVisible());
        EXPECT_FALSE(part(slot, "icon_loading")->isVisible());
        slot->removeFromParent();
    }
}

// Without a hunter the slot's front is hidden, and only the loading icon is alive.
TEST_F(PvPHunterViews, AWaitingSlotSpinsItsLoadingIconUntilItsHunterEnters)
{
    auto* slot = showNode(HunterMatchingSlotView::create());
    frames(10);
    Node* spinner = part(slot, "icon_loading");
    EXPECT_FALSE(part(slot, "front")->isVisible());
    EXPECT_FALSE(part(slot, "front/icon_ready")->isVisible());
    const float before = spinner->getRotation();
    frames(7);
    EXPECT_NE(spinner->getRotation(), before);
    // The cast drops any fraction before the test for evenness: 14 passes, 15 does not.
    EXPECT_EQ(int(spinner->getRotation()) % 2, 0);
}

TEST_F(PvPHunterViews, InfoPanelsPutTheirPictureWhereThePlaceholderWas)
{
    auto* hunter = showNode(PvP::HunterInfoLayout::create());
    ASSERT_TRUE(hunter);
    // The texts start empty, so what is read after `setDto()` can only have come from it.
    EXPECT_EQ(part<engine::Text>(hunter, "LayoutForGet/Name")->getString(), "");
    EXPECT_EQ(part<engine::BitmapText>(hunter, "LayoutForGet/LevelLayout/Level")->getString(), "");
    // Copied before `setDto()`, which takes the placeholder node away; its position could not be
    // read afterwards.
    const engine::Vec2 place = part(hunter, "LayoutForGet/AvatarView")->getPosition();
    hunter->setDto(own());
    EXPECT_EQ(part<engine::Text>(hunter, "LayoutForGet/Name")->getString(), own().name);
    EXPECT_EQ(part<engine::BitmapText>(hunter, "LayoutForGet/LevelLayout/Level")->getString(),
              std::to_string(own().level));
    EXPECT_EQ(part<engine::BitmapText>(hunter, "LayoutForGet/PowerLayout/Power")->getString(),
              std::to_string(own().total_power));
    EXPECT_EQ(hunter->getChildByName("LayoutForGet")->getChildByName("AvatarView"), nullptr);
    // The picture is found as the last child, so this breaks if the layout adds another node after
    // it.
    auto* picture = dynamic_cast<AvatarThumbnailView*>(hunter->getChildByName("LayoutForGet")->getChildren().back());
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->getPosition(), place);

    auto* product = showNode(PvP::ItemInfoLayout::create());
    ASSERT_TRUE(product);
    Model::Dto::ItemDto item;
    item.name = "回復薬";
    item.story = "体力を少し回復する。";
    product->setDto(item);
    product->setMedal(120);
    product->setRemainTimes(3);
    play("expect-text 回復薬\nexpect-text 体力を少し回復する。\nexpect-text 120\nexpect-text 3");
    EXPECT_TRUE(part(product, "LayoutForGet/ItemView")->isVisible());
}

} // namespace
} // namespace QVN::View
