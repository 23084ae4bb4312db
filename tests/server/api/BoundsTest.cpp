// Every largest size that the rows declare, found from the rows themselves: a list or a text of a body (`AtMost` on
// its record's field) and a list of numbers in a path (`{n*10}`). Each is held to the figure that the game gives it,
// so that a bound that moves, or a new one without its figure, fails here; and each is tried at its size, which loads
// whole, and one over, which is refused with the one error of a bad body, by the loader and by the server that the
// game talks to.
#include "game/records/EndpointRecords.h"
#include "server/api/Call.h"
#include "server/api/endpoints/Endpoints.h"
#include "server/api/social/Guild.h"
#include "server/http/Message.h"
#include "tests/support/server/ApiClient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

namespace {

using namespace QVN::Model;
using Dto::FieldType;
using Dto::Kind;
using server::api::Error;

size_t charactersOf(const std::string& text)
{
    return size_t(std::ranges::count_if(text, [](char byte) { return (byte & 0xC0) != 0x80; }));
}

/// Walks a record's fields, nested records and the first element of a list of them included, and finds the
/// `target`-th field that declares a size: gives it `setTo` elements or characters (if set) and measures it.
class SizedFields final : public Dto::Fields {
public:
    SizedFields(size_t target, std::optional<size_t> setTo) : _target(target), _setTo(setTo) {}

    template <class Record>
    void walk(Record& record)
    {
        record.fields(*this);
    }

    size_t count = 0; ///< Fields that declare a size, of those walked.
    std::string name; ///< The target's keys, joined by dots.
    size_t most = 0;
    size_t measured = 0;

private:
    bool visit(std::string_view key, void* member, const FieldType& type, size_t declared) override
    {
        _keys.emplace_back(key);
        if (declared != Dto::Unbounded) {
            if (count++ == _target) {
                for (const std::string& each : _keys)
                    name += (name.empty() ? "" : ".") + each;
                most = declared;
                if (_setTo)
                    resize(member, type, *_setTo);
                measured = sizeOf(member, type);
            }
        }
        enter(member, type);
        _keys.pop_back();
        return true;
    }

    void enter(void* member, const FieldType& type)
    {
        if (type.kind == Kind::Record) {
            type.fields(member, *this);
        } else if (type.element && type.element->kind == Kind::Record) {
            // One element, so that its fields are reached; a loaded body has it already.
            if (type.size(member) == 0)
                type.resize(member, 1);
            enter(type.at(member, 0), *type.element);
        }
    }

    static void resize(void* member, const FieldType& type, size_t size)
    {
        if (type.kind == Kind::U32) {
            *static_cast<uint32_t*>(member) = uint32_t(size);
        } else if (type.kind == Kind::U64) {
            *static_cast<uint64_t*>(member) = size;
        } else if (type.kind == Kind::Text) {
            std::string& text = *static_cast<std::string*>(member);
            text.clear();
            for (size_t each = 0; each < size; ++each)
                text += "狩"; // More bytes than characters: the size is counted in characters.
        } else if (type.kind == Kind::Optional) {
            type.resize(member, 1);
            resize(type.at(member, 0), *type.element, size);
        } else {
            type.resize(member, size);
        }
    }

    static size_t sizeOf(void* member, const FieldType& type)
    {
        if (type.kind == Kind::U32)
            return *static_cast<const uint32_t*>(member);
        if (type.kind == Kind::U64)
            return size_t(*static_cast<const uint64_t*>(member));
        if (type.kind == Kind::Text)
            return charactersOf(*static_cast<const std::string*>(member));
        if (type.kind == Kind::Optional)
            return type.size(member) ? sizeOf(type.at(member, 0), *type.element) : 0;
        return type.size(member);
    }

