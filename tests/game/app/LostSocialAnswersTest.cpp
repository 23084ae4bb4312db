// The lost-answer trial of the requests between hunters: friends, blocks, the chats and guilds. Each is set up with
// another player's new hunter, or a guild in the shape that it needs, so that the first request changes something.

#include "tests/support/game/LostAnswers.h"

namespace QVN {
namespace {

using namespace support::lost;

class LostAnswersBetweenHunters : public testing::TestWithParam<Trial>, public Trying {};

TEST_P(LostAnswersBetweenHunters, AreMadeOnceAndShownAsTheServerHasThem)
{
    tryLost(GetParam(), waysBetweenHunters().at(GetParam().endpoint));
}

INSTANTIATE_TEST_SUITE_P(, LostAnswersBetweenHunters, testing::ValuesIn(trials(waysBetweenHunters())), nameOf);

} // namespace
} // namespace QVN
