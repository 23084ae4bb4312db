#include "platform/host/DesktopHost.h"
#include "tests/support/platform/TempSave.h"

#include <gmock/gmock.h>

namespace host {
namespace {

using namespace std::literals;

TEST(DesktopHost, ClearingTheCacheKeepsTheAccount)
{
    const support::TempSave save;
    DesktopHost host;
    EXPECT_EQ(host.loadClientHash(), std::nullopt);
    ASSERT_TRUE(host.saveClientHash("a\0b"s));
    const std::string deviceId = host.getDeviceId();
    save.write("qvn_data/master_data/items", "rows");
    save.write("settings.dat", "token");

    host.cacheClear();

    EXPECT_TRUE(std::filesystem::is_empty(save.path() + "qvn_data"));
    EXPECT_TRUE(engine::files().exists("settings.dat"));
    EXPECT_EQ(DesktopHost().loadClientHash(), "a\0b"s);
    EXPECT_EQ(DesktopHost().getDeviceId(), deviceId);
    EXPECT_THAT(deviceId, testing::MatchesRegex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"));
    EXPECT_NE(host.genUUID(), deviceId);
}

TEST(DesktopHost, OpensOnlyWebAndMailAddresses)
{
    std::vector<std::string> opened;
    DesktopHost host({.open = [&](const std::string& url) { opened.push_back(url); }});
    for (const char* url : {"https://a/?b=$(c)", "file:///etc/passwd", "/bin/sh", "--help", ""})
        host.openURL(url);
    host.sendMailToIntent("mailto:a@b");
    host.sendMail("&");
    EXPECT_THAT(opened, testing::ElementsAre("https://a/?b=$(c)", "mailto:a@b", "mailto:?body=%26"));
}

} // namespace
} // namespace host