    size_t _target;
    std::optional<size_t> _setTo;
    std::vector<std::string> _keys;
};

/// A request as a row's path and body.
struct Sent {
    std::string path;
    std::string body;
};

struct Bound {
    EndpointId row;
    std::string field;
    size_t most;
    /// The row's request with the bounded list or text at `size`, the rest as a record's defaults write them; the
    /// path's other slots hold 1, and {h} as it stands, for the client to fill in.
    std::function<Sent(size_t size)> request;
    /// What the server's loader makes of a request: the size it read, or the refusal.
    std::function<std::variant<size_t, Error>(const Sent& sent)> load;
};

/// The row's path with `{h}` as it stands, 1 in every other slot and `size` numbers in its `list`-th list slot.
std::string pathOf(EndpointId row, std::optional<size_t> list = std::nullopt, size_t size = 0)
{
    std::string path;
    size_t lists = 0;
    for (const std::string_view segment : server::http::split(declaration(row).path, '/')) {
        path += path.empty() && segment.empty() ? "" : "/";
        if (!segment.starts_with('{')) {
            path += segment;
        } else if (segment == "{h}") {
            path += segment;
        } else if (listSlotSize(segment) && lists++ == list) {
            for (size_t each = 0; each < size; ++each)
                path += (each ? "," : "") + std::to_string(each + 1);
        } else {
            path += "1";
        }
    }
    return path;
}

/// What the server makes of a request's path: the path as the client fills in {h}, with any hunter's id.
std::optional<server::api::Router::Match> routed(std::string path)
{
    static const server::api::Router router = [] {
        server::api::Router all;
        server::api::addEndpoints(all);
        return all;
    }();
    for (size_t at = path.find("{h}"); at != std::string::npos; at = path.find("{h}"))
        path.replace(at, 3, "1");
    return router.match("POST", path);
}

template <class Body>
std::string defaultBody()
{
    if constexpr (std::is_same_v<Body, Dto::Nothing> || std::is_same_v<Body, Dto::Text>)
        return "";
    else
        return Dto::ToJson(Body());
}

template <class Body>
void addBodyBounds(EndpointId row, std::vector<Bound>& bounds)
{
    if constexpr (!std::is_same_v<Body, Dto::Nothing> && !std::is_same_v<Body, Dto::Text>) {
        Body record;
        SizedFields all(Dto::Unbounded, std::nullopt);
        all.walk(record);
        for (size_t index = 0; index < all.count; ++index) {
            SizedFields found(index, std::nullopt);
            found.walk(record);
            bounds.push_back({
                .row = row,
                .field = found.name,
                .most = found.most,
                .request =
                    [row, index](size_t size) {
                        Body body;
                        SizedFields(index, size).walk(body);
                        return Sent{pathOf(row), Dto::ToJson(body)};
                    },
                .load = [index](const Sent& sent) -> std::variant<size_t, Error> {
                    try {
                        Body loaded = server::api::loadBody<Body>(sent.body);
                        SizedFields measure(index, std::nullopt);
                        measure.walk(loaded);
                        return measure.measured;
                    } catch (const server::api::Refusal& refusal) {
                        return refusal.error;
                    }
                },
            });
        }
    }
}

template <class Body>
void addPathBounds(EndpointId row, std::vector<Bound>& bounds)
{
    size_t list = 0;
    for (const std::string_view segment : server::http::split(declaration(row).path, '/')) {
        const size_t most = listSlotSize(segment);
        if (most == 0)
            continue;
        bounds.push_back({
            .row = row,
            .field = "path list " + std::to_string(list),
            .most = most,
            .request =
                [row, list](size_t size) {
                    return Sent{pathOf(row, list, size), defaultBody<Body>()};
                },
            .load = [list](const Sent& sent) -> std::variant<size_t, Error> {
                const auto match = routed(sent.path);
                if (!match)
                    return Error::NotFound;
                try {
                    return server::api::loadLists(*match).at(list).size();
                } catch (const server::api::Refusal& refusal) {
                    return refusal.error;
                }
            },
        });
        ++list;
    }
}

std::vector<Bound> declaredBounds()
{
    std::vector<Bound> bounds;
#define QVN_BOUNDS_OF(id, ...)                                                                                         \
    addBodyBounds<EndpointRecords<EndpointId::id>::Body>(EndpointId::id, bounds);                                      \
    addPathBounds<EndpointRecords<EndpointId::id>::Body>(EndpointId::id, bounds);
    QVN_ENDPOINTS(QVN_BOUNDS_OF, QVN_BOUNDS_OF)
#undef QVN_BOUNDS_OF
    return bounds;
}

std::string nameOf(const Bound& bound)
{
    return std::string(declaration(bound.row).name) + " " + bound.field + " at most " + std::to_string(bound.most);
}

/// What the game lets a player send at most, by row and key, as its screens and rules have it.
const std::map<std::pair<EndpointId, std::string>, size_t> Figures = {
    {{EndpointId::HunterCreate, "name"}, 10}, // the name box's own length
    {{EndpointId::HuntersProfileUpdate, "name"}, 10},
    {{EndpointId::HuntersProfileUpdate, "introduction"}, 30}, // the comment box's
    {{EndpointId::HuntersStocksReceive, "stock_ids"}, 20},    // a page of the present box
    {{EndpointId::SynthesisEquipsUpgrade, "uses"}, 10},
    {{EndpointId::SynthesisEquipsSell, "sells"}, 10},
    {{EndpointId::SynthesisMaterialsSell, "sells"}, 10},
    {{EndpointId::GuildsUpdate, "name"}, 20},
    {{EndpointId::GuildsUpdate, "information"}, 200},
    {{EndpointId::GuildsUpdate, "comment"}, 200},
    {{EndpointId::MessagesWorldCreate, "message"}, 200},
    {{EndpointId::MessagesGuildCreate, "message"}, 200},
    {{EndpointId::MessagesPrivateCreate, "message"}, 200},
    // A quest's result asks the room's strangers at once, who are fewer.
    {{EndpointId::HuntersFriendsRequestCreate, "path list 0"}, 10},
    // The largest page that each paged row's screens ask for.
    {{EndpointId::QuestsAllGet, "limit"}, 100}, // the quest room lists show 100 rooms
    {{EndpointId::QuestsFriendsAllGet, "limit"}, 100},
    {{EndpointId::HuntersFriendsAllGet, "limit"}, 1000}, // the friend lists' page
    {{EndpointId::HuntersFriendsRequestReceivedAllGet, "limit"}, 1000},
    {{EndpointId::HuntersFriendsRequestSentAllGet, "limit"}, 1000},
    {{EndpointId::HuntersVezuLogsAllGet, "limit"}, 50}, // the co-op history's
    {{EndpointId::MessagesWorldGet, "limit"}, 100},     // a chat's screen
    {{EndpointId::MessagesGuildGet, "limit"}, 100},
    {{EndpointId::MessagesPrivateGet, "limit"}, 100},
    {{EndpointId::MessagesPrivateListGet, "limit"}, 100}, // as many conversations as a hunter keeps
    {{EndpointId::GuildsAllSearch, "limit"}, 50},         // the guild search's
    {{EndpointId::GuildsMembersQualificationsAllSearch, "limit"}, 50},
    {{EndpointId::GuildsMembersAppliesAllGet, "limit"}, 500},             // the officers' list of applications
    {{EndpointId::HuntersGuildsMembersInvitationsAllGet, "limit"}, 1000}, // the invited hunter's list
    // No screen asks for these: a page of 100, which holds all of a guild's own invitations.
    {{EndpointId::GuildsMembersInvitationsAllGet, "limit"}, 100},
    {{EndpointId::HuntersRecordsPetsAllGet, "limit"}, 100},
};

TEST(Bounds, EveryDeclaredSizeIsTheGamesFigure)
{
    std::map<std::pair<EndpointId, std::string>, size_t> declared;
    for (const Bound& bound : declaredBounds())
        declared[{bound.row, bound.field}] = bound.most;
    for (const auto& [where, most] : declared) {
        const auto figure = Figures.find(where);
        EXPECT_TRUE(figure != Figures.end() && figure->second == most)
            << declaration(where.first).name << " " << where.second << " is declared at most " << most << ", but "
            << (figure == Figures.end() ? "has no figure here" : "its figure is " + std::to_string(figure->second));
    }
    for (const auto& [where, most] : Figures) {
        EXPECT_TRUE(declared.contains(where))
            << declaration(where.first).name << " " << where.second << " declares no size, but its figure is " << most;
    }
}

TEST(Bounds, EveryDeclaredSizeLoadsWholeAndOneMoreIsABadBody)
{
    const auto bounds = declaredBounds();
    ASSERT_FALSE(bounds.empty());
    for (const Bound& bound : bounds) {
        SCOPED_TRACE(nameOf(bound));
        EXPECT_EQ(bound.load(bound.request(bound.most)), (std::variant<size_t, Error>(bound.most)));
        EXPECT_EQ(bound.load(bound.request(bound.most + 1)), (std::variant<size_t, Error>(Error::BadRequest)));
    }
}

TEST(Bounds, ANumberPastItsBoundIsABadBodyHoweverItIsWritten)
{
    // A figure that the member's type cannot hold, or one with a fraction or an exponent, is past the bound all the
    // same: loaded as nothing, it asked for an empty page that said more followed.
    size_t numbers = 0;
    for (const Bound& bound : declaredBounds()) {
        Sent sent = bound.request(bound.most + 1);
        const std::string written = "\"" + bound.field + "\":" + std::to_string(bound.most + 1);
        const size_t at = sent.body.find(written);
        if (at == std::string::npos)
            continue;
        ++numbers;
        for (const std::string& form :
             {std::to_string(bound.most + 1) + ".0", std::to_string(bound.most) + "e3", std::string("4294967297"),
              std::string("18446744073709551617"), "\"" + std::to_string(bound.most + 1) + "\""}) {
            Sent past = sent;
            past.body.replace(at, written.size(), "\"" + bound.field + "\":" + form);
            EXPECT_EQ(bound.load(past), (std::variant<size_t, Error>(Error::BadRequest)))
                << nameOf(bound) << ": " << form;
        }
    }
    EXPECT_GT(numbers, 10u);
}

TEST(Bounds, AListInAPathHoldsNumbersAlone)
{
    const EndpointId row = EndpointId::HuntersFriendsRequestCreate;
    const std::string path = pathOf(row, 0, 1);
    const auto withList = [&](const std::string& list) {
        const auto match = routed(std::string(path).replace(path.find("/1/request"), 2, "/" + list));
        EXPECT_TRUE(match && match->declared == row) << list << " does not reach the row";
        try {
            return std::optional(server::api::loadLists(*match).at(0));
        } catch (const server::api::Refusal& refusal) {
            EXPECT_EQ(refusal.error, Error::BadRequest) << list;
            return std::optional<std::vector<uint32_t>>();
        }
    };
    EXPECT_EQ(withList("12,34"), (std::vector<uint32_t>{12, 34}));
    EXPECT_EQ(withList("12%2C34"), (std::vector<uint32_t>{12, 34})) << "a comma percent-encoded";
    EXPECT_EQ(withList("4294967295"), (std::vector<uint32_t>{4294967295}));
    for (const char* malformed : {"", "12,", ",12", "12,,34", "12,x", "-1", "4294967296", "1 2", "+1"})
        EXPECT_EQ(withList(malformed), std::nullopt) << '"' << malformed << '"';
}

TEST(Bounds, TheServerRefusesOneMoreBeforeItsHandlerRuns)
{
    // The route reads the path's lists and the body before anything else of the request, so any path's numbers do,
    // once the server has let the caller in: a row of a guild's path is sent to the caller's own guild, which it leads.
    support::TestServer server;
    auto me = support::ApiClient::newHunter(server);
    uint32_t guildId = 0;
    server->edit([&](server::api::World& world) {
        server::api::Guild guild = server::api::Guild::found(world, me.id, "団");
        guild.save();
        guildId = guild.record.id;
    });
    for (const Bound& bound : declaredBounds()) {
        Sent sent = bound.request(bound.most + 1);
        if (sent.path.starts_with("/guilds/1/"))
            sent.path.replace(0, 9, "/guilds/" + std::to_string(guildId));
        const support::Answer answer = me.send("POST", sent.path, sent.body);
        EXPECT_EQ(answer.status, 400) << nameOf(bound);
        EXPECT_EQ(answer.error(), Error::BadRequest) << nameOf(bound);
    }
}

} // namespace
