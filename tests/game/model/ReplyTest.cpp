/*
 * Checks how a raw HTTP answer becomes a result for the game. Most tests hand a status, body and
 * headers to QVNHttpRequest, which sorts them by the error table and either completes the request
 * or raises a maintenance event, and may change the session held in the shared context. Others
 * pass parsed JSON straight to a request's reader, or look at the bodies and headers that requests
 * build. The last two cover error objects and deployment files, which need no device.
 */
#include "game/model/api/Reply.h"
#include "game/model/ErrorObject.h"
#include "game/model/GlobalContext.h"
#include "game/model/api/AccountRequests.h"
#include "game/model/api/BulletinRequests.h"
#include "game/model/api/QVNHttpRequest.h"
#include "game/model/api/ServiceRequests.h"
#include "game/model/log/PersistLog.h"
#include "game/records/Deployment.h"
#include "game/records/Json.h"
#include "tests/support/game/Device.h"
#include "tests/support/platform/TempFolder.h"

#include <fstream>

#include <rapidjson/document.h>

namespace {

using namespace QVN::Model;
using namespace testing;
using Dto::ErrorCodeDto;
using namespace std::literals;

// Builds valid JSON of exactly the given depth: 2 gives "[[]]".
std::string nested(size_t depth)
{
    return std::string(depth, '[') + std::string(depth, ']');
}

class Replies : public Test, public support::Device {
protected:
    Replies()
    {
        // The two rows cover both ways an answer can go: processing 1 reaches the request's
        // completion, while 7 is maintenance and interrupts it.
        apply(TableId::ErrorCodes, 1, R"([{"id":1,"response_code":500,"error_code":12,"processing":1},
            {"id":2,"response_code":503,"error_code":1,"processing":7,"message_body":"from the table"}])");
    }

    /// What the request's own completion gets, if it is called.
    static std::optional<ErrorCodeDto> receive(int status, const std::string& body, const std::string& headers = "")
    {
        std::optional<ErrorCodeDto> completed;
        bool interrupted = false;
        QVNHttpRequest request;
        request.setResponseCallback([&](const ErrorCodeDto& result, auto&) { completed = result; },
                                    [&](const ErrorCodeDto&, auto&) { interrupted = true; });
        request.onResponse({.status = status, .body = body, .headers = headers});
        // Exactly one of the two callbacks must run, so an empty return value means the answer was
        // interrupted.
        EXPECT_NE(completed.has_value(), interrupted);
        return completed;
    }

    // Skips the transport and the sorting of errors. The result defaults to a success, so a test
    // passes one only to see what a reader does after a failure.
    template <class Request>
    static void answer(const Request& request, const char* json, const typename Request::Completion& done,
                       const ErrorCodeDto& result = {})
    {
        rapidjson::Document document;
        API::Reply reply(result, document.Parse(json));
        request.read(reply, done);
    }
};

TEST_F(Replies, AreClassified)
{
    // Processing 999 is the unknown error. An unreadable answer keeps response code 200 whatever
    // its status, as the 404 shows, while a readable code missing from the table, such as 13,
    // keeps the real status. Code 12 matches the first table row as a number or as a string.
    // Whitespace may follow the JSON but a zero byte may not. The padded array is two bytes longer
    // than MaxAnswerBytes, and the depth cases sit on the limit and one past it.
    const std::tuple<int, std::string, int, unsigned> Cases[] = {
        // Status and body; then processing and response code.
        {200, "", 0, 200},
        {200, "[1]", 0, 200},
        {200, "<html>", 999, 200},
        {200, std::string(1'000'000, '['), 999, 200},
        {200, "[1] \n", 0, 200},
        {200, "[1]\0garbage"s, 999, 200},
        {200, "{\"code\":12}\0"s, 999, 200},
        {200, nested(Dto::MaxJsonDepth), 0, 200},
        {200, nested(Dto::MaxJsonDepth + 1), 999, 200},
        {200, '[' + std::string(QVNHttpRequest::MaxAnswerBytes, ' ') + ']', 999, 200},
        {engine::HttpResponse::TooLarge, "", 999, 200},
        {-1, "", 3, 900},
        {404, "", 999, 200},
        {500, R"({"code":12})", 1, 500},
        {500, R"({"code":"12"})", 1, 500},
        {500, R"({"code":13})", 999, 500},
        {500, R"({"code":[12]})", 999, 200},
    };
    for (const auto& [status, body, processing, responseCode] : Cases) {
        const ErrorCodeDto result = receive(status, body).value();
        EXPECT_EQ(result.processing, processing) << status << body.substr(0, 20);
        EXPECT_EQ(result.response_code, responseCode) << status << body.substr(0, 20);
    }
}

