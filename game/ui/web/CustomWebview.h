// The node through which every web page is shown. A page drives the game with "action://" links. Its address may carry
// the login token, so addresses are never logged.
#pragma once

#include "platform/engine/scene/Node.h"

namespace engine {
class WebView;
}

namespace QVN::View::Common {

class CustomWebview : public engine::Node {
public:
    using Observer = std::function<void(const std::string& url)>;

    /// The caller gives it its size before adding it. The page loads when it first enters.
    static CustomWebview* createCustomWebview(const std::string& url)
    {
        return engine::makeWithInit<CustomWebview>(url);
    }
    /// As the full-screen web dialogs hold it: their size, hanging from its top left corner.
    static CustomWebview* createForDialog(const std::string& url);

    using Node::init;
    virtual bool init(const std::string& url);
    void onEnter() override;
    void onExit() override;
    void setVisible(bool visible) override;

    // These do nothing before the first entry.
    void loadUrl(const std::string& url);
    void reload();
    void stopLoading();
    bool canGoBack() const;
    bool canGoForward() const;
    void goBack();
    void goForward();

    void setOnStartLoading(Observer observer) { _onStartLoading = std::move(observer); }
    void setOnDidFailLoading(Observer observer) { _onDidFailLoading = std::move(observer); }
    void setOnDidFinishLoading(Observer observer) { _onDidFinishLoading = std::move(observer); }
    /// Sees every action first; false stops it.
    void setActionOverrider(std::function<bool(const std::string& action)> overrider)
    {
        _actionOverrider = std::move(overrider);
    }

    /// Returns whether the address should still be loaded.
    virtual bool processWebviewAction(const std::string& action);

private:
    bool _shouldStartLoading(const std::string& url);

    engine::WebView* _webView = nullptr;
    std::string _url;
    std::function<bool(const std::string&)> _actionOverrider;
    Observer _onStartLoading, _onDidFailLoading, _onDidFinishLoading;
};

} // namespace QVN::View::Common
