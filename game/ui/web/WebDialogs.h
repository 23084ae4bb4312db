// Web pages framed by a title and an OK button. Their owner removes them from the close callback.
#pragma once

#include "game/ui/binding/BaseLayer.h"
#include "game/ui/binding/LayoutView.h"

namespace QVN {
namespace View {
namespace Common {
class CustomWebview;
}

/// One page of the community portal's news. Its address may hold "{hunter_id}" and "{token}".
class NewsWebview : public engine::Node, public HoldsLayout<NewsWebview> {
public:
    static constexpr const char* Layout = "Common/NewsWebview.csb";
    static NewsWebview* create(const std::string& url, const std::string& title);
    using Node::init;
    virtual bool init(const std::string& url, const std::string& title);

    void setCloseCallback(std::function<void()> callback) { _onClose = std::move(callback); }
    /// Once: later calls, and answers to them, add no second page.
    void createWebview();

private:
    using Next = std::function<void(const std::string& url)>;

    void createUrl(Next next);
    void createUrlHelperHunterId(std::string url, Next next);
    void createUrlHelperToken(std::string url, Next next);

    engine::Node* _webviewHolder = nullptr;
    engine::Node* _okButton = nullptr;
    Common::CustomWebview* _customWebview = nullptr;
    std::string _urlTemplate;
    std::function<void()> _onClose;
};

} // namespace View

/// The frame of the full-screen pages: a picture for a title, the page, and an OK button.
class FullScreenWebLayer : public BaseLayer, public HoldsLayout<FullScreenWebLayer> {
public:
    static constexpr const char* Layout = "Common/FullScreenWebLayer.csb";
    void setCloseCallback(std::function<void()> callback) { _onClose = std::move(callback); }

    static std::string siteUrl(const std::string& path);
    /// What tells a page who the player is: the login token and the account's take-over code.
    static std::string accountQuery();

protected:
    /// The frame and its title picture, when `titleImage` names one. The page follows with `addWebview`.
    bool initFrame(const std::string& titleImage);
    void addWebview(const std::string& url);
    bool initWithPage(const std::string& titleImage, const std::string& url);

private:
    engine::Node* _webviewHolder = nullptr;
    std::function<void()> _onClose;
};

/// The account's backup page, or the page that takes an account over.
class BackupRestoreView : public FullScreenWebLayer {
public:
    enum ViewTypes : int { Backup, TakeOver };

    static BackupRestoreView* create(ViewTypes type) { return engine::makeWithInit<BackupRestoreView>(type); }
    using BaseLayer::init;
    bool init(ViewTypes type);
};

} // namespace QVN
