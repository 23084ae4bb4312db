// The answer to a request, as its reader sees it: only as the row's answer record (`Answered`). Only the sources of
// request classes include this.
#pragma once

#include "game/model/api/QVNHttpRequest.h"
#include "game/model/api/Request.h"
#include "game/records/EndpointRecords.h"
#include "game/records/Json.h"

namespace QVN::Model::API {

/// Nothing loads from a call that failed, or from an answer that is not an object.
class Reply {
public:
    Reply(const Dto::ErrorCodeDto& result, rapidjson::Document& document);

    const Dto::ErrorCodeDto& result() const { return _result; }
    rapidjson::Document& document() { return _document; }

    /// The call succeeded, and so did every `requireWhole` so far.
    bool ok() const { return _result.succeeded() && _complete; }

    /// From here on the keys of a failed call load too.
    Reply& evenIfFailed();

    /// The answer's keys, for what a record alone does not say, such as whether a list came as an array.
    Dto::JsonReader json() const;
    /// Whether the answer gave the key as null.
    bool givesNull(std::string_view key) const;

    /// For a record whose keys are those of the answer itself.
    template <class Record>
    Record getWhole() const
    {
        Record record;
        Dto::JsonReader reader = json();
        record.fields(reader);
        return record;
    }

    /// Like `getWhole`, but each of the record's keys that is not optional is required.
    template <class Record>
    Record requireWhole()
    {
        Record record;
        Dto::JsonReader reader = json();
        record.fields(reader);
        _complete &= reader.complete();
        return record;
    }

private:
    const Dto::ErrorCodeDto& _result;
    rapidjson::Document& _document;
    bool _readable;
    bool _complete = true;
};

/// The answer of a row with records: it loads only as that record, so that its keys are the ones the server writes.
template <class Answer>
class Answered {
public:
    explicit Answered(Reply& reply) : _reply(reply) {}

    const Dto::ErrorCodeDto& result() const { return _reply.result(); }
    bool ok() const { return _reply.ok(); }
    Answered& evenIfFailed()
    {
        _reply.evenIfFailed();
        return *this;
    }
    /// The whole answer, for the few readers that hand it on as it came.
    rapidjson::Document& document() { return _reply.document(); }

    /// A key that is missing keeps its default.
    Answer get() const { return _reply.getWhole<Answer>(); }
    /// Like `get`, but a key that is not optional and does not load makes `ok` false.
    Answer require() { return _reply.requireWhole<Answer>(); }

    /// Whether the answer gave one of the record's lists as an array, for the lists that a single value does not fill.
    template <class Element>
    bool givesArray(std::vector<Element> Answer::*list) const
    {
        const std::string key = Dto::keyOf(list);
        return !key.empty() && _reply.json().hasArray(key);
    }

    /// Whether the answer gave one of the record's members as null, which loads as a value all the same.
    template <class T>
    bool givesNull(T Answer::*member) const
    {
        const std::string key = Dto::keyOf(member);
        return !key.empty() && _reply.givesNull(key);
    }

private:
    Reply& _reply;
};

/// The reader of a CheckedRequest whose one payload is the row's whole answer record.
template <class Record>
void readAnswer(Answered<Record>& reply, const typename CheckedRequest<Record>::Completion& done)
{
    auto record = reply.require();
    done(reply.ok(), record, reply.result());
}

template <class... Payloads>
template <EndpointId kEndpoint>
ResultRequest<Payloads...>::ResultRequest(DeclaredEndpoint<kEndpoint> endpoint,
                                          Payloads AnswerOf<kEndpoint>::*... members)
    : Base(std::move(endpoint),
           typename Base::template AnswerReader<kEndpoint>(
               [members...](Answered<AnswerOf<kEndpoint>>& reply, const typename Base::Completion& done) {
                   [[maybe_unused]] AnswerOf<kEndpoint> answer = reply.get();
                   done(reply.result(), answer.*members...);
               }))
{
}

template <class... Payloads>
template <EndpointId kEndpoint>
CheckedRequest<Payloads...>::CheckedRequest(DeclaredEndpoint<kEndpoint> endpoint,
                                            Payloads AnswerOf<kEndpoint>::*... members)
    : Base(std::move(endpoint),
           typename Base::template AnswerReader<kEndpoint>(
               [members...](Answered<AnswerOf<kEndpoint>>& reply, const typename Base::Completion& done) {
                   [[maybe_unused]] AnswerOf<kEndpoint> answer = reply.require();
                   done(reply.ok(), answer.*members..., reply.result());
               }))
{
}

} // namespace QVN::Model::API
