#include "game/base/host/NativeCallHelper.h"

#include "game/base/StringHelper.h"
#include "game/base/debug/Assertion.h"
#include "platform/host/Host.h"

#include <map>

#include <rapidjson/document.h>

namespace zadurodi {
namespace Detail {

struct NativeCallResult {
    std::string result;
    int index = 0;
};

class ResponseQueue {
public:
    EventConnection connect(std::function<void(const std::string&)> callback, int index)
    {
        const EventConnection connection =
            _answers.connect([this, index, callback = std::move(callback)](const NativeCallResult& answer) {
                if (answer.index != index)
                    return;
                _connections[index].disconnect();
                callback(answer.result);
            });
        _connections.emplace(index, connection);
        return connection;
    }

    void enqueue(const NativeCallResult& answer) { _answers.enqueue(answer); }

    void deliver()
    {
        _answers.flush();
        std::erase_if(_connections, [](const auto& entry) { return !entry.second; });
    }

private:
    QueuedSignal<void(const NativeCallResult&)> _answers;
    std::map<int, EventConnection> _connections; ///< Main thread only.
};

} // namespace Detail

QueuedSignal<void(const NativeCallEvent&)> NativeCallHelper::sendEventFromNative;

namespace {

using QVN::Helper::StringHelper::rapidJsonToString;

Detail::ResponseQueue responses;

[[maybe_unused]] const host::EntryPoints Registered =
    host::entryPoints() = {Java_com_stormlancer_vezu_easyndk_AndroidNDKHelper_cplusplusCallbackFromJava,
                           Java_com_stormlancer_vezu_easyndk_AndroidNDKHelper_cplusplusSendEventFromJava};

/// Returns the call's index.
int send(const std::string& name, const std::string& params)
{
    static int lastIndex = 0;
    const int index = ++lastIndex;
    const rapidjson::Value quotedName(rapidjson::StringRef(name.c_str()));
    std::string message = R"({"calling_method_name":)" + rapidJsonToString(quotedName);
    message += R"(,"callback_index":)" + std::to_string(index);
    if (!params.empty())
        message += R"(,"calling_method_params":)" + params;
    message += '}';
    if (host::Host* host = host::current())
        host->RecieveCppMessage(message);
    return index;
}

class HostMessage {
public:
    explicit HostMessage(const char* json) { _document.Parse(json ? json : ""); }

    bool isValid() const { return !_document.HasParseError() && _document.IsObject(); }
    std::string params() const { return rapidJsonToString(member("calling_method_params")); }

    const rapidjson::Value& member(const char* name) const
    {
        const auto found = _document.FindMember(name);
        return found == _document.MemberEnd() ? _null : found->value;
    }

private:
    rapidjson::Document _document;
    rapidjson::Value _null;
};

} // namespace

void NativeCallHelper::callNativeMethod(const std::string& name, const std::string& params)
{
    if (check(!name.empty()))
        send(name, params);
}

EventConnection NativeCallHelper::callNativeMethod(const std::string& name, const std::string& params,
                                                   std::function<void(const std::string&)> callback)
{
    if (!check(!name.empty()))
        return {};
    const int index = send(name, params);
    return check(callback != nullptr) ? responses.connect(std::move(callback), index) : EventConnection();
}

void NativeCallHelper::handleMessage(int index, const std::string& result)
{
    responses.enqueue({result, index});
}

void NativeCallHelper::tick()
{
    responses.deliver();
    sendEventFromNative.flush();
}

} // namespace zadurodi

void Java_com_stormlancer_vezu_easyndk_AndroidNDKHelper_cplusplusCallbackFromJava(void*, void*, const char* json)
{
    const zadurodi::HostMessage message(json);
    if (!message.isValid())
        return;
    const rapidjson::Value& index = message.member("callback_index");
    zadurodi::NativeCallHelper::handleMessage(index.IsInt() ? index.GetInt() : 0, message.params());
}

void Java_com_stormlancer_vezu_easyndk_AndroidNDKHelper_cplusplusSendEventFromJava(void*, void*, const char* json)
{
    const zadurodi::HostMessage message(json);
    if (!message.isValid())
        return;
    if (const rapidjson::Value& name = message.member("event_name"); name.IsString())
        zadurodi::NativeCallHelper::sendEventFromNative.enqueue({name.GetString(), message.params()});
}
