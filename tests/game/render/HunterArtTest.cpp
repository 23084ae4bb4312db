// The built hunters, seen through the real view. A missing picture or motion fails the step that follows it.
#include "game/model/tables/master/EquipsModel.h"
#include "game/model/tables/master/WeaponTypesModel.h"
#include "game/render/avatar/AvatarView.h"
#include "platform/cutout/CustomSprite.h"
#include "tests/support/game/Game.h"

#include <gtest/gtest.h>

namespace QVN {
namespace {

using Model::Dto::WeaponType;

// Dresses one avatar view again and again with equipment from the game's own tables. The view and
// the parameters live for a whole test, so each change is laid over the one before, as when a
// player changes equipment.
class HunterArt : public testing::Test {
protected:
    HunterArt()
    {
        game.playAs();
        view = game.showNode(View::AvatarView::create());
        view->setPosition({320, 568});
    }

    // Setting the parameters only starts the loading. The view is ready for motions once it no
    // longer reports loading, and one frame is played so that the new look is really drawn.
    void dress(const View::AvatarViewParam& param)
    {
        view->setAvatarParam(param);
        ASSERT_TRUE(game.runUntil([&] { return !view->isLoading(); }));
        game.play("frames 1");
    }

    /// Where a part's middle is at a frame, from the hunter's origin.
    engine::Vec2 placeOf(const std::string& part, const std::string& motion, int frame)
    {
        // Starts the motion at the wanted frame, so the box can be read at once without playing up
        // to it.
        view->play(motion, 1, frame);
        const engine::Rect box = view->getInnerSsPlayer()->getPartSpriteByName(part)->getBoundingBox();
        // A box at (-60, 10) of 40 by 20 has its middle at (-40, 20).
        return box.origin + engine::Vec2(box.size.width, box.size.height) / 2.f;
    }

    support::Game game;
    View::AvatarView* view = nullptr;
    // Begins as a complete dummy hunter; the tests replace single pieces and leave the others as
    // they are.
    View::AvatarViewParam hunter = AvatarTextureParamHelper::createDummyAvatarParam();
};

TEST_F(HunterArt, EveryWeaponHasItsMotionsAndSwingsInTimeWithItsRow)
{
    // Weapon type and a piece of equipment of that type; the two have to match, as the type
    // selects the motions and the equipment the picture.
    const std::pair<unsigned, unsigned> starters[] = {{101, 1}, {102, 7}, {201, 8}, {202, 9}, {301, 10}, {302, 11}};
    for (const auto& [type, equip] : starters) {
        SCOPED_TRACE(type);
        hunter.weaponType = WeaponType(type);
        hunter.textureParam.weapon.equipId = equip;
        dress(hunter);
        for (const char* motion : {"wait",         "wait_mypage",  "wait_mypage_weapon",
                                   "wait_mini",    "walk_2",       "walk_2_mini",
                                   "run",          "stretch",      "joy",
                                   "sad",          "guard_1",      "guard_2",
                                   "guard_3",      "damage",       "big_damage_all",
                                   "bad_1",        "bad_2",        "bad_3",
                                   "skill_wait_1", "skill_wait_2", "skill_wait_3",
                                   "skill_buff",   "burst_wait",   "die",
                                   "win",          "cutin"})
            view->play(motion);

        bool isNewest = false;
        Model::Dto::WeaponTypeDto row;
        ASSERT_TRUE(Model::WeaponTypesModel::getInstance()->GetWeaponType(type, isNewest, row));
        int step = 0;
        // The attacks form a chain: "attack_1" comes first, then "back_1" before "attack_2", and
        // so on for as many as the row has.
        for (const auto& attack : row.motions.attacks) {
            if (step > 0)
                view->play("back_" + std::to_string(step));
            const std::string motion = "attack_" + std::to_string(++step);
            // Turns the start of the hit from the row's own scale into a frame of the motion. With
            // a start of 10, an end of 20 and a duration of 30, the hit is at 10 * 30 / 20 = 15.
            const int hit = int(attack.detection.start * attack.duration / attack.detection.end);
            EXPECT_LT(placeOf("7_weapon1", motion, hit).x, -20) << motion << " must strike to the left";
            // The row and the motion file are separate data, and battle timing holds only while
            // both have the same length.
            EXPECT_EQ(view->getInnerSsPlayer()->getMaxFrame(), int(attack.duration)) << motion;
        }
        // A change of weapon carries the motion over, and the next may have a shorter chain.
        view->play("wait");
        game.play("frames 1");
    }
}

TEST_F(HunterArt, EveryPieceOfEquipmentCanBeWornByEitherGender)
{
    AvatarTextureParam& look = hunter.textureParam;
    // The pointers lead into the fixture's hunter, so writing through one changes the look that is
    // passed to the view.
    const std::map<unsigned, EquipTextureParam*> slots{{101, &look.weapon},
                                                       {111, &look.protectiveHead},
                                                       {112, &look.protectiveBody},
                                                       {113, &look.protectiveBack},
                                                       {114, &look.protectiveFoot}};
    bool isNewest = false;
    const auto& equips = Model::EquipsModel::getInstance()->GetEquips(isNewest);
    ASSERT_FALSE(equips.empty());
    for (const auto& [id, equip] : equips) {
        const auto slot = slots.find(unsigned(equip.type));
        // Types that are not worn in one of these slots are passed over.
        if (slot == slots.end())
            continue;
        for (const unsigned gender : {1u, 2u}) {
            *slot->second = {id, equip.gender, gender};
            // The hair is told about the head piece too, and only after the slot was written, or
            // it would still have the previous one.
            look.hair.head = look.protectiveHead;
            view->setAvatarParam(hunter);
            ASSERT_TRUE(game.runUntil([&] { return !view->isLoading(); }));
        }
    }
    // Only the last look is drawn; for the others it is enough that their loading comes to an end.
    game.play("frames 1");
}

} // namespace
} // namespace QVN
