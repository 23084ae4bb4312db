// The constants of this build, and the addresses and secrets of the deployment that it talks to.
#pragma once

#include <string>

namespace QVN {

struct Deployment;

/// Call before start-up; until then the example values hold. It also makes the HTTP client trust the CA file.
void SetDeployment(Deployment deployment);
const Deployment& GetDeployment();

std::string GetOsPlatformNo();
std::string GetQVNAppVersion();
/// The schema version of the local SQLite stores.
int GetDBVersion();
std::string GetCrystalEnv();
int GetServerEnv();
float GetFPS();

std::string GetAPIProtocol();
std::string GetServerDomain();
std::string GetWebViewDomain();
std::string GetAssetOriginServerDomain();
std::string GetAssetZipPassword();
std::u32string GetPhotonLoadbalancer();
int GetPhotonLoadbalancerPort();

std::string GetStoreUrl();
std::string GetHelpUrl();
std::string GetTermsUrl();
std::string GetInquiryUrl();
std::string GetSerialCodeUrl();
/// The caller appends a community token.
std::string GetCommunityURL();
std::string GetCorvaleAPIRoot();

} // namespace QVN
