// One request, as an endpoint sees it: the world, the caller, the path's values, the body and the answer.
//
// By the time an endpoint runs, the signature, the session, a path's {h} and the place in the path's guild that its
// row asks for have been checked. What it changes is committed when it returns and undone when it throws; the answer
// then reports the caller's table revisions.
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
    /// `path` outlives the call.
    Call(Realm& realm, Database& database, const http::Request& request, const Router::Match& path, uint32_t callerId);

    const http::Request& request;

    /// The id of the caller's account, which is also that of its hunter. 0 when nobody is logged in.
    uint32_t callerId;

    /// The caller's hunter, opened for changes.
    Player& me() { return player(callerId); }

    /// The path's {n}, {s} and {n*10} values, each counted from 0.
    uint32_t number(size_t index = 0) const { return _path.numbers.at(index); }
    const std::string& text(size_t index = 0) const { return _path.texts.at(index); }
    const std::vector<uint32_t>& list(size_t index = 0) const { return _path.lists.at(index); }

    /// Refuses the request, as `loadLists` does, where a list of its path does not fit its slot.
    void checkPath() const;

    /// The body as a row's record, as `loadBody` reads it; an empty body is `{}`.
    template <class Record>
    Record bodyRecord() const;

    /// The body as it came, for a row whose body is `Text`.
    const std::string& bodyAsSent() const;

    JsonObject answer;
    /// The answer's whole text once `reportRevisions` has written it: `answer`'s members, then the caller's revisions
    /// and the masters' as its last members.
    std::string reportedText;
    /// The answer's text: `answer`, then the report where there is one, which it takes.
    std::string answerText();

    /// Set by the login: the session that the answer's cookie carries.
    std::string newSession;

    /// Cleared by an endpoint that writes the revision arrays itself.
    bool reportsRevisions = true;
    /// A read's `ownRevisionsOf`, as it began; empty for a change, whose report reads them as it ends.
    std::vector<uint64_t> ownRevisions;
    /// Where the caller's revisions lie in the answer's text, as the report lists them once it reports them, and their
    /// figures.
    size_t ownReportAt = 0;
    size_t ownReportSize = 0;
    std::vector<uint64_t> ownReported;
    /// Set by an endpoint whose answer carries a secret, which is then never written to disk; a login's is.
    bool answersSecret = false;

private:
    std::string_view bodyText() const;

    const Router::Match& _path;
};

namespace detail {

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

} // namespace detail

/// A body as a row's record. Refuses it, all with the one `Error::BadRequest`, when it is no JSON object, a key that
/// is not optional is missing or of another kind, an unsigned member is given a negative figure, or a list or a text
/// is longer than its field declares (`AtMost`, game/records/Fields.h).
template <class Record>
Record loadBody(std::string_view text)
{
    detail::Whole<Record> whole;
    bool unfit = false;
    require(LoadJson(whole, text, unfit) && whole.complete && !unfit, Error::BadRequest);
    return std::move(whole.record);
}

/// A path's lists of numbers, each held to its slot (`{n*10}`, game/records/EndpointId.h) as a body to its record:
/// refused with the same `Error::BadRequest` where one is longer than its slot declares or holds an element that is
/// no number.
const std::vector<std::vector<uint32_t>>& loadLists(const Router::Match& path);

template <class Record>
Record Call::bodyRecord() const
{
    return loadBody<Record>(bodyText());
}

namespace detail {

template <class Body>
struct Serving {
    template <class Handler>
    static constexpr bool takes = std::is_invocable_v<const Handler&, Call&, Body>;
    template <class Handler>
    using Returned = std::invoke_result_t<const Handler&, Call&, Body>;
};

template <>
struct Serving<QVN::Model::Dto::Nothing> {
    template <class Handler>
    static constexpr bool takes = std::is_invocable_v<const Handler&, Call&>;
    template <class Handler>
    using Returned = std::invoke_result_t<const Handler&, Call&>;
};

template <EndpointId kDeclared, class Handler>
constexpr bool servesRow()
{
    using Records = QVN::Model::EndpointRecords<kDeclared>;
    using Served = Serving<typename Records::Body>;
    using Answer = typename Records::Answer;
    using Returns = std::conditional_t<std::is_same_v<Answer, QVN::Model::Dto::Nothing>, void, Answer>;
    if constexpr (!Served::template takes<Handler>)
        return false;
    else
        return std::is_same_v<typename Served::template Returned<Handler>, Returns>;
}

} // namespace detail

/// Whether a handler serves a row: it takes the row's body record (nothing, for `Nothing`) and returns its answer
/// record (nothing, for `Nothing`), so that both ends read and write the same keys.
template <EndpointId kDeclared, class Handler>
concept ServesRow = detail::servesRow<kDeclared, Handler>();

template <EndpointId kDeclared, class Handler>
void Router::add(Handler handler)
{
    using namespace QVN::Model;
    static_assert(ServesRow<kDeclared, Handler>,
                  "a route's handler takes its row's body record and returns its answer");
    using Body = typename EndpointRecords<kDeclared>::Body;
    using Answer = typename EndpointRecords<kDeclared>::Answer;
    const auto serve = [handler = std::move(handler)](Call& call) {
        call.checkPath();
        const auto run = [&] {
            if constexpr (std::is_same_v<Body, Dto::Nothing>)
                return handler(call);
            else if constexpr (std::is_same_v<Body, Dto::Text>)
                return handler(call, Dto::Text{call.bodyAsSent()});
            else
                return handler(call, call.bodyRecord<Body>());
        };
        // The record is the whole answer: a key written beside it is one the client has no record of.
        const auto ownKeysOnly = [&] {
            if (!call.answer.members().empty())
                throw std::logic_error(std::string(declaration(kDeclared).name) + " answers outside its record");
        };
        if constexpr (std::is_same_v<Answer, Dto::Nothing>) {
            run();
            ownKeysOnly();
        } else {
            const Answer answer = run();
            ownKeysOnly();
            call.answer.merge(answer);
        }
    };
    insert(kDeclared, serve);
}

/// Refuses a player's text that is not UTF-8, has control characters other than line breaks, or has too few
/// characters. Its field declares how many it may have at most.
void requireText(std::string_view text, size_t atLeast);

} // namespace server::api
