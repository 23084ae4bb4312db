// Every size that a body's field declares (`AtMost`), found from the rows' records themselves, so that a new one is
// tried without a line here: a list or a text at its size loads whole, and one longer by one is refused with the one
// error of a bad body, by the loader and by the server that the game talks to.
#include "game/records/EndpointRecords.h"
#include "server/api/Call.h"
#include "tests/support/server/ApiClient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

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
        if (type.kind == Kind::Text) {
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

struct Bound {
    EndpointId row;
    std::string field;
    size_t most;
    /// The row's body with the field at `size`, the rest as a record's defaults write them.
    std::function<std::string(size_t size)> body;
    /// What the server's loader makes of a body: the field's size, or the refusal.
    std::function<std::variant<size_t, Error>(const std::string& body)> load;
};

template <class Body>
void addBounds(EndpointId row, std::vector<Bound>& bounds)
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
                .body =
                    [index](size_t size) {
                        Body body;
                        SizedFields(index, size).walk(body);
                        return Dto::ToJson(body);
                    },
                .load = [index](const std::string& text) -> std::variant<size_t, Error> {
                    try {
                        Body loaded = server::api::loadBody<Body>(text);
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

std::vector<Bound> declaredBounds()
{
    std::vector<Bound> bounds;
#define QVN_BOUNDS_OF(id, ...) addBounds<EndpointRecords<EndpointId::id>::Body>(EndpointId::id, bounds);
    QVN_ENDPOINTS(QVN_BOUNDS_OF, QVN_BOUNDS_OF)
#undef QVN_BOUNDS_OF
    return bounds;
}

std::string nameOf(const Bound& bound)
{
    return std::string(declaration(bound.row).name) + " " + bound.field + " at most " + std::to_string(bound.most);
}

TEST(Bounds, EveryDeclaredSizeLoadsWholeAndOneMoreIsABadBody)
{
    const auto bounds = declaredBounds();
    ASSERT_FALSE(bounds.empty());
    for (const Bound& bound : bounds) {
        SCOPED_TRACE(nameOf(bound));
        EXPECT_EQ(bound.load(bound.body(bound.most)), (std::variant<size_t, Error>(bound.most)));
        EXPECT_EQ(bound.load(bound.body(bound.most + 1)), (std::variant<size_t, Error>(Error::BadRequest)));
    }
}

TEST(Bounds, TheServerRefusesOneMoreBeforeItsHandlerRuns)
{
    // The route reads the body before anything else of the request, so any path's numbers do.
    support::TestServer server;
    auto me = support::ApiClient::newHunter(server);
    for (const Bound& bound : declaredBounds()) {
        const EndpointDeclaration& row = declaration(bound.row);
        std::string path(row.path);
        for (const auto& [slot, piece] : {std::pair{"{h}", "{h}"}, {"{n}", "1"}, {"{s}", "1"}}) {
            for (size_t at = path.find(slot); at != std::string::npos; at = path.find(slot, at + 1))
                path.replace(at, 3, piece);
        }
        const support::Answer answer = me.send("POST", path, bound.body(bound.most + 1));
        EXPECT_EQ(answer.status, 400) << nameOf(bound);
        EXPECT_EQ(answer.error(), Error::BadRequest) << nameOf(bound);
    }
}

} // namespace
