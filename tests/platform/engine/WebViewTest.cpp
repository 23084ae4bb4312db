/*
 * Runs a web view against a small HTTP server on the local machine. The fixture starts the server
 * on a thread of its own, then sets callbacks on the view that log finished paths, failures and
 * held-back action links in one list. Tests load pages or tap text, run a few frames so that
 * answers can arrive, and compare the list.
 */
#include "platform/engine/widgets/WebView.h"
#include "tests/support/platform/Stage.h"

#include <gmock/gmock.h>
#include <httplib.h>

#include <thread>

namespace engine {
namespace {

using testing::ElementsAre;

class WebViewTest : public testing::Test, public support::Stage {
protected:
    WebViewTest()
    {
        serve("/news/top",
              R"(<body style="background:#f00"><h1>お知らせ</h1><p>詳しくは<a href="moved">こちら</a>まで</p>
            <a style="display:block;padding:20px" href="action://shop/crystal">ショップ</a>)");
        serve("/detail", "<p>詳細</p>");
        _server.Get("/news/moved", [](const auto&, httplib::Response& reply) { reply.set_redirect("../detail"); });
        // Closes a connection after one request, so that an idle one does not occupy a server
        // thread.
        _server.set_keep_alive_max_count(1);
        // Binding comes before the thread starts, so the port is known here and the system can
        // pick a free one.
        base = "http://127.0.0.1:" + std::to_string(_server.bind_to_any_port("127.0.0.1"));
        _thread = std::jthread([this] { _server.listen_after_bind(); });
        // Waits until the server really listens; a stop that came earlier would have nothing to
        // stop.
        while (!_server.is_running())
            std::this_thread::yield();

        view->setContentSize({600, 800});
        view->onShouldStartLoading = [this](const std::string& url) {
            if (!url.starts_with("action://"))
                return true;
            calls.push_back(url);
            return false;
        };
        // Cuts off the host and port, which differ from run to run. The URL has to begin with
        // base.
        view->onDidFinishLoading = [this](const std::string& url) { calls.push_back(url.substr(base.size())); };
        view->onDidFailLoading = [this](const std::string&) { calls.push_back("failed"); };
    }
    // Stopping makes the listening call return. The thread is declared after the server, so it is
    // joined before the server is destroyed.
    ~WebViewTest() override { _server.stop(); }

    void tapText(const std::string& text)
    {
        const auto& nodes = view->getChildren().at(0)->getChildren();
        // The text has to match a whole node. If none is found, the assertion leaves only this
        // helper, and the calling test goes on.
        const auto found = std::ranges::find(nodes, text, &Node::describeText);
        ASSERT_NE(found, nodes.end()) << text;
        tap((*found)->convertToWorldSpace((*found)->getContentSize().center()));
        frames(3);
    }

    WebView* view = add(WebView::create(), {320, 568});
    std::string base;
    std::vector<std::string> calls;

private:
    void serve(const std::string& path, const std::string& html)
    {
        _server.Get(path, [html](const auto&, httplib::Response& reply) { reply.set_content(html, "text/html"); });
    }

    httplib::Server _server;
    std::jthread _thread;
};

TEST_F(WebViewTest, FollowsTappedLinksAndItsHistory)
{
    view->loadUrl(base + "/news/top");
    frames(2);
    EXPECT_EQ(colorAt({320, 300}), Color::Red);
    // Plain text beside a link does nothing. The action link is logged but not loaded, and it
    // leaves no history entry, so a single step back reaches the start.
    tapText("詳しくは");
    tapText("ショップ");
    tapText("こちら");
    ASSERT_TRUE(view->canGoBack());
    view->goBack();
    frames(2);
    EXPECT_FALSE(view->canGoBack());
    view->goForward();
    frames(2);
    EXPECT_THAT(calls, ElementsAre("/news/top", "action://shop/crystal", "/detail", "/news/top", "/detail"));
}

TEST_F(WebViewTest, ReportsFailuresAndForgetsAbandonedLoads)
{
    for (const std::string& url : {base + "/absent", std::string("file:///etc/passwd")}) {
        view->loadUrl(url);
        frames(2);
    }
    // A load that is stopped, or whose view is removed, counts neither as finished nor as failed.
    // The frames run afterwards give a late answer the chance to show up.
    view->loadUrl(base + "/detail");
    view->stopLoading();
    frames(2);
    view->loadUrl(base + "/detail");
    view->removeFromParent();
    frames(2);
    EXPECT_THAT(calls, ElementsAre("failed", "failed"));
}

} // namespace
} // namespace engine
