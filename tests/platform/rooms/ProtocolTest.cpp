/*
 * Sends messages through encode and decode and back, then gives decode input that is cut, padded,
 * deeply repeated or damaged at random. sample() supplies the message for both tests, and
 * JString's conversions to and from UTF-8 are checked apart.
 */
#include "platform/rooms/Protocol.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using namespace ExitGames::Common;
using namespace ExitGames::Photon;

// Holds an int key 0 beside an nByte key 0, and keys out of numeric order, so a codec that merges
// number types or sorts keys fails the comparison.
EventData sample()
{
    const Hashtable nested{{2, nByte(200)},   {0, int16_t(-7)}, {nByte(0), 7},
                           {1, int64_t(7)},   {L"鍵", 1.0f},    {5, L"狩り🐉"},
                           {6, ByteArray{1}}, {7, Object()},    {8, Hashtable{{0, INT32_MIN}}}};
    return {Event::Game, {{Parameter::GameEventPayload, nested}}};
}

TEST(Protocol, KeepsExactTypesAndKeyOrder)
{
    const auto message = decode(encode(sample()));
    ASSERT_TRUE(message);
    EXPECT_EQ(std::get<EventData>(*message).parameters, sample().parameters);
    // The value is an nByte of 200, and asking for an int gives 0, not a converted 200.
    EXPECT_EQ(sample().parameters.get(Parameter::GameEventPayload).as<Hashtable>()[2].as<int>(), 0);
    EXPECT_EQ(std::get<OperationResponse>(*decode(encode(OperationResponse{9, 32758}))).error, 32758);
}

TEST(Protocol, RefusesCutPaddedAndBottomlessMessagesAndSurvivesDamage)
{
    const ByteArray good = encode(sample());
    for (size_t size = 0; size < good.size(); ++size)
        EXPECT_FALSE(decode({good.data(), size})) << size;
    ByteArray padded = good;
    padded.push_back(0);
    EXPECT_FALSE(decode(padded));
    EXPECT_FALSE(decode(ByteArray(50000, 0x91)));
    EXPECT_FALSE(decode(ByteArray{0xdf, 0xff, 0xff, 0xff, 0xff}));

    // The fixed seed repeats the same damage in each run. One to four bytes are hit per round, and
    // the result is ignored, since a damaged message may still be well formed; what counts is that
    // decode returns.
    std::mt19937 random(1);
    for (int round = 0; round < 20000; ++round) {
        ByteArray damaged = good;
        for (int hits = 1 + round % 4; hits > 0; --hits)
            damaged[random() % damaged.size()] = nByte(random());
        decode(damaged);
    }
}

TEST(JString, ReplacesMalformedUtf8)
{
    EXPECT_EQ(JString::fromUtf8("aé狩🐉").wide(), L"aé狩🐉");
    EXPECT_EQ(JString(L"aé狩🐉").toUtf8(), "aé狩🐉");
    for (const char* bad : {"\x80", "\xC0\xAF", "\xED\xA0\x80", "\xE3\x81", "\xF4\x90\x80\x80"})
        EXPECT_EQ(JString::fromUtf8(bad).wide(), L"\uFFFD");
}

} // namespace
