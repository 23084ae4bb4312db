#include "game/ui/web/WebPageLayers.h"

#include "game/model/DeploymentSettings.h"

namespace QVN {

bool InformationLayer::init(std::optional<unsigned> newsId)
{
    const unsigned id = newsId.value_or(0);
    return initWithPage("text_notice.png",
                        siteUrl(id != 0 ? "/webview/news/detail/" + std::to_string(id) : "/webview/news/index"));
}

bool HelpLayer::init()
{
    return initWithPage("text_help.png", GetHelpUrl());
}

bool TermsLayer::init()
{
    return initWithPage("text_userpolicy.png", GetTermsUrl());
}

bool ServiceContactLayer::init()
{
    return initWithPage("text_contact.png", GetInquiryUrl() + accountQuery());
}

bool SerialInputLayer::init()
{
    return initWithPage("", GetSerialCodeUrl() + accountQuery());
}

bool PreRegistrationIncentiveLayer::init()
{
    setCloseCallback([this] { removeFromParent(); });
    // The address carries the login token, so it is secure whatever the API's protocol.
    return initWithPage("text_preregistration.png",
                        "https://" + GetWebViewDomain() + "/webview/mail/index" + accountQuery());
}

} // namespace QVN
