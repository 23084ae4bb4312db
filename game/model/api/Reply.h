// The answer to a request, as its reader sees it. Only the sources of request classes include this.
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

    /// The call succeeded, and so did every `require` so far.
    bool ok() const { return _result.succeeded() && _complete; }

    /// From here on the keys of a failed call load too.
    Reply& evenIfFailed();

    /// The answer's keys, for the kinds and nestings that the calls below do not cover.
    Dto::JsonReader json() const;
    /// Null when the key is missing.
    const rapidjson::Value* find(const char* key) const { return json().find(key); }

    /// Returns whether the key was there and loaded.
    template <class T>
    bool load(const char* key, T& target) const
    {
        const rapidjson::Value* value = find(key);
        return value && Dto::LoadValue(target, *value);
    }
    /// The server sends a flag as a number; a JSON boolean does not load.
    bool load(const char* key, bool& flag) const { return json().flag(key, flag); }

    template <class T>
    T get(const char* key) const
    {
        T value{};
        load(key, value);
        return value;
    }

    /// Like `get`, but a key that does not load makes `ok` false.
    template <class T>
    T require(const char* key)
    {
        T value{};
        _complete &= load(key, value);
        return value;
    }

    /// Like `get` for a list, except that a single object does not count as a list of one.
    template <class T>
    std::vector<T> getArray(const char* key) const
    {
        return json().hasArray(key) ? get<std::vector<T>>(key) : std::vector<T>();
    }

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

namespace detail {

/// Finds the key under which a record keeps one of its members.
class KeyOfMember final : public Dto::Fields {
public:
    explicit KeyOfMember(const void* member) : _member(member) {}

    std::string_view key;

private:
    bool visit(std::string_view name, void* member, const Dto::FieldType&) override
    {
        if (member == _member)
            key = name;
        return false;
    }

    const void* _member;
};

} // namespace detail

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
        Answer record;
        detail::KeyOfMember finder(&(record.*list));
        record.fields(finder);
        return !finder.key.empty() && _reply.json().hasArray(finder.key);
    }

private:
    Reply& _reply;
};

/// The reader of a CheckedRequest whose one payload is the whole answer.
template <class Record>
void readWhole(Reply& reply, const typename CheckedRequest<Record>::Completion& done)
{
    auto record = reply.requireWhole<Record>();
    done(reply.ok(), record, reply.result());
}

/// The same for a row with records, whose one payload is its answer record.
template <class Record>
void readAnswer(Answered<Record>& reply, const typename CheckedRequest<Record>::Completion& done)
{
    auto record = reply.require();
    done(reply.ok(), record, reply.result());
}

template <class... Payloads>
ResultRequest<Payloads...>::ResultRequest(Endpoint endpoint, KeyOf<Payloads>... keys)
    : Base(std::move(endpoint), [keys...](Reply& reply, const typename Base::Completion& done) {
          const auto deliver = [&](Payloads... payloads) { done(reply.result(), payloads...); };
          deliver(reply.get<Payloads>(keys)...);
      })
{
}

template <class... Payloads>
CheckedRequest<Payloads...>::CheckedRequest(Endpoint endpoint, KeyOf<Payloads>... keys)
    : Base(std::move(endpoint), [keys...](Reply& reply, const typename Base::Completion& done) {
          const auto deliver = [&](Payloads... payloads) { done(reply.ok(), payloads..., reply.result()); };
          deliver(reply.require<Payloads>(keys)...);
      })
{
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
