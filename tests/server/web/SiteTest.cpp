/*
 * Runs a whole server per test and checks over HTTP what its web, asset and API hosts answer. The
 * fixture builds the requests: pages go out bare, with any token in the query, while asset
 * requests are signed over their target and time. An API client makes the accounts, hunters and
 * tokens beforehand, and its answers supply the expected values, such as an asset's checksum or a
 * hunter's code. The token tests depend on their order of calls, since a new token ends the one
 * before and a notice once read leaves the hunter's news.
 */
#include "game/records/NewsDto.h"
#include "server/http/Crypto.h"
#include "tests/support/server/ApiClient.h"

#include <gmock/gmock.h>

using namespace support;
using testing::HasSubstr;
using testing::Not;

namespace {

struct Site : testing::Test {
    TestServer server;
    // Initialised from the server, so it has to stay declared after it.
    const QVN::Deployment deployment = server->deployment();

    Answer page(const std::string& target, const char* scheme = "https://")
    {
        return exchange(scheme + deployment.web_host, deployment.ca_file, "GET", target);
    }

    // The default time is taken afresh at each call. The constant is a parameter so that a test
    // can sign with a wrong one.
    Answer asset(const std::string& target, const std::string& constant,
                 const std::string& time = std::to_string(std::time(nullptr)), const char* method = "GET")
    {
        // The signature covers the target exactly as sent, query included, joined to the time and
        // the constant by colons: for "/a.png?t=1" at time 7 it is the MD5 of "/a.png?t=1:7:"
        // followed by the constant. The time in the header must be the very string that was
        // signed.
        return exchange("https://" + deployment.asset_host, deployment.ca_file, method, target,
                        {{"X-QVK-TIME", time}, {"X-QVK-SIG", server::http::md5(target + ":" + time + ":" + constant)}});
    }
};

struct AssetRow {
    std::string path;
    std::string md5sum;

    // Ties the members to the keys of a "file_assets" record; a key that differs from the server's
    // would leave the tests without a path or checksum to compare.
    void fields(auto& field)
    {
        field("path", path);
        field("md5sum", md5sum);
    }
};

} // namespace

TEST_F(Site, ServesSignedAssetsAndNothingOutsideTheirFolder)
{
    const AssetRow row = ApiClient::newAccount(server).difference<AssetRow>("file_assets", 0)->updated.at(0);
    EXPECT_EQ(server::http::md5(asset("/" + row.path + "?t=1", deployment.token_constant).body), row.md5sum);
    EXPECT_EQ(asset("/" + row.path + "?t=1", "wrong").status, 403);
    // A head tells what a get would, without the body.
    const Answer head =
        asset("/" + row.path + "?t=1", deployment.token_constant, std::to_string(std::time(nullptr)), "HEAD");
    EXPECT_EQ(head.status, 200);
    EXPECT_EQ(head.body, "");
    // Looks before it reads, so that a missing header fails this comparison and does not throw out
    // of the test.
    EXPECT_EQ(head.headers.contains("Content-Length") ? head.headers.at("Content-Length") : "",
              std::to_string(asset("/" + row.path + "?t=1", deployment.token_constant).body.size()));
    const int64_t now = std::time(nullptr);
    // Each of these times is signed correctly, so the 403 comes from the time alone: long past,
    // not a number, or two days ahead.
    for (const std::string& time : {std::string("7"), std::string("abc"), std::to_string(now + 2 * 24 * 60 * 60)})
        EXPECT_EQ(asset("/" + row.path + "?t=1", deployment.token_constant, time).status, 403) << time;
    // Signed with the right constant, so these get past the signature and the 404 is about the
    // path. "%2e%2e" is ".." in encoded form.
    for (const char* target : {"/../delivery.json", "/%2e%2e/delivery.json", "//etc/passwd", "/", "/missing.png"})
        EXPECT_EQ(asset(target, deployment.token_constant).status, 404) << target;
}

TEST_F(Site, WhatNothingServesIsRefusedSoWithItsCodeWhileTheAssetsKeepTheirOwnRefusals)
{
    // A real hunter's id makes the home path one that exists, which is what sets its 405 apart
    // from the 404 of "/no/such".
    const ApiClient me = ApiClient::newHunter(server);
    const AssetRow row = ApiClient::newAccount(server).difference<AssetRow>("file_assets", 0)->updated.at(0);
    const std::string home = "/hunters/" + std::to_string(me.id) + "/home";
    struct Case {
        const char* method;
        std::string target;
        int status;
        std::string body;
    };
    const Case Cases[] = {
        {"GET", "/no/such", 404, R"({"code":40400001})"},
        {"POST", "/no/such", 404, R"({"code":40400001})"},
        {"GET", "/", 404, R"({"code":40400001})"},
        {"GET", home, 405, R"({"code":40500001})"},
        {"GET", home + "?x=1", 405, R"({"code":40500001})"},
        // Any other method is refused by the path's own row, as a get is.
        {"DELETE", "/no/such", 404, R"({"code":40400001})"},
        {"DELETE", home, 405, R"({"code":40500001})"},
        {"PATCH", home, 405, R"({"code":40500001})"},
        {"HEAD", home, 405, ""},
        {"HEAD", "/no/such", 404, ""},
        // An asset asked for without its signature is the asset server's to refuse.
        {"GET", "/" + row.path, 403, ""},
    };
    for (const Case& each : Cases) {
        // Goes to the API host without signature headers, even for the asset's path; that row
        // expects the bare 403 and not the JSON body of an unknown path.
        const Answer answer = exchange("https://" + deployment.api_host, deployment.ca_file, each.method, each.target);
        EXPECT_EQ(answer.status, each.status) << each.method << " " << each.target;
        EXPECT_EQ(answer.body, each.body) << each.method << " " << each.target;
        if (each.status == 405) {
            EXPECT_EQ(answer.headers.contains("Allow") ? answer.headers.at("Allow") : "", "POST");
        }
    }
}