TEST_F(Replies, ADeeplyNestedRowIsRefusedWithALoggedError)
{
    // Everything around the nested value is a well-formed table update, so the depth alone gets
    // the answer refused.
    const std::string row = R"({"id":1,"name":"deep","x":)" + nested(100'000) + '}';
    const std::string body = R"({"user_notifications":[{"table":"hunters","revision":99,"updated":[)" + row +
                             R"(],"deleted":[]}],"masters":[]})";
    EXPECT_EQ(receive(200, body)->processing, Dto::Processing::Unknown);
    EXPECT_THAT(Helper::PersistLog::getInstance()->Dump(), Contains(HasSubstr("unreadable answer: status 200")));
}

TEST_F(Replies, MaintenanceBecomesAnEventWithTheServersMessage)
{
    support::EventLog events(QVNHttpRequest::MaintenanceEventCategoryId);
    // A valid escape is decoded, and a percent sign that starts none is kept as it is. With no
    // header the message is empty, not the text from the table row. The completion stays uncalled
    // in all three cases.
    for (const char* headers : {"X-Maintenance-Message: until%2010\n", "X-Maintenance-Message: 100% off\n", ""})
        EXPECT_FALSE(receive(503, R"({"code":1})", headers));
    // Events are delivered as frames run, so the log is read only after this.
    frames();
    const auto message = [](const char* text) { return Field(&ErrorCodeDto::message_body, text); };
    EXPECT_THAT(events.payloads<ErrorCodeDto>(), ElementsAre(message("until 10"), message("100% off"), message("")));
}

TEST_F(Replies, MaintenanceThatTheTableDoesNotKnowYetIsStillMaintenance)
{
    support::EventLog events(QVNHttpRequest::MaintenanceEventCategoryId);
    // This code has no table row, so the message header on a 503 is what marks the answer as
    // maintenance. The same answer without the header goes to the completion as an unknown error,
    // and only one event is raised.
    EXPECT_FALSE(receive(503, R"({"code":50300001})", "X-Maintenance-Message: back%20at%2010\n"));
    EXPECT_EQ(receive(503, R"({"code":50300001})")->processing, Dto::Processing::Unknown);
    frames();
    EXPECT_THAT(events.payloads<ErrorCodeDto>(), ElementsAre(AllOf(Field(&ErrorCodeDto::message_title, "メンテナンス"),
                                                                   Field(&ErrorCodeDto::message_body, "back at 10"))));
}

TEST_F(Replies, OnlyASuccessfulOneChangesTheSession)
{
    const std::string cookie = QVN::Deployment().session_cookie_name + "=a=b";
    const SystemContext& system = context().system;
    // The session cookie is found behind another one, and its value "a=b" keeps its own equals
    // sign because only the first one ends the name. Of the two SNS headers the first counts.
    receive(200, "", "Set-Cookie: x=1; " + cookie + "; Secure\nX-SNS-Enable-Mode: 1\nX-SNS-Enable-Mode: 0\n");
    receive(200, "", "Set-Cookie: other=1\n");
    // The failed answer must leave the cookie and the review mode alone, yet its server time is
    // still taken. That time is above 2147483647, so it would not fit a signed 32-bit integer.
    receive(500, "", "Set-Cookie: " + cookie + "2\nX-Review-Mode: 0\nX-Server-Current-Timestamp: 4000000000\n");

    EXPECT_EQ(system.sessionCookie, cookie);
    EXPECT_TRUE(system.isSnsEnabled);
    EXPECT_TRUE(system.isReviewMode);
    EXPECT_EQ(context().serverTime, 4000000000u);
}

TEST_F(Replies, ReadersKeepWhatAnAnswerLeavesOut)
{
    context().hunterId = 7;
    context().system.reviewUrl = "kept";
    answer(API::LoginRequest("", "", ""), "{}", [](auto&...) {});
    answer(API::ProviderDataRequest(), R"({"store_url":"new"})", [](auto&...) {});
    EXPECT_EQ(context().hunterId, 7);
    EXPECT_EQ(context().system.storeUrl, "new");
    EXPECT_EQ(context().system.reviewUrl, "kept");

    // Both keys must be there and hold an object or an array, though either may be empty. A
    // missing key, a number or an array at the top makes the reader report failure.
    std::vector<bool> outcomes;
    for (const char* json :
         {R"({"gacha":{},"evolution":[]})", R"({"gacha":[]})", R"({"gacha":[],"evolution":1})", "[]"})
        answer(API::AllBulletinGetRequest(), json, [&](bool ok, auto&...) { outcomes.push_back(ok); });
    EXPECT_THAT(outcomes, ElementsAre(true, false, false, false));

    // Only the token is read from an answer that reports a failure.
    const ErrorCodeDto failure{.processing = 1};
    // Starting from "none" shows that the echo completion did run and was given an empty text.
    std::string token, echoed = "none";
    answer(
        API::TokenCreateRequest(), R"({"token":"t","data":"d"})", [&](auto&, auto& text) { token = text; }, failure);
    answer(
        API::EchoRequest(""), R"({"token":"t","data":"d"})", [&](auto&, auto& echo) { echoed = echo.data; }, failure);
    EXPECT_EQ(token, "t");
    EXPECT_EQ(echoed, "");
}

