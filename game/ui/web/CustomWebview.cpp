#include "game/ui/web/CustomWebview.h"

#include "game/base/Maybe.h"
#include "game/base/crypto/CryptoHelper.h"
#include "game/base/host/Platform.h"
#include "game/model/GlobalContext.h"
#include "game/model/tables/VersionDataManager.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/ui/Routes.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/widgets/WebView.h"

#include <charconv>
#include <ranges>

namespace QVN::View::Common {
namespace {

using Parts = std::vector<std::string>;

constexpr std::string_view ActionScheme = "action://";

// Keeps empty parts: "guild/5" gives two parts and "copy/abc/" three, the last one empty. An empty
// action gives no parts at all, so it must be turned away before parts[0] is read.
Parts split(const std::string& action)
{
    Parts parts;
    for (const auto part : std::views::split(action, '/'))
        parts.emplace_back(part.begin(), part.end());
    return parts;
}

// Reads the leading digits and gives 0 when there are none or the number does not fit an int:
// "12ab" gives 12, "abc" gives 0.
int numberOf(const std::string& text)
{
    int number = 0;
    std::from_chars(text.data(), text.data() + text.size(), number);
    return number;
}

/// A page may send anything; what does not decode is dropped.
void withDecoded(const std::string& text, void (*use)(const std::string&))
{
    try {
        use(Helper::CryptoHelper::URLDecode(text));
    } catch (const std::exception&) {
        engine::logWarning("a page's action is not URL-encoded");
    }
}

/// Runs the actions that leave the page's address unloaded, and returns whether it was one.
bool runFinalAction(const Parts& parts)
{
    // The number of parts must match exactly, so "restart/1" is not a restart.
    const auto is = [&](std::string_view key, size_t count) { return parts[0] == key && parts.size() == count; };
    if (is("restart", 1)) {
        Model::VersionDataManager::getInstance()->ClearUserDatas();
        Routes::leaveFor(Routes::splash());
    } else if (is("avatar", 2)) {
        Routes::leaveFor(Routes::avatarMaking(numberOf(parts[1])));
    } else if (is("copy", 3)) {
        // The third part must be there but is not read.
        withDecoded(parts[1], Helper::Platform::sendClipBoard);
    } else if (is("openurl", 2)) {
        // The address must arrive encoded, since its own slashes would split it. "openurl/a%2Fb"
        // has two parts and opens "a/b", while "openurl/a/b" has three and matches nothing.
        withDecoded(parts[1], Helper::Platform::openURL);
    } else {
        return false;
    }
    return true;
}

/// The screen that an action opens, if any.
engine::Scene* destinationOf(const Parts& parts)
{
    if (parts.size() > 2)
        return nullptr;
    const auto& hunter = Model::HunterModel::getInstance()->GetHunter();
    const std::string& key = parts[0];
    const bool hasValue = parts.size() == 2;
    const std::string value = hasValue ? parts[1] : "";
    const unsigned id = numberOf(value);

    using enum Routes::ShopDialog;
    // The player's own id leads to the player's own status screen, any other id to that of another
    // hunter.
    if ((key == "hunter" || key == "profile") && hasValue)
        return id == hunter.id ? Routes::myStatus() : Routes::otherStatusById(id);
    // No guild has id 0: it is what a guildless hunter carries, and what a page's unreadable number gives.
    if (key == "guild" && hasValue && id != 0)
        return id == hunter.guild_id ? Routes::myGuildTop(id) : Routes::otherGuildTop(id);
    // The value is optional: "shop/zeny" opens the shop with the Zeny dialog, while "shop" alone
    // or an unknown value opens it with None.
    if (key == "shop")
        return Routes::shop(value == "crystal" ? Crystal : value == "zeny" ? Zeny : None);
    if (key == "purchase" && !hasValue)
        return Routes::shop(Crystal);
    // "gacha" without a number passes id 0.
    return key == "gacha" ? Routes::gachaTop(id) : nullptr;
}

} // namespace

CustomWebview* CustomWebview::createForDialog(const std::string& url)
{
    CustomWebview* view = createCustomWebview(url);
    view->setAnchorPoint({0, 1});
    view->setContentSize({593, 954});
    return view;
}

bool CustomWebview::init(const std::string& url)
{
    // Only kept here; onEnter loads it.
    _url = url;
    setAnchorPoint({0.5f, 0.5f});
    return Node::init();
}

void CustomWebview::onEnter()
{
    Node::onEnter();
    // The node may enter again after leaving the scene. The page made the first time is kept, with
    // its history.
    if (_webView)
        return;
    Model::context().isWebViewShown = true;
    _webView = engine::WebView::create();
    // The callbacks are set before loadUrl, so that the first address passes through them too.
    _webView->onShouldStartLoading = [this](const std::string& url) { return _shouldStartLoading(url); };
    _webView->onDidFailLoading = [this](const std::string& url) { Maybe::call(_onDidFailLoading, url); };
    _webView->onDidFinishLoading = [this](const std::string& url) { Maybe::call(_onDidFinishLoading, url); };
    _webView->setContentSize(getContentSize());
    _webView->setAnchorPoint({0, 0});
    _webView->loadUrl(_url);
    addChild(_webView);
}

void CustomWebview::onExit()
{
    Model::context().isWebViewShown = false;
    Node::onExit();
}

void CustomWebview::setVisible(bool visible)
{
    Node::setVisible(visible);
    Maybe::setVisible(_webView, visible);
}

void CustomWebview::loadUrl(const std::string& url)
{
    if (_webView)
        _webView->loadUrl(url);
}

void CustomWebview::reload()
{
    if (_webView)
        _webView->reload();
}

void CustomWebview::stopLoading()
{
    if (_webView)
        _webView->stopLoading();
}

bool CustomWebview::canGoBack() const
{
    return _webView && _webView->canGoBack();
}

bool CustomWebview::canGoForward() const
{
    return _webView && _webView->canGoForward();
}

void CustomWebview::goBack()
{
    // canGoBack also covers the time before the web view exists.
    if (canGoBack())
        _webView->goBack();
}

void CustomWebview::goForward()
{
    if (canGoForward())
        _webView->goForward();
}

bool CustomWebview::processWebviewAction(const std::string& action)
{
    // The overrider sees even an empty action, and its false also keeps the address from loading.
    if (_actionOverrider && !_actionOverrider(action))
        return false;
    if (action.empty())
        return true;
    const Parts parts = split(action);
    if (runFinalAction(parts))
        return false;
    if (engine::Scene* scene = destinationOf(parts)) {
        // Popping first leaves only the root scene, so the new scene replaces it and no old screen
        // stays beneath.
        engine::director().popToRootScene();
        engine::director().replaceScene(scene);
    }
    return true;
}

bool CustomWebview::_shouldStartLoading(const std::string& url)
{
    // An action may replace the scene that holds this node. The reference keeps the node alive
    // until the observer below has been called.
    const engine::Ref<Node> alive = this;
    if (url.starts_with("mailto:")) {
        Helper::Platform::SendMailtoIntent(url);
        return false;
    }
    if (url.starts_with(ActionScheme) && !processWebviewAction(url.substr(ActionScheme.size())))
        return false;
    Maybe::call(_onStartLoading, url);
    return true;
}

} // namespace QVN::View::Common
