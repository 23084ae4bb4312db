// Shows web pages: styled text, boxes and links, scrolled by a finger. It runs no scripts and shows no pictures.
#pragma once

#include "platform/engine/widgets/Widget.h"

namespace engine {

class ScrollView;
struct HttpResponse;

class WebView : public Widget {
public:
    static WebView* create() { return make<WebView>(); }
    WebView();

    /// Asked before every load, whatever the address's scheme; false refuses it.
    std::function<bool(const std::string& url)> onShouldStartLoading;
    std::function<void(const std::string&url)> onDidFinishLoading, onDidFailLoading;

    /// Only "http" and "https" addresses load; any other fails. The outcome is never reported inside this call.
    void loadUrl(const std::string& url);
    void reload();
    void stopLoading() { _loading.reset(); }
    bool canGoBack() const { return _position > 0; }
    bool canGoForward() const { return _position + 1 < int(_history.size()); }
    void goBack();
    void goForward();

    /// The page, so that whoever inspects the tree finds its text and links.
    const std::vector<Node*>& getChildren() const override;

protected:
    void onSizeChanged() override;

private:
    struct Load {
        std::string url;
        std::optional<int> historyPosition; ///< Set when a page is visited again.
        int redirects = 0;
    };

    void start(Load load);
    void finish(const Load& load, const HttpResponse& response);
    void showPage();

    ScrollView* _scroller;
    std::shared_ptr<Load> _loading;
    std::vector<std::string> _history;
    int _position = -1;
    std::string _html;
    std::string _firstUrl; ///< What `reload` tries again while no page has loaded.
};

} // namespace engine