TEST_F(Site, EveryPageRendersWithAndWithoutTls)
{
    ApiClient me = ApiClient::newHunter(server);
    for (const std::string path :
         {"/webview/news/index", "/webview/news/detail/1", "/webview/help/index", "/webview/serial/index",
          "/webview/mail/index", "/webview/backup/index", "/webview/migration/index", "/webview/invitation/1",
          "/webview/invitation/rules", "/terms_to_use", "/inquiry"}) {
        const Answer answer = page(path + "?ut=" + me.loginToken);
        EXPECT_EQ(answer.status, 200) << path;
        // A page can answer 200 and still fail here, if a "{{" is left in its body.
        EXPECT_THAT(answer.body, testing::AllOf(HasSubstr("<h1>"), Not(HasSubstr("{{")))) << path;
    }
    EXPECT_EQ(page("/webview/news/index", "http://").status, 200);
    EXPECT_THAT(page("/inquiry?ut=" + me.loginToken).body, HasSubstr(me.hunter().code));
    EXPECT_EQ(page("/inquiry?ut=guess").status, 404);
    EXPECT_EQ(page("/webview/news/detail/999").status, 404);
}

TEST_F(Site, ANoticeIsMarkedReadOnlyThroughItsOwnHuntersToken)
{
    ApiClient me = ApiClient::newHunter(server);
    ApiClient other = ApiClient::newHunter(server);
    // Gives the whole body, so that an unchanged offer can be compared as text; "{}" means that
    // nothing is left to show. Asking for the news marks nothing read.
    const auto news = [&](const ApiClient& hunter) {
        return page("/api/get_news_api.php?hunter_id=" + std::to_string(hunter.id)).body;
    };
    const std::string offered = news(me);
    const std::string url = page("/api/get_news_api.php?hunter_id=" + std::to_string(me.id))
                                .get<std::vector<NewsDto>>("SceneName::GuildSearchTopScene")
                                .at(0)
                                .url;
    // Drops the scheme and host, which page() puts in front again.
    const std::string link = url.substr(url.find("/webview"));
    ASSERT_THAT(link, testing::EndsWith("?tk={token}")) << "the game fills in a token of its own";
    const std::string notice = link.substr(0, link.find('?'));
    // Each call ends the hunter's earlier token, so a token must be used before the next one is
    // made.
    const auto tokenOf = [](ApiClient& hunter) {
        return hunter.post("/community/token/create").get<std::string>("token");
    };

    for (const std::string& unnamed : {notice, link})
        EXPECT_EQ(page(unnamed).status, 200) << "anyone may read it, also where the game could get no token";
    EXPECT_EQ(news(me), offered);
    const std::string othersToken = tokenOf(other);
    // A token that is given but wrong is refused, unlike none at all or the unfilled "{token}".
    // The login token, which opens the inquiry page as "ut", does not count as "tk" either.
    for (const std::string& forged :
         {notice + "?hunter_id=" + std::to_string(me.id), notice + "?tk=guess", notice + "?tk=" + me.loginToken}) {
        const Answer refused = page(forged);
        EXPECT_EQ(refused.status, 403) << forged;
        EXPECT_THAT(refused.body, HasSubstr("このリンクは使えません")) << forged;
    }
    EXPECT_EQ(page(notice + "?tk=" + othersToken).status, 200);
    EXPECT_EQ(news(me), offered) << "another's token marks its own news alone";
    EXPECT_EQ(news(other), "{}");

    const std::string mine = tokenOf(me);
    // Called only to outdate the token just taken.
    tokenOf(me);
    EXPECT_EQ(page(notice + "?tk=" + mine).status, 403) << "a new token ends the old";
    EXPECT_EQ(news(me), offered);
    EXPECT_EQ(page(notice + "?tk=" + tokenOf(me)).status, 200);
    EXPECT_EQ(news(me), "{}");
}

TEST_F(Site, ThePortalKnowsThePlayerOnlyByTheLatestTokenOfTheirs)
{
    ApiClient me = ApiClient::newHunter(server, "ポータル");
    const auto token = [&] { return me.post("/community/token/create").get<std::string>("token"); };
    const std::string first = token();
    const Answer welcomed = page("/portal?tk=" + first);
    EXPECT_EQ(welcomed.status, 200);
    EXPECT_THAT(welcomed.body, testing::AllOf(HasSubstr("ポータルさん"), HasSubstr(me.hunter().code)));

    // Unlike a notice, the portal has nothing for a visitor without a token: none, an empty one
    // and the login token all give 404.
    for (const std::string& target :
         {std::string("/portal"), std::string("/portal?tk="), "/portal?tk=" + me.loginToken})
        EXPECT_EQ(page(target).status, 404) << target;
    EXPECT_NE(page("/?tk=" + first).status, 200) << "the root is no page";
    const std::string second = token();
    EXPECT_EQ(page("/portal?tk=" + first).status, 404) << "a new token ends the old";
    EXPECT_EQ(page("/portal?tk=" + second).status, 200);
}
