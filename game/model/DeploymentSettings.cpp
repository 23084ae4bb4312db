/*
 * Serves the build's constants and the addresses built from one process-wide `Deployment`.
 * `SetDeployment` replaces that record, and the getters read it afresh at each call, so a string
 * fetched earlier keeps its old value. Nothing here locks, so the record must be set before other
 * threads read it.
 */
#include "game/model/DeploymentSettings.h"

#include "game/records/Deployment.h"
#include "platform/engine/io/HttpClient.h"

namespace QVN {
namespace {

Deployment& current()
{
    // Never destroyed: a worker may still be unpacking an archive when the process ends.
    static auto* deployment = new Deployment;
    return *deployment;
}

} // namespace

void SetDeployment(Deployment deployment)
{
    // Must precede the move below, which may leave `ca_file` empty.
    engine::http().setCertificateFile(deployment.ca_file);
    current() = std::move(deployment);
}

const Deployment& GetDeployment()
{
    return current();
}

std::string GetOsPlatformNo()
{
    return "2";
}

std::string GetQVNAppVersion()
{
    return "1.1.10";
}

int GetDBVersion()
{
    return 2;
}

std::string GetCrystalEnv()
{
    return "production";
}

int GetServerEnv()
{
    return 3;
}

float GetFPS()
{
    return 30.0f;
}

std::string GetAPIProtocol()
{
    return current().api_protocol;
}

std::string GetServerDomain()
{
    return current().api_host;
}

std::string GetWebViewDomain()
{
    return current().web_host;
}

std::string GetAssetOriginServerDomain()
{
    return current().asset_host;
}

std::string GetAssetZipPassword()
{
    return current().archive_password;
}

std::u32string GetPhotonLoadbalancer()
{
    // Widens char by char without decoding, which suits an ASCII host name. Both iterators come
    // from the same static object.
    return {current().room_host.begin(), current().room_host.end()};
}

int GetPhotonLoadbalancerPort()
{
    return current().room_port;
}

std::string GetStoreUrl()
{
    return "market://details?id=" + current().application_id;
}

std::string GetHelpUrl()
{
    return "https://" + current().web_host + "/webview/help/index";
}

std::string GetTermsUrl()
{
    return "https://" + current().terms_host + "/terms_to_use";
}

std::string GetInquiryUrl()
{
    return "https://" + current().terms_host + "/inquiry";
}

std::string GetSerialCodeUrl()
{
    return "https://" + current().web_host + "/webview/serial/index";
}

std::string GetCommunityURL()
{
    return current().community_protocol + current().community_host + "/portal?tk=";
}

std::string GetCorvaleAPIRoot()
{
    return current().community_protocol + current().community_host + "/api";
}

} // namespace QVN
