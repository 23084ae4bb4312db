// What happens to every reply of the game server before its request sees it: the session and the server clock go to the
// global context, revisions go to the version manager, and the outcome becomes a result record.
#pragma once

#include "game/base/Event.h"
#include "game/records/ErrorCodeDto.h"
#include "platform/engine/io/HttpClient.h"

#include <map>

#include <rapidjson/fwd.h>

namespace QVN::Model {

/// The result of a failure that the server did not report as one, or not in a way that the game understands.
inline Dto::ErrorCodeDto unknownFailure()
{
    return {
        .processing = Dto::Processing::Unknown, .message_title = "通信エラー", .message_body = "通信に失敗しました。"};
}

class QVNHttpRequest : public engine::HttpRequest {
public:
    using Completion = std::function<void(const Dto::ErrorCodeDto&, rapidjson::Document&)>;
    using TextMap = std::map<std::string, std::string>;

    /// Far above the largest answer, a first fetch of every table; a larger one would hold the main thread and memory.
    static constexpr size_t MaxAnswerBytes = size_t{16} << 20;

    QVNHttpRequest() { bodyLimit = MaxAnswerBytes; }

    /// Replies that stop the whole game are raised as these events, whose payload is the result record.
    static constexpr auto AssetUpdateEventCategoryId = System::EventUtilities::CreateUniqueCategoryId(1001);
    static constexpr auto AppUpdateEventCategoryId = System::EventUtilities::CreateUniqueCategoryId(1002);
    static constexpr auto MaintenanceEventCategoryId = System::EventUtilities::CreateUniqueCategoryId(1003);

    /// Exactly one of the two is called: the second if the reply raised one of the events above. Either may be empty.
    void setResponseCallback(Completion completion, Completion systemEventCompletion);

    /// The first header or cookie of a name wins.
    static void getHeaders(std::string_view rawHeaders, TextMap& headers);
    static void getCookies(std::string_view setCookie, TextMap& cookies);
    static void stringToSplitVector(std::string_view separator, std::string_view text,
                                    std::vector<std::string>& pieces);
    static void stringToSplitMap(std::string_view separator, std::string_view text, TextMap& map);

    /// Returns whether the request succeeded. A body that is not JSON, or larger than `MaxAnswerBytes`, is a failure.
    static bool responseParseAndErrorCheck(int status, const std::string& body, rapidjson::Document& document,
                                           Dto::ErrorCodeDto& result);
    /// Returns whether `result` called for an app-wide event.
    static bool sendSystemEvent(Dto::ErrorCodeDto& result, const TextMap& headers);
};

} // namespace QVN::Model