TEST_F(Replies, BodiesKeepTheirOrder)
{
    // The keys are given as b, then a, and must not come out sorted. Empty maps are written as
    // empty objects, not left out.
    EXPECT_EQ(API::DifferencesRequest({}, {{"b", 2}, {"a", 1}}, {}).endpoint().data,
              R"({"user_notifications":{},"masters":{"b":2,"a":1},"information":{}})");
    EXPECT_EQ(API::TrackRequest("ad", "u", "idfa", "aid").endpoint().data,
              R"({"ad":"ad","udid":"u","os":"2","idfa":"","aid":"aid"})");
}

TEST_F(Replies, OnlyAStoredCookieIsSent)
{
    // Returns only the cookie lines; the device token line is checked first because the filter
    // drops it.
    const auto cookieLines = [] {
        std::vector<std::string> lines;
        API::BaseAPIRequest::createRequestHeaders(lines);
        EXPECT_THAT(lines.back(), StartsWith("X-Client-Device-Token: "));
        std::erase_if(lines, [](const std::string& line) { return !line.starts_with("Cookie"); });
        return lines;
    };
    const std::string name = QVN::Deployment().session_cookie_name;
    context().system.sessionCookie.clear();
    EXPECT_THAT(cookieLines(), IsEmpty());
    // Only the name and value are sent back; attributes such as the path are not.
    receive(200, "", "Set-Cookie: " + name + "=s1; Path=/\n");
    EXPECT_THAT(cookieLines(), ElementsAre("Cookie: " + name + "=s1"));
}

TEST(ErrorObjects, CarryTheirFeaturesCodeAndKeepTheFirstRetry)
{
    // The code joins a number for the feature and one for the category: 301 for matching and 1005
    // for a failed extraction. A category that isn't known, such as 42, ends in 9999.
    const auto error = QVN::PvPMatchingErrorObjectFactory::create(QVN::ErrorCategoryCodeId::ExtractionFailed);
    EXPECT_EQ(error->code, "301-1005");
    EXPECT_EQ(error->message, "マッチング中にエラーが発生しました。");
    EXPECT_EQ(QVN::GachaAnimationSceneErrorObjectFactory::create(QVN::ErrorCategoryCodeId::HashMismatch)->code,
              "201-1008");
    EXPECT_EQ(QVN::DefaultErrorObjectFactory::create(QVN::ErrorCategoryCodeId{42})->code, "100-9999");

    int ran = 0;
    EXPECT_TRUE(error->setParameterAsRetriableError([&] { ran = 1; }));
    // A second retry is turned down and does not replace the first, so running the retry sets 1
    // and not 2.
    EXPECT_FALSE(error->setParameterAsRetriableError([&] { ran = 2; }));
    error->runRetryFunction();
    EXPECT_EQ(ran, 1);
}

TEST(Deployments, RoundTripAndRefuseBadFiles)
{
    const QVN::Deployment deployment{.api_host = "localhost:1", .room_port = 7};
    EXPECT_EQ(QVN::Deployment::fromJson(deployment.toJson()), deployment);
    // Each wrong in one thing only, keys and all else good.
    const std::string keys = R"("account_key":"0123456789abcdef","account_iv":"0123456789abcdef")";
    // 65535 is the highest port there is; the list below tries 65536. This also proves the shared
    // keys good, so each refusal below comes from its one changed part.
    EXPECT_NO_THROW(QVN::Deployment::fromJson("{" + keys + R"(,"room_port":65535})"));
    for (const std::string& text :
         {std::string(), std::string("[]"), R"({"api_host":1,)" + keys + "}", R"({"room_port":65536,)" + keys + "}",
          std::string(R"({"account_key":"short","account_iv":"0123456789abcdef"})"),
          std::string(R"({"account_key":"0123456789abcdef","account_iv":"short"})")})
        EXPECT_THROW(QVN::Deployment::fromJson(text), std::runtime_error) << text;

    // A certificate is named beside the file, wherever the game was started from.
    const support::TempFolder folder;
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before fromFile reads it.
    std::ofstream(folder.path() + "deployment.json") << "{" + keys + R"(,"ca_file":"ca.pem"})";
    EXPECT_EQ(QVN::Deployment::fromFile(folder.path() + "deployment.json").ca_file, folder.path() + "ca.pem");
}

} // namespace
