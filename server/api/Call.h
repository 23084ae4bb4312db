// One request, as an endpoint sees it: the world, the caller, the path's values, the body and the answer.
//
// By the time an endpoint runs, the signature, the session and a path's {h} have been checked. What it changes is
// committed when it returns and undone when it throws; the answer then reports the caller's table revisions.
#pragma once

#include "game/records/EndpointRecords.h"
#include "server/api/Router.h"
#include "server/api/World.h"

#include <stdexcept>
#include <type_traits>

namespace server::http {
struct Request;
}

namespace server::api {

class Call : public World {
public:
    Call(Realm& realm, const http::Request& request, Router::Match path, uint32_t callerId);

    const http::Request& request;

    /// The id of the caller's account, which is also that of its hunter. 0 when nobody is logged in.
    uint32_t callerId;

    /// The caller's hunter, opened for changes.
    Player& me() { return player(callerId); }

    /// The path's {n} and {s} values, each counted from 0.
    uint32_t number(size_t index = 0) const { return _path.numbers.at(index); }
    const std::string& text(size_t index = 0) const { return _path.texts.at(index); }

    /// The body, loaded over `record`.
    template <class Record>
    Record body(Record record = {}) const;

    /// The body as a row's record. Refuses the request when a key that is not optional is missing or of another kind,
    /// as `argument` does for one key.
    template <class Record>
    Record bodyRecord() const;

    /// The body as it came, for a row whose body is `Text`.
    const std::string& bodyAsSent() const;

    /// One key of the body. Refuses the request when it is missing or of another kind. Here and in body(), a negative
    /// figure for an unsigned member is refused too.
    template <class T>
    T argument(std::string_view key) const;

    /// One key of the body, or `fallback`.
    template <class T>
    T argument(std::string_view key, T fallback) const;

    JsonObject answer;

    /// Set by the login: the session that the answer's cookie carries.
    std::string newSession;

    /// Cleared by an endpoint that writes the revision arrays itself.
    bool reportsRevisions = true;
    /// Set by an endpoint whose answer carries a secret, which is then never written to disk; a login's is.
    bool answersSecret = false;

private:
    template <class Record>
    struct Whole {
        Record record;
        bool complete = false;

        void fields(Fields& field)
        {
            record.fields(field);
            const auto* reader = dynamic_cast<const QVN::Model::Dto::JsonReader*>(&field);
            complete = reader && reader->complete();
        }
    };

    template <class T>
    struct Argument {
        std::string_view key;
        T value{};
        bool loaded = false;

        void fields(auto& field) { loaded = field(key, value); }
    };

    template <class T>
    Argument<T> read(std::string_view key) const
    {
        Argument<T> argument{key};
        bool negative = false;
        LoadJson(argument, bodyText(), negative);
        require(!negative, Error::BadRequest);
        return argument;
    }

    std::string_view bodyText() const;

    Router::Match _path;
};

template <class Record>
Record Call::body(Record record) const
{
    bool negative = false;
    require(LoadJson(record, bodyText(), negative) && !negative, Error::BadRequest);
    return record;
}

template <class Record>
Record Call::bodyRecord() const
{
    Whole<Record> whole;
    bool negative = false;
    require(LoadJson(whole, bodyText(), negative) && whole.complete && !negative, Error::BadRequest);
    return std::move(whole.record);
}

template <class T>
T Call::argument(std::string_view key) const
{
    const auto found = read<T>(key);
    require(found.loaded, Error::BadRequest);
    return found.value;
}

template <class T>
T Call::argument(std::string_view key, T fallback) const
{
    const auto found = read<T>(key);
    return found.loaded ? found.value : fallback;
}

template <EndpointId kDeclared, class Handler>
void Router::add(Handler handler)
{
    using namespace QVN::Model;
    if constexpr (!declaration(kDeclared).typed) {
        static_assert(std::is_invocable_r_v<void, Handler, Call&>, "an untyped row is served by a void(Call&)");
        insert(kDeclared, Endpoint(std::move(handler)), false);
    } else {
        using Body = typename EndpointRecords<kDeclared>::Body;
        using Answer = typename EndpointRecords<kDeclared>::Answer;
        const auto serve = [handler = std::move(handler)](Call& call) {
            const auto run = [&] {
                if constexpr (std::is_same_v<Body, Dto::Nothing>)
                    return handler(call);
                else if constexpr (std::is_same_v<Body, Dto::Text>)
                    return handler(call, Dto::Text{call.bodyAsSent()});
                else
                    return handler(call, call.bodyRecord<Body>());
            };
            using Returned = decltype(run());
            // The record is the whole answer: a key written beside it is one the client has no record of.
            const auto ownKeysOnly = [&] {
                if (call.answer.text() != "{}")
                    throw std::logic_error(std::string(declaration(kDeclared).name) + " answers outside its record");
            };
            if constexpr (std::is_same_v<Answer, Dto::Nothing>) {
                static_assert(std::is_void_v<Returned>, "a row that answers Nothing is served by a void handler");
                run();
                ownKeysOnly();
            } else {
                static_assert(std::is_same_v<Returned, Answer>, "a typed row's handler returns its answer record");
                const Answer answer = run();
                ownKeysOnly();
                call.answer.merge(answer);
            }
        };
        insert(kDeclared, serve, true);
    }
}

/// Refuses a player's text that is not UTF-8, has control characters other than line breaks, or has too few or too
/// many characters.
void requireText(std::string_view text, size_t atLeast, size_t atMost);

} // namespace server::api
