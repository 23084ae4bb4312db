/*
 * Opens one page of the game's sites per layer, each with its own title picture and address. Every
 * init builds the frame first and gives up if that fails, since createWebview needs the holder
 * that initFrame finds. Pages that must know the player get accountQuery at the end of their
 * address.
 */
#include "game/ui/web/WebPageLayers.h"

#include "game/model/DeploymentSettings.h"

namespace QVN {

// Each address is built once, from the token and code of the moment the page opens.

bool InformationLayer::init(std::optional<unsigned> newsId)
{
    if (!initFrame("text_notice.png"))
        return false;
    createWebview(newsId);
    return true;
}

void InformationLayer::createWebview(std::optional<unsigned> newsId)
{
    // A missing id and 0 both lead to the index, while 12 gives "/webview/news/detail/12".
    const unsigned id = newsId.value_or(0);
    addWebview(siteUrl(id != 0 ? "/webview/news/detail/" + std::to_string(id) : "/webview/news/index"));
}

bool HelpLayer::init()
{
    if (!initFrame("text_help.png"))
        return false;
    createWebview();
    return true;
}

void HelpLayer::createWebview()
{
    addWebview(GetHelpUrl());
}

bool TermsLayer::init()
{
    if (!initFrame("text_userpolicy.png"))
        return false;
    createWebview();
    return true;
}

void TermsLayer::createWebview()
{
    addWebview(GetTermsUrl());
}

bool ServiceContactLayer::init()
{
    if (!initFrame("text_contact.png"))
        return false;
    createWebview();
    return true;
}

void ServiceContactLayer::createWebview()
{
    // The configured address must not hold a query, because accountQuery starts one with "?".
    addWebview(GetInquiryUrl() + accountQuery());
}

bool SerialInputLayer::init()
{
    // An empty name leaves the title's place empty.
    if (!initFrame(""))
        return false;
    createWebview();
    return true;
}

void SerialInputLayer::createWebview()
{
    addWebview(GetSerialCodeUrl() + accountQuery());
}

bool PreRegistrationIncentiveLayer::init()
{
    if (!initFrame("text_preregistration.png"))
        return false;
    // An owner that sets its own close callback replaces this one and must then remove the layer
    // itself.
    setCloseCallback([this] { removeFromParent(); });
    createWebview();
    return true;
}

void PreRegistrationIncentiveLayer::createWebview()
{
    // The address carries the login token, so it is secure whatever the API's protocol.
    addWebview("https://" + GetWebViewDomain() + "/webview/mail/index" + accountQuery());
}

} // namespace QVN
