/*
 * Checks the duel's small helpers: motion families, minute and second texts, and node search by
 * name.
 */
#include "game/features/pvp/PvPUtility.h"

#include <gmock/gmock.h>

namespace {

using namespace QVN::PvP::Utility;

TEST(PvPUtility, ClassesMotionsFormatsTimesAndFindsNodes)
{
    // Families are not plain tens: 20 falls under 1, while 21 is a family itself.
    for (const auto& [state, family] : {std::pair{-1, -1}, {0, 0}, {20, 1}, {21, 21}, {52, 50}, {95, 90}})
        EXPECT_EQ(getMotionType(state), family);
    EXPECT_EQ(parseTimeFromSecond(65), "01 : 05");
    // Minutes run past 59 instead of turning into hours.
    EXPECT_EQ(parseTimeFromSecond(3600), "60 : 00");

    engine::Node *root = engine::Node::create(), *child = engine::Node::create();
    child->setName("a");
    root->addChild(child);
    EXPECT_EQ(searchNode(root, "a"), child);
    EXPECT_EQ(searchNode(root, "a."), nullptr);
    EXPECT_EQ(searchNode(root, "b.a"), nullptr);
}

} // namespace
