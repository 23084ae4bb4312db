/*
 * Passes the game's requests on to whatever host::current() gives at the time of each call. Plain
 * requests go through callHost, which looks the host up and covers its absence. Analytics reports
 * also need the source kept in analytics, and are dropped until setAnalyticsSource has supplied
 * one. Level achievements are filtered and then sent as named events, and answers events are first
 * written out as JSON text.
 */
#include "game/base/host/Platform.h"

#include "platform/host/Host.h"

#include <type_traits>
#include <utility>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace QVN::Helper::Platform {
namespace {

using host::Host;

constexpr int ProductionEnv = 3;

AnalyticsSource analytics;

// The argument types come from the method pointer alone: type_identity_t keeps the arguments out
// of deduction, so the caller's values simply convert. Without a host the answer is Result(),
// which is false for a bool and is also valid for void.
template <class Result, class... Parameters>
Result callHost(Result (Host::*method)(Parameters...), std::type_identity_t<Parameters>... arguments)
{
    Host* current = host::current();
    return current ? (current->*method)(arguments...) : Result();
}

bool reportsAnalytics()
{
    // The default serverEnv of 0 fails the first test, so nothing is sent before a source is set.
    // The second test keeps an empty std::function, which would throw, from being called.
    return analytics.serverEnv == ProductionEnv && analytics.clientHash;
}

} // namespace

std::string genUUID()
{
    return callHost(&Host::genUUID);
}

std::string getDeviceId()
{
    return callHost(&Host::getDeviceId);
}

std::string getDeviceModelName()
{
    return callHost(&Host::getDeviceModelName);
}

std::string getOSVersion()
{
    return callHost(&Host::getOSVersion);
}

std::string getAdId()
{
    return callHost(&Host::getAdId);
}

std::string getBuildNo()
{
    const std::string number = callHost(&Host::getVersionCode);
    return number.empty() ? "1" : number;
}

std::string getInitDataPath()
{
    return "assets/init_data";
}

std::string getLibraryCachesFolderPath()
{
    return {};
}

void sendClipBoard(const std::string& text)
{
    callHost(&Host::sendClipBoard, text);
}

void SendMailtoIntent(const std::string& address)
{
    callHost(&Host::sendMailToIntent, address);
}

void sendMail(const std::string& text)
{
    callHost(&Host::sendMail, text);
}

void sendFacebook(const std::string& text)
{
    callHost(&Host::sendFacebook, text);
}

void sendTwitter(const std::string& text)
{
    callHost(&Host::sendTwitter, text);
}

void openURL(const std::string& url)
{
    callHost(&Host::openURL, url);
}

void setCrashlyticsUserIdentifier(const std::string& id)
{
    callHost(&Host::setCrashlyticsUserIdentifier, id);
}

void hideNaviBarAndStatusBar()
{
    callHost(&Host::hideNaviBarAndStatusBar);
}

void chacheClear()
{
    callHost(&Host::cacheClear);
}

void accountTakeOver()
{
    callHost(&Host::accountTakeOver);
}

bool oldAppExists()
{
    return callHost(&Host::oldAppExists);
}

bool saveClientHash(const std::string& bytes)
{
    return callHost(&Host::saveClientHash, bytes);
}

std::string loadClientHash()
{
    return callHost(&Host::loadClientHash).value_or("");
}

void setAnalyticsSource(AnalyticsSource source)
{
    analytics = std::move(source);
}

void sendAnalyticsScreenName(const std::string& name)
{
    // The clientHash function runs anew for each report, and before callHost looks for a host.
    if (reportsAnalytics())
        callHost(&Host::sendScreenName, name, analytics.clientHash());
}

void sendAnalyticsEvent(const std::string& action, const std::string& label)
{
    if (reportsAnalytics())
        callHost(&Host::sendAction, action, label, analytics.clientHash());
}

void sendPartyTrackEvent(unsigned id)
{
    // Called directly because the host takes this name with an int or with a string, and callHost
    // could not tell from the bare name which one is meant.
    if (Host* current = host::current())
        current->sendPartyTrackEvent(static_cast<int>(id));
}

void sendPartyTrackEvent(const std::string& name)
{
    if (Host* current = host::current())
        current->sendPartyTrackEvent(name);
}

void sendPartyTrackLevelAchievement(unsigned level)
{
    // The lower bound keeps out 0, which is also a multiple of ten. Level 30 sends
    // "achievement30"; 35 and 110 send nothing.
    if (level == 5 || (level % 10 == 0 && level >= 10 && level <= 100))
        sendPartyTrackEvent("achievement" + std::to_string(level));
}

void sendAnswersEvent(const std::string& name, const std::map<std::string, std::string>& pairs)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer writer(buffer);
    // The name "login" with the pair a and 1 becomes
    // {"event":"login","data":[{"key":"a","value":"1"}]}. Pairs follow the map's key order.
    const auto write = [&](const Model::Dto::AndroidAnswersKvoDto& pair) {
        writer.StartObject();
        writer.Key("key");
        writer.String(pair.key.c_str());
        writer.Key("value");
        writer.String(pair.value.c_str());
        writer.EndObject();
    };
    writer.StartObject();
    writer.Key("event");
    writer.String(name.c_str());
    writer.Key("data");
    writer.StartArray();
    for (const auto& [key, value] : pairs)
        write({key, value});
    writer.EndArray();
    writer.EndObject();
    callHost(&Host::sendAnswersEvent, buffer.GetString());
}

} // namespace QVN::Helper::Platform
