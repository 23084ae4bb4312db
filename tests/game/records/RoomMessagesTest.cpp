// Every message of the table, filled with values that differ from each other and from the defaults, crosses the
// transport as each end sends it and is read back as the other end reads it.
#include "game/records/RoomMessages.h"
#include "game/records/RoomWire.h"
#include "platform/rooms/Protocol.h"

#include <gtest/gtest.h>

namespace {

using namespace QVN::Photon;
using namespace ExitGames::Common;
namespace Transport = ExitGames::Photon;
using Values = RoomWire<Object, Hashtable, JString>;

struct Sample {
    template <Wire kind, class T>
    void operator()(int, WireTag<kind>, T& member)
    {
        fill(member);
    }

    template <Wire kind, class T>
    void operator()(int key, WireTag<kind> tag, std::optional<T>& member)
    {
        (*this)(key, tag, member.emplace());
    }

    void fill(int& value) { value = next++; }
    void fill(float& value) { value = float(next++) + 0.5f; }
    void fill(std::string& value) { value = "ハンター" + std::to_string(next++); }
    void fill(RoomBytes& value) { value = {uint8_t(next++), 0}; }
    void fill(RoomTable& value) { value = {{0, int32_t(next++)}, {1, uint8_t(next++)}, {2, RoomTable{{0, 1.5f}}}}; }
    void fill(std::vector<int>& value) { value = {next++, -next++}; }
    void fill(std::map<int, int>& value) { value = {{3, next++}, {7, next++}}; }

    template <detail::Message T>
    void fill(T& value)
    {
        value.fields(*this);
    }

    template <detail::Message T>
    void fill(std::vector<T>& value)
    {
        value.resize(2);
        for (T& element : value)
            fill(element);
    }

    int next = 1; ///< Stays a byte: no message has that many values.
};

struct Keys {
    template <Wire kind, class T>
    void operator()(int key, WireTag<kind>, const T&)
    {
        keys.emplace_back(key, kind);
    }

    std::vector<std::pair<int, Wire>> keys;
};

template <class Message>
Message sample()
{
    Message message;
    Sample filler;
    message.fields(filler);
    return message;
}

template <class Message>
std::vector<std::pair<int, Wire>> keysOf(Message message)
{
    Keys keys;
    message.fields(keys);
    return keys.keys;
}

/// The transport's value types in the order of the wire types.
size_t wireIndex(const Object& value)
{
    return value.value().index() - 1;
}

template <class Message>
void expectWireTypes(const Hashtable& payload)
{
    for (const auto& [key, wire] : keysOf(Message{})) {
        if (key != kWholePayload) {
            EXPECT_EQ(wireIndex(payload[key]), size_t(wire)) << "key " << key;
        } else if (wire != Wire::Table) {
            for (const auto& entry : payload)
                EXPECT_EQ(wireIndex(entry.value), size_t(wire)) << "an element of the payload";
        }
    }
}

/// As a player's game sends it: the values by their order, as parameters 0, 1, 2 ...
template <class Message>
RoomTable sendAsPlayer(const Message& message)
{
    const Hashtable payload = Values::out(encode(message));
    expectWireTypes<Message>(payload);
    Transport::OperationRequest request{uint8_t(Message::code)};
    nByte position = 0;
    for (const auto& entry : payload)
        request.parameters[position++] = entry.value;

    const auto arrived = Transport::decode(Transport::encode(request));
    const auto* received = arrived ? std::get_if<Transport::OperationRequest>(&*arrived) : nullptr;
    EXPECT_TRUE(received && received->code == uint8_t(Message::code));
    RoomTable values;
    for (const auto& [key, value] : received ? received->parameters : Dictionary())
        values.put(int32_t(key), Values::in(value));
    return values;
}

/// As the room sends it: the payload of a game event.
template <class Message>
RoomTable sendAsRoom(const Message& message)
{
    const Hashtable payload = Values::out(encode(message));
    expectWireTypes<Message>(payload);
    const Transport::EventData event{Transport::Event::Game,
                                     {{Transport::Parameter::GameEventCode, nByte(Message::code)},
                                      {Transport::Parameter::GameEventPayload, payload}}};
    const auto arrived = Transport::decode(Transport::encode(event));
    const auto* received = arrived ? std::get_if<Transport::EventData>(&*arrived) : nullptr;
    EXPECT_TRUE(received &&
                received->parameters.get(Transport::Parameter::GameEventCode) == Object(nByte(Message::code)));
    return received ? Values::in(received->parameters.get(Transport::Parameter::GameEventPayload).as<Hashtable>())
                    : RoomTable();
}

TEST(RoomMessages, EveryOperationArrivesWhole)
{
    std::apply(
        [](auto... messages) {
            (
                [&]<class Message>(Message) {
                    SCOPED_TRACE(int(Message::code));
                    const Message sent = sample<Message>();
                    const auto read = decode<Message>(sendAsPlayer(sent), Mistyped::AsMissing);
                    EXPECT_EQ(encode(read), encode(sent));

                    // Operations travel by their order, so their keys must run from 0 without a gap.
                    int expected = 0;
                    for (const auto& [key, wire] : keysOf(sent))
                        EXPECT_TRUE(key == expected++ || (key == kWholePayload && expected == 1)) << key;
                }(messages),
                ...);
        },
        SendMessages{});
}

TEST(RoomMessages, EveryEventArrivesWhole)
{
    std::apply(
        [](auto... messages) {
            (
                [&]<class Message>(Message) {
                    SCOPED_TRACE(int(Message::code));
                    const Message sent = sample<Message>();
                    EXPECT_EQ(encode(decode<Message>(sendAsRoom(sent))), encode(sent));
                }(messages),
                ...);
        },
        ReceiveMessages{});
}

TEST(RoomMessages, ReadsWhatIsMissingOrMistypedAsEachEndExpects)
{
    // Keys match by number whatever their width; text keys count as 0.
    const RoomTable payload{{uint8_t(0), RoomTable{{int16_t(HunterKey::Hp), 5}, {HunterKey::Gear, 5}}},
                            {int64_t(2), 7},
                            {int16_t(3), uint8_t(9)},
                            {"5", uint8_t(4)}};
    const auto players = decode<Receive::HunterDamage>(payload);
    EXPECT_EQ(std::tuple(players.hunterDiff.hp, players.hunterDiff.gear, players.hunterDiff.special),
              std::tuple(5, 0, std::nullopt));
    EXPECT_EQ(std::tuple(players.guardResult, players.stamina, players.hitIndex, players.comboCount),
              std::tuple(0, 9, -1, -1));
    const auto room = decode<Receive::HunterDamage>(payload, Mistyped::AsMissing);
    EXPECT_EQ(std::tuple(room.guardResult, room.hunterDiff.gear), std::tuple(-1, std::nullopt));

    // Bytes are cut to their width on the way out.
    EXPECT_EQ(encode(Send::HunterAttackStart{300}), (RoomTable{{0, uint8_t(44)}}));
    // A value that the room may leave out is not sent, and reads back as absent.
    EXPECT_EQ(encode(Receive::System{.kind = 3}), (RoomTable{{0, uint8_t(3)}}));
    EXPECT_FALSE(decode<Receive::System>(encode(Receive::System{.kind = 3})).text);
    // The whole payload comes first, and the keys after it.
    EXPECT_EQ(encode(Receive::QuestStart{.party = {{.hp = 1}}, .key11 = 2}),
              (RoomTable{{0, RoomTable{{HunterKey::Hp, 1}}}, {11, uint8_t(2)}}));
}

} // namespace
