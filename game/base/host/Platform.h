// Direct calls to the host. Without a host they do nothing and give empty results. Main thread only.
#pragma once

#include <functional>
#include <map>
#include <string>

namespace QVN::Model::Dto {

struct AndroidAnswersKvoDto {
    std::string key;
    std::string value;
};

} // namespace QVN::Model::Dto

namespace QVN::Helper::Platform {

std::string genUUID();
/// "1" when the host gives none.
std::string getBuildNo();
std::string getDeviceId();
std::string getDeviceModelName();
std::string getOSVersion();
std::string getAdId();
std::string getInitDataPath();
std::string getLibraryCachesFolderPath();

void sendClipBoard(const std::string& text);
void hideNaviBarAndStatusBar();
void SendMailtoIntent(const std::string& address);
void sendMail(const std::string& text);
void sendFacebook(const std::string& text);
void sendTwitter(const std::string& text);
void openURL(const std::string& url);

void chacheClear();
bool saveClientHash(const std::string& bytes);
/// Empty when there is none.
std::string loadClientHash();
bool oldAppExists();
void accountTakeOver();

/// What screen and event reports need from the layers above. Start-up sets it.
struct AnalyticsSource {
    int serverEnv = 0; ///< Only the production environment reports.
    std::function<std::string()> clientHash;
};
void setAnalyticsSource(AnalyticsSource source);

void sendAnalyticsScreenName(const std::string& name);
void sendAnalyticsEvent(const std::string& action, const std::string& label);
void sendPartyTrackEvent(unsigned id);
void sendPartyTrackEvent(const std::string& name);
/// Reports level 5 and every tenth level up to 100.
void sendPartyTrackLevelAchievement(unsigned level);
void sendAnswersEvent(const std::string& name, const std::map<std::string, std::string>& pairs);
void setCrashlyticsUserIdentifier(const std::string& id);

} // namespace QVN::Helper::Platform
