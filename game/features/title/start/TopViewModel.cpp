/*
 * Sends the title's requests to the server and hands each answer to the caller's callback, chooses
 * the files for its downloads and empties the local data. Login and the community token also leave
 * their answer in this object: the user is passed on from there, and the community address is put
 * together from the stored token. Each call for an address therefore asks for a token first. The
 * downloads only select files here; BaseViewModel carries them out.
 */
#include "game/features/title/start/TopViewModel.h"

#include "game/base/Maybe.h"
#include "game/base/Weakly.h"
#include "game/base/host/Platform.h"
#include "game/model/DeploymentSettings.h"
#include "game/model/GlobalContext.h"
#include "game/model/account/AccountHelper.h"
#include "game/model/api/AccountRequests.h"
#include "game/model/api/HunterRequests.h"
#include "game/model/api/ServiceRequests.h"
#include "game/model/assets/DownloadedFileAssetRepository.h"
#include "game/model/log/PersistLog.h"
#include "game/model/tables/FileAssetModel.h"
#include "game/model/tables/VersionDataManager.h"
#include "platform/engine/io/FileSystem.h"
#include "platform/engine/scene/Node.h"

namespace QVN::ViewModel {

using Helper::AccountHelper;
using Model::VersionDataManager;
using Model::Dto::UserDto;

namespace {

// Paths are matched by their beginning, so an entry may be a folder, a single file or the start of
// several names. No entry is the beginning of another, which means that a file can match only one
// of them and is listed once. Keep it so when adding entries.
std::vector<std::string> avatarMakingPrefixes()
{
    constexpr int VoiceSheets = 12;
    std::vector<std::string> prefixes{
        "res/font1.otf",       "res/font2.ttf",           "res/common", "res/images/common",
        "res/Tutorial",        "res/images/AvatarMaking", "common/",    "sounds/bgms/QVK.acf",
        "sounds/bgms/ALL.acb", "sounds/bgms/ALL.awb"};
    // Gives Voice_Sheet_1.acb to Voice_Sheet_12.acb, without leading zeros. The extension matters:
    // "Voice_Sheet_1" alone would also match sheets 10, 11 and 12.
    for (int sheet = 1; sheet <= VoiceSheets; ++sheet)
        prefixes.push_back("sounds/voices/Voice_Sheet_" + std::to_string(sheet) + ".acb");
    prefixes.insert(prefixes.end(), {"avatar_motion/", "avatar_motion.zip"});
    return prefixes;
}

} // namespace

bool TopViewModel::haveLoginToken() const
{
    return !AccountHelper::getInstance()->getLoginToken().empty();
}

void TopViewModel::requestRegister(Done done)
{
    Model::API::RegisterRequest(AccountHelper::getInstance()->getClientHash(), GetGlobalContext()->system.deviceToken)
        .send(weakly(this, [done](const Result& result) { Maybe::call(done, result.succeeded(), result); }));
}

void TopViewModel::requestLogin(LoginDone done)
{
    requestLoginOnly([done](bool ok, const UserDto& user, const Result& result) {
        // The fetch starts before the caller hears of the login, so `done` may begin at once to
        // wait for the tables. A failed login starts no fetch.
        if (ok)
            VersionDataManager::getInstance()->AllFetch();
        Maybe::call(done, ok, user, result);
    });
}

void TopViewModel::requestLoginOnly(LoginDone done)
{
    AccountHelper* account = AccountHelper::getInstance();
    // A success whose user has id 0 is replaced by a result marked Unknown; with any other id the
    // answer goes on unchanged. The event and the callback go by this corrected result, not by the
    // raw answer.
    Model::API::LoginRequest(account->getClientHash(), account->getLoginToken(), Helper::Platform::getDeviceId())
        .send(weakly(this, [this, done](const Result& answer, const UserDto& user) {
            // An answer without the account would send a veteran to make a new hunter.
            const Result result =
                answer.succeeded() && user.id == 0 ? Result{.processing = Model::Dto::Processing::Unknown} : answer;
            // Stored whatever the outcome, and `done` gets a reference to this member. A later
            // login overwrites it, so a caller that needs the user for longer should copy it.
            _user = user;
            if (result.succeeded())
                Helper::Platform::sendPartyTrackEvent("login");
            Maybe::call(done, result.succeeded(), _user, result);
        }));
}

void TopViewModel::requestHunterGet(HunterDone done, uint32_t hunterId, engine::Node* scene)
{
    // Whenever `done` runs, its flag is true. Nothing is reported otherwise, so a caller must not
    // rely on `done` to end a wait or unlock a button.
    const auto report = [done, scene](const Result& result, const Model::Dto::HunterLiteDto& hunter) {
        if (result.succeeded() && scene->isRunning())
            Maybe::call(done, true, hunter, result);
    };
    Model::API::HunterGetRequest(hunterId).send(weakly(this, weakly(scene, report)));
}

void TopViewModel::communityTokenCreateRequest(Done done)
{
    Model::API::TokenCreateRequest().send(weakly(this, [this, done](const Result& result, const std::string& token) {
        // Overwritten by a failed answer as well, which is why the address below depends on the
        // result and on the token not being empty.
        _communityToken = token;
        Maybe::call(done, result.succeeded(), result);
    }));
}

void TopViewModel::GetCommunityURL(std::function<void(const std::string&)> done)
{
    communityTokenCreateRequest([this, done](bool ok, const Result&) {
        Maybe::call(done, ok && !_communityToken.empty() ? QVN::GetCommunityURL() + _communityToken : "");
    });
}

bool TopViewModel::assetDownload(DownloadProgress progress, DownloadDone done, DownloadError failed)
{
    return requiredAssetDownload(std::move(progress), std::move(done), std::move(failed));
}

bool TopViewModel::avatarMakeAssetDownload(DownloadProgress progress, DownloadDone done, DownloadError failed)
{
    std::vector<Model::Dto::FileAssetDto> files;
    for (const std::string& prefix : avatarMakingPrefixes())
        Model::FileAssetModel::getInstance()->AppendForwardMatchAssetDtos(prefix, files);
    return BaseViewModel::assetDownload(files, std::move(progress), std::move(done), std::move(failed));
}

void TopViewModel::cacheClear()
{
    // The two folders are created after the platform's clear, so that it cannot take them away
    // again and later writes find them.
    Helper::Platform::chacheClear();
    engine::FileSystem::createFolder(GetGlobalContext()->system.masterDataFolder);
    engine::FileSystem::createFolder(GetGlobalContext()->system.userDataFolder);
    Model::Helper::PersistLog::getInstance()->Clear();
    Model::Repository::DownloadedFileAssetRepository::getInstance()->Clear();

    VersionDataManager* versions = VersionDataManager::getInstance();
    versions->Clear();
    versions->ClearMasterDatas();
    versions->ClearUserDatas();
}

} // namespace QVN::ViewModel
