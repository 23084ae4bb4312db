/*
 * Builds the dialogs that frame a web page with a title and an OK button. NewsWebview fills the
 * placeholders in its address first, which may take a request for a token, and creates its page
 * when the address is ready. FullScreenWebLayer works in two steps: initFrame finds the layout's
 * parts, then addWebview puts a page into the holder it found. In both, OK only runs the close
 * callback, so without one the button does nothing.
 */
#include "game/ui/web/WebDialogs.h"

#include "game/base/StringHelper.h"
#include "game/base/crypto/CryptoHelper.h"
#include "game/model/DeploymentSettings.h"
#include "game/model/GlobalContext.h"
#include "game/model/account/AccountHelper.h"
#include "game/model/api/ServiceRequests.h"
#include "game/model/tables/user/UserModel.h"
#include "game/ui/buttons/ButtonView.h"
#include "game/ui/web/CustomWebview.h"
#include "platform/engine/scene/Sprite.h"
#include "platform/engine/widgets/Text.h"

namespace QVN {
namespace View {

NewsWebview* NewsWebview::create(const std::string& url, const std::string& title)
{
    return engine::makeWithInit<NewsWebview>(url, title);
}

bool NewsWebview::init(const std::string& url, const std::string& title)
{
    engine::Node* layout = createLayout();
    // Looked up before anything else is set up, because a layout without this node has no place
    // for the page and init must fail.
    _webviewHolder = childOf(layout, "NodeWebview");
    if (!Node::init() || !_webviewHolder)
        return false;
    _urlTemplate = url;
    layout->setAnchorPoint({0.5f, 0.5f});
    Maybe::setString(childOf<engine::Text>(layout, "TitleText"), title);
    if (auto* button = childOf<ButtonView>(layout, "BtnOk")) {
        button->pressAction = weakly(this, [this] { Maybe::call(_onClose); });
        _okButton = button;
    }
    addChild(layout);
    createWebview();
    return true;
}

void NewsWebview::createWebview()
{
    if (_customWebview)
        return;
    // Shared by three triggers: the page has loaded, it has failed, or the timer has run out. The
    // first one shows the button, so a slow token or page cannot keep the player from closing the
    // dialog.
    const auto showOk = weakly(this, [this] { Maybe::setVisible(_okButton, true); });
    Maybe::setVisible(_okButton, false);
    scheduleOnce("NewsWebview::createWebview", 1, showOk);
    createUrl(weakly(this, [this, showOk](const std::string& url) {
        // Checked again because two calls may both have passed the first check while waiting for a
        // token. The first answer adds the page and the second ends here.
        if (_customWebview)
            return;
        auto* page = _customWebview = Common::CustomWebview::createForDialog(url);
        page->setOnDidFailLoading(showOk);
        page->setOnDidFinishLoading(showOk);
        _webviewHolder->addChild(page);
    }));
}

void NewsWebview::createUrl(Next next)
{
    // This lambda can hold a plain `this`, because createUrlHelperHunterId calls it before
    // returning. The token request, which may answer later, holds only the address and `next`.
    createUrlHelperHunterId(_urlTemplate, [this, next](const std::string& url) { createUrlHelperToken(url, next); });
}

void NewsWebview::createUrlHelperHunterId(std::string url, Next next)
{
    Helper::StringHelper::ReplaceAll(url, "{hunter_id}", std::to_string(Model::context().hunterId));
    next(url);
}

void NewsWebview::createUrlHelperToken(std::string url, Next next)
{
    // Without the placeholder no request is sent, and `next` runs before this returns.
    if (url.find("{token}") == std::string::npos)
        return next(url);
    Model::API::TokenCreateRequest().send(
        [url, next](const Model::Dto::ErrorCodeDto& error, const std::string& token) mutable {
            // After an error `next` still runs, with "{token}" left in the address, so the page is
            // created either way.
            if (error.succeeded())
                Helper::StringHelper::ReplaceAll(url, "{token}", token);
            next(url);
        });
}

} // namespace View

std::string FullScreenWebLayer::siteUrl(const std::string& path)
{
    // The path brings its own leading slash.
    return GetAPIProtocol() + GetWebViewDomain() + path;
}

std::string FullScreenWebLayer::accountQuery()
{
    bool isNewest = false;
    const auto& user = Model::UserModel::getInstance()->GetUser(isNewest);
    // Begins with "?", so it can only follow an address that has no query yet. The token comes
    // already encoded and must not be encoded again, unlike the code.
    return "?ut=" + Helper::AccountHelper::getInstance()->getUrlEncodedLoginToken() +
           "&mc=" + Helper::CryptoHelper::URLEncode(user.migration_code);
}

bool FullScreenWebLayer::initFrame(const std::string& titleImage)
{
    engine::Node* layout = createLayout();
    _webviewHolder = childOf(layout, "Panel/NodeWebview");
    engine::Node* titleHolder = childOf(layout, "Panel/NodeTitle");
    auto* okButton = childOf<View::ButtonView>(layout, "Panel/BtnOk");
    // All three nodes are required. The later steps use them without another check.
    if (!BaseLayer::init() || !_webviewHolder || !titleHolder || !okButton)
        return false;
    okButton->pressAction = weakly(this, [this] { Maybe::call(_onClose); });
    if (!titleImage.empty())
        titleHolder->addChild(engine::Sprite::create("images/Common/FullScreenWeb/" + titleImage));
    addChild(layout);
    return true;
}

void FullScreenWebLayer::addWebview(const std::string& url)
{
    // Needs a successful initFrame, which sets the holder. Each call adds one more page.
    _webviewHolder->addChild(View::Common::CustomWebview::createForDialog(url));
}

bool FullScreenWebLayer::initWithPage(const std::string& titleImage, const std::string& url)
{
    if (!initFrame(titleImage))
        return false;
    addWebview(url);
    return true;
}

bool BackupRestoreView::init(ViewTypes type)
{
    // Any type but Backup opens the take-over page.
    if (type == Backup)
        return initWithPage("text_datebackup.png", siteUrl("/webview/backup/index") + accountQuery());
    return initWithPage("text_datetakeover.png", siteUrl("/webview/migration/index") + accountQuery());
}

} // namespace QVN
