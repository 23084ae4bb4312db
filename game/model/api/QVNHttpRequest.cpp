/*
 * Turns a raw reply into a result record and a parsed document, then calls one of two completions.
 * Headers are split first, because the session, the clock and the maintenance notice come from
 * them. The body is then checked without side effects, and only the callback acts on the outcome:
 * revisions, log, app-wide event, receiver. The result passes through in place, so what
 * `sendSystemEvent` changes in it also reaches the receiver.
 */
#include "game/model/api/QVNHttpRequest.h"

#include "game/base/EventSystem.h"
#include "game/base/TimeHelper.h"
#include "game/base/crypto/CryptoHelper.h"
#include "game/model/DeploymentSettings.h"
#include "game/model/GlobalContext.h"
#include "game/model/log/PersistLog.h"
#include "game/model/storage/JsonText.h"
#include "game/model/tables/VersionDataManager.h"
#include "game/model/tables/master/ErrorCodesModel.h"
#include "game/records/Deployment.h"

#include <rapidjson/document.h>

namespace QVN::Model {
namespace {

using Dto::ErrorCodeDto;
namespace Processing = Dto::Processing;
using TextMap = QVNHttpRequest::TextMap;

const std::string* find(const TextMap& map, const std::string& name)
{
    const auto found = map.find(name);
    return found == map.end() ? nullptr : &found->second;
}

// Reads as far as the digits go: "120 s" gives 120, and a text that does not begin with a number
// gives 0.
int64_t leadingInteger(const char* text)
{
    return std::strtoll(text, nullptr, 10);
}

// An absent header leaves the flag as it was; a header that is present sets it for 1 and clears it
// for anything else.
void readFlag(const TextMap& headers, const std::string& name, bool& flag)
{
    if (const std::string* value = find(headers, name))
        flag = leadingInteger(value->c_str()) == 1;
}

void readSession(const TextMap& headers)
{
    SystemContext& system = context().system;
    if (const std::string* setCookie = find(headers, "Set-Cookie")) {
        // Only the cookie that the deployment names is kept, as "name=value"; attributes such as
        // Path are split off and ignored. Without that cookie the earlier session stays.
        TextMap cookies;
        QVNHttpRequest::getCookies(*setCookie, cookies);
        const std::string& name = GetDeployment().session_cookie_name;
        if (const std::string* value = find(cookies, name))
            system.sessionCookie = name + "=" + *value;
    }
    readFlag(headers, "X-Review-Mode", system.isReviewMode);
    readFlag(headers, "X-SNS-Enable-Mode", system.isSnsEnabled);
    readFlag(headers, "X-SER-Enable-Mode", system.isSerEnabled);
}

void readServerClock(const TextMap& headers)
{
    if (const std::string* value = find(headers, "X-Server-Current-Timestamp")) {
        // Server time and local time are taken as a pair, so that the time elapsed since receipt
        // can be measured against the same moment. Without the header both keep their earlier
        // values.
        context().serverTime = static_cast<uint32_t>(leadingInteger(value->c_str()));
        context().localTimeAtReceipt = QVN::Helper::TimeHelper::GetUnixTimestamp();
    }
}

std::optional<uint32_t> errorCodeOf(const rapidjson::Value& body)
{
    // Read by hand, as a text with a code in front counts too.
    static const std::string key = Dto::keyOf(&Dto::RefusalDto::code);
    // The check for an object comes first, as a failed reply with an empty body leaves the
    // document null and `HasMember` needs an object.
    if (!body.IsObject() || !body.HasMember(key.c_str()))
        return std::nullopt;
    const rapidjson::Value& code = body[key.c_str()];
    if (code.IsInt64())
        return static_cast<uint32_t>(code.GetInt64());
    // A text such as "1203: full" gives 1203. One without leading digits gives 0, which still
    // counts as a code, unlike a missing key.
    if (code.IsString())
        return static_cast<uint32_t>(leadingInteger(code.GetString()));
    return std::nullopt;
}

std::string maintenanceMessageOf(const TextMap& headers)
{
    const std::string* encoded = find(headers, "X-Maintenance-Message");
    if (!encoded)
        return {};
    // A message that cannot be decoded is shown as it came; letting the exception out would cost
    // the caller its completion.
    try {
        return QVN::Helper::CryptoHelper::URLDecode(*encoded);
    } catch (const std::exception&) {
        return *encoded;
    }
}

} // namespace

void QVNHttpRequest::setResponseCallback(Completion completion, Completion systemEventCompletion)
{
    // The callback owns both completions and captures nothing of the request object.
    onResponse = [completion = std::move(completion),
                  systemEventCompletion = std::move(systemEventCompletion)](const engine::HttpResponse& response) {
        TextMap headers;
        getHeaders(response.headers, headers);
        // A failed reply must not replace the session or the mode flags, whereas the clock below
        // is read from any reply that carries it.
        if (response.succeeded())
            readSession(headers);
        readServerClock(headers);

        // The transport's own error text stands in only when a failed reply has no body.
        const std::string& text = !response.succeeded() && response.body.empty() ? response.error : response.body;
        rapidjson::Document document;
        ErrorCodeDto result;
        const bool accepted = responseParseAndErrorCheck(response.status, text, document, result);
        // A request that was carried out before, whose answer is lost, brings the revisions of what it changed.
        if ((accepted || result.alreadyDone()) && document.IsObject())
            VersionDataManager::getInstance()->SetResponseDocument(document);
        // Here rather than in the check, which stays free of side effects.
        if (!accepted && result.processing == Processing::Unknown && !text.empty() && document.IsNull())
            logError(LogTags::MasterModel, "unreadable answer: status %d, %zu bytes", response.status, text.size());

        // `sendSystemEvent` runs first and may rewrite the result, so the receiver sees the same
        // record as the event. An empty completion is skipped.
        if (const Completion& receiver = sendSystemEvent(result, headers) ? systemEventCompletion : completion)
            receiver(result, document);
    };
}

void QVNHttpRequest::getHeaders(std::string_view rawHeaders, TextMap& headers)
{
    std::vector<std::string> lines;
    stringToSplitVector("\n", rawHeaders, lines);
    // "X-Review-Mode: 1" is filed as "X-Review-Mode" with "1". The search for the space starts at
    // the colon, so spaces in front of it do not count, and a line without a space after the colon
    // is dropped.
    for (const std::string& line : lines) {
        const size_t colon = line.find(':');
        const size_t space = line.find(' ', colon == std::string::npos ? 0 : colon);
        if (space != std::string::npos)
            headers.emplace(line.substr(0, colon), line.substr(space + 1));
    }
}

void QVNHttpRequest::getCookies(std::string_view setCookie, TextMap& cookies)
{
    // "a=1; Path=/; HttpOnly" gives a and Path; HttpOnly has no "=" and is left out.
    std::vector<std::string> items;
    stringToSplitVector("; ", setCookie, items);
    for (const std::string& item : items)
        stringToSplitMap("=", item, cookies);
}

void QVNHttpRequest::stringToSplitVector(std::string_view separator, std::string_view text,
                                         std::vector<std::string>& pieces)
{
    size_t end = 0;
    // An empty separator would be found at position 0 forever, so it yields the whole text as one
    // piece. The rest after the last separator is added even when empty: "a; " gives "a" and "".
    while (!separator.empty() && (end = text.find(separator)) != std::string_view::npos) {
        pieces.emplace_back(text.substr(0, end));
        text.remove_prefix(end + separator.size());
    }
    pieces.emplace_back(text);
}

void QVNHttpRequest::stringToSplitMap(std::string_view separator, std::string_view text, TextMap& map)
{
    // Splits at the first separator only, so "id=x=y" gives "id" with the value "x=y".
    const size_t end = text.find(separator);
    if (!text.empty() && end != std::string_view::npos)
        map.emplace(text.substr(0, end), text.substr(end + separator.size()));
}

bool QVNHttpRequest::responseParseAndErrorCheck(int status, const std::string& body, rapidjson::Document& document,
                                                ErrorCodeDto& result)
{
    // Tested before the body, because without a reply the text is only the transport's error and
    // would otherwise count as unreadable JSON.
    if (status == engine::HttpResponse::NoReply) {
        result.response_code = ErrorCodeDto::StatusNoReply;
        result.processing = Processing::Retry;
        result.message_title = "通信エラー";
        result.message_body = "通信に失敗しました。\n端末の通信設定、電波状況をご確認ください。";
        result.state = 1;
        return false;
    }
    // The size is compared first, so that an oversized body is never parsed. An empty body is no
    // fault here: with `StatusOk` it is a success whose document stays null.
    if (body.size() > MaxAnswerBytes || (!body.empty() && !parseJson(body, document))) {
        result = unknownFailure();
        return false;
    }
    if (status == ErrorCodeDto::StatusOk) {
        result.processing = Processing::None;
        return true;
    }
    // The status and the code together select the row of the error table; without a code there is
    // nothing to look up.
    if (const auto code = errorCodeOf(document))
        result = ErrorCodesModel::getInstance()->GetErrorCodeDto(status, *code);
    else
        result = unknownFailure();
    return false;
}

bool QVNHttpRequest::sendSystemEvent(ErrorCodeDto& result, const TextMap& headers)
{
    const auto raise = [&](const System::EventCategoryId& category) {
        globalEvents().EnqueueEvent(System::EventData<ErrorCodeDto>::New(category, result, 0));
        return true;
    };
    // Before the first sync the table has no row for the maintenance code, but the answer itself tells of it.
    if (result.processing == Processing::Unknown && find(headers, "X-Maintenance-Message")) {
        // An error page that is not JSON ends as `Unknown` too, so with this header it is still
        // raised as maintenance.
        result.processing = Processing::Maintenance;
        result.message_title = "メンテナンス";
    }
    switch (result.processing) {
    case Processing::UpdateAssets: return raise(AssetUpdateEventCategoryId);
    case Processing::UpdateApp: return raise(AppUpdateEventCategoryId);
    case Processing::Maintenance:
        // Filled in before the event is raised, because the payload is made from this record.
        result.message_body = maintenanceMessageOf(headers);
        return raise(MaintenanceEventCategoryId);
    default: return false;
    }
}

} // namespace QVN::Model
