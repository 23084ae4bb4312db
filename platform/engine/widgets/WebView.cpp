/*
 * Loads pages over HTTP, keeps the history and shows each page as nodes inside a scroll view. A
 * request goes through start, its reply through finish, and showPage builds the nodes from the
 * stored HTML. The history and the shown page change only when a load succeeds, so a failed one
 * leaves the current page in place.
 */
#include "platform/engine/widgets/WebView.h"

#include "platform/engine/core/MainThread.h"
#include "platform/engine/io/HttpClient.h"
#include "platform/engine/widgets/HtmlPage.h"
#include "platform/engine/widgets/ScrollView.h"

#include <sstream>
#include <strings.h>

namespace engine {
namespace {

constexpr int MaxRedirects = 8;

std::optional<std::string> redirectOf(const HttpResponse& response)
{
    constexpr std::string_view Name = "location: ";
    if (response.status / 100 != 3)
        return {};
    std::istringstream headers(response.headers);
    for (std::string line; std::getline(headers, line);) {
        // Header names ignore case, so "Location: /a" also matches and yields "/a". A 3xx reply
        // without the header is no redirect.
        if (strncasecmp(line.c_str(), Name.data(), Name.size()) == 0)
            return line.substr(Name.size());
    }
    return {};
}

// Takes the observer by value, so it may be replaced or cleared while it runs.
void tell(std::function<void(const std::string&)> observer, const std::string& url)
{
    if (observer)
        observer(url);
}

} // namespace

WebView::WebView() : _scroller(ScrollView::create())
{
    _scroller->setBackgroundColor(Color::White);
    _scroller->setScrollBarColor(Color::Gray);
    addInternalChild(_scroller, 0);
}

const std::vector<Node*>& WebView::getChildren() const
{
    return _scroller->getChildren();
}

void WebView::loadUrl(const std::string& url)
{
    start({url, {}});
}

void WebView::reload()
{
    if (_position >= 0)
        start({_history[_position], _position});
    else if (!_firstUrl.empty())
        loadUrl(_firstUrl);
}

void WebView::goBack()
{
    if (canGoBack())
        start({_history[_position - 1], _position - 1});
}

void WebView::goForward()
{
    if (canGoForward())
        start({_history[_position + 1], _position + 1});
}

void WebView::start(Load load)
{
    const Ref<Node> alive(this);
    if (const auto mayStart = onShouldStartLoading; mayStart && !mayStart(load.url))
        return;
    // Until a page has loaded, this follows the latest address tried, redirects included.
    if (_history.empty())
        _firstUrl = load.url;

    // Only the view holds the load, so a reply to one that was stopped, replaced or destroyed finds nothing.
    _loading = std::make_shared<Load>(std::move(load));
    const auto onResponse = [this, pending = std::weak_ptr(_loading)](const HttpResponse& response) {
        // The check comes before any use of the view, which may be gone. Taking the load out of
        // _loading first lets finish start another, and the temporary keeps it alive until finish
        // returns.
        if (!pending.expired())
            finish(*std::exchange(_loading, nullptr), response);
    };
    if (_loading->url.starts_with("http://") || _loading->url.starts_with("https://")) {
        HttpRequest request;
        request.url = _loading->url;
        request.followsRedirects = false; // Each address on the way may be refused.
        request.onResponse = onResponse;
        http().send(std::move(request));
    } else {
        runOnMainThread([onResponse] { onResponse({}); });
    }
}

void WebView::finish(const Load& load, const HttpResponse& response)
{
    const Ref<Node> alive(this);
    // A redirect goes back through start, so onShouldStartLoading is asked again, and it keeps the
    // history position. After eight, a further one is treated as the final reply.
    if (const auto target = redirectOf(response); target && load.redirects < MaxRedirects)
        return start({resolveUrl(load.url, *target), load.historyPosition, load.redirects + 1});
    if (!response.succeeded())
        return tell(onDidFailLoading, load.url);

    // A new page drops everything ahead of it: with A, B, C and A showing, loading D leaves A, D.
    // A revisit keeps the list and only rewrites its own entry, which a redirect may have changed.
    _position = load.historyPosition.value_or(_position + 1);
    if (!load.historyPosition)
        _history.resize(_position + 1);
    _history[_position] = load.url;
    _html = response.body;
    showPage();
    _scroller->jumpToTop();
    tell(onDidFinishLoading, load.url);
}

void WebView::showPage()
{
    Node* page = buildHtmlPage(_html, getContentSize(), [this](const std::string& address) {
        // Links within the page are ignored; others resolve against the address of the page
        // showing when they are tapped.
        if (!address.starts_with('#'))
            loadUrl(resolveUrl(_history[_position], address));
    });
    page->setCameraMask(getCameraMask());
    _scroller->removeAllChildren();
    _scroller->addChild(page);
    _scroller->setInnerContainerSize(page->getContentSize());
}

void WebView::onSizeChanged()
{
    _scroller->setContentSize(getContentSize());
    // A new size needs the page built again, which uses the stored HTML and no request.
    if (_position >= 0)
        showPage();
}

} // namespace engine
