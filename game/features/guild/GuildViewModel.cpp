/*
 * Sends the guild requests of these screens and turns each reply into a done(ok, error) call; of
 * the replies handled here, only the banners are kept. The second half brings in the navigator:
 * NaviCharaDownload queues two files, _onNaviEvent sorts the events that come back and has the
 * archive unpacked where needed, and LoadZevevData fills the lines that GetNextZevevData hands out
 * in turn. Handlers of the navigator's events hold the view model weakly, since a download can end
 * after its screen is gone.
 */
#include "game/features/guild/GuildViewModel.h"

#include "game/model/GlobalContext.h"
#include "game/model/api/GuildMemberRequests.h"
#include "game/model/api/ServiceRequests.h"
#include "game/model/assets/AssetDownloadManager.h"
#include "game/model/assets/AssetInstallation.h"
#include "game/records/Json.h"
#include "platform/engine/io/FileSystem.h"

namespace QVN::ViewModel {

using namespace Model;
using Assets::AssetDownloadManager;
using Assets::AssetEventObject;
using Dto::ErrorCodeDto;

namespace {

// The root of the lines file: its one key, "messages", holds an array whose elements are read
// through the fields of ZevevData.
struct ZevevFile {
    std::vector<GuildViewModel::ZevevData> messages;

    void fields(auto& field) { field("messages", messages); }
};

/// The files that the archive brings; a success is reported only once they are on the device.
bool naviFilesPresent()
{
    // The constants are relative paths, so the data folder goes in front of each. One missing file
    // of the three is enough for false.
    const std::string folder = context().system.dataFolder;
    return std::ranges::all_of(std::initializer_list<std::string>{GuildViewModel::NaviLinesFile,
                                                                  std::string(GuildViewModel::NaviSkeleton) + ".json",
                                                                  std::string(GuildViewModel::NaviSkeleton) + ".atlas"},
                               [&](const std::string& file) { return engine::files().exists(folder + file); });
}

} // namespace

// Banner 12 gives "banners/b_12.png". BannerDownload uses this path both to queue the picture and
// to tell its caller where it is.
std::string GuildViewModel::BannerImagePath(const Dto::BannerDto& banner)
{
    return "banners/b_" + std::to_string(banner.id) + ".png";
}

void GuildViewModel::GuildUpdate(uint32_t guildId, const std::string& name, uint32_t playStyle, uint32_t activeTime,
                                 uint32_t acclaimState, uint32_t joinState, const std::string& comment, Done done)
{
    // Designated initializers must follow the order in which the record declares its fields, so a
    // field added there has to be added here at the same place.
    _sendUpdate(guildId,
                {.name = name,
                 .comment = comment,
                 .play_style = playStyle,
                 .active_time = activeTime,
                 .acclaim_state = acclaimState,
                 .join_state = joinState},
                std::move(done));
}

void GuildViewModel::AppliesUpdateRequest(uint32_t guildId, uint32_t applyId, bool approve, Done done)
{
    const auto state = approve ? GuildMemberInvitationStates::Approve : GuildMemberInvitationStates::Refuse;
    API::GuildsMembersAppliesUpdateRequest({.state = uint32_t(state)}, guildId, applyId)
        .send(weakly(this,
                     [done](bool, Dto::GuildDto&, const ErrorCodeDto& error) {
                         // The flag and the guild in the reply go unused, and success is read from
                         // the error code. This handler stores nothing, so a caller that shows
                         // applications has to request them again.
                         if (done)
                             done(error.succeeded(), error);
                     }),
              systemEventOf(done));
}

void GuildViewModel::InvitationsUpdateRequest(uint32_t invitationId, GuildMemberInvitationStates state, Done done)
{
    // The answer is sent in the name of the player's own hunter, and the state goes out as the
    // caller gave it.
    API::HuntersGuildsMembersInvitationsUpdateRequest({.state = state}, GetMyHunterId(), invitationId)
        .send(weakly(this,
                     [done](bool ok, const ErrorCodeDto& error) {
                         if (done)
                             done(ok, error);
                     }),
              systemEventOf(done));
}

void GuildViewModel::BannerGetRequest(Done done)
{
    API::BannersGetRequest(BannerCategory::Guild)
        .send(weakly(this,
                     [this, done](const ErrorCodeDto& error, std::vector<Dto::BannerDto>& banners) {
                         // A failed request leaves the earlier banners in place. A good one
                         // replaces the whole list, so references to elements taken from
                         // GetBanners do not survive it.
                         if (error.succeeded())
                             _banners = std::move(banners);
                         if (done)
                             done(error.succeeded(), error);
                     }),
              systemEventOf(done));
}

void GuildViewModel::BannerDownload(BannerDone done)
{
    if (_banners.empty())
        return;
    const std::string path = BannerImagePath(_banners.front());
    AssetDownloadManager::getInstance()->AddDownloadQueue(
        path,
        weakly(this,
               [done, path](const AssetEventObject& event) {
                   using enum AssetEventObject::EventCode;
                   // Other events, failures among them, pass without a call, so a caller must not
                   // wait for done to finish its work.
                   if ((event.code == Downloaded || event.code == AlreadyDownloaded) && done)
                       done(path);
               }),
        false, true);
}

void GuildViewModel::NaviCharaDownload(NaviDone done)
{
    // Gives this run its one forced refetch. The refetch itself goes straight to _queueNavi,
    // because passing through here would clear the flag and allow another.
    _refetched = false;
    _queueNavi(done, {VoiceSheetFile, NaviArchive}, false);
}

void GuildViewModel::_queueNavi(const NaviDone& done, const std::vector<std::string>& paths, bool force)
{
    // The handler outlives the view model, so that an archive that arrives is still unpacked.
    const std::weak_ptr<BaseGuildViewModel> self = weak_from_this();
    // The object has to be owned by a shared_ptr already: otherwise the weak pointer is empty, and
    // events are treated as if the view model were gone.
    AssetDownloadManager::getInstance()->AddDownloadQueues(
        paths,
        [self, done](const AssetEventObject& event) {
            // The lock keeps the view model alive for the length of the call. Once it is gone, the
            // archive is unpacked without loading lines or telling anyone.
            if (const auto owner = self.lock())
                static_cast<GuildViewModel*>(owner.get())->_onNaviEvent(done, event);
            else if (Assets::needsInstalling(event) && event.path == NaviArchive)
                Assets::installAsset(event, [](bool) {});
        },
        force);
}

// Runs for the events of both files. A failure of either is reported at once, while a success goes
// further only for the archive: unpack it, fetch it again, or load its lines.
void GuildViewModel::_onNaviEvent(const NaviDone& done, const AssetEventObject& event)
{
    using enum AssetEventObject::EventCode;
    const auto report = [done](const std::string& path, bool ok) {
        if (done)
            done(path, ok);
    };
    if (event.code == Failed || event.code == HashMismatch)
        return report("", false);
    // The voice sheet needs no unpacking, so its arrival ends here without a report, as do events
    // of the archive that are not a finished download.
    if (event.path != NaviArchive || (event.code != Downloaded && event.code != AlreadyDownloaded))
        return;

    if (Assets::needsInstalling(event)) {
        const std::weak_ptr<BaseGuildViewModel> self = weak_from_this();
        // The result comes through a callback, so the view model is held weakly again and done is
        // not called if it has gone by then.
        Assets::installAsset(event, [self, report, path = event.path](bool unpacked) {
            const auto owner = self.lock();
            if (!owner)
                return;
            // Unpacking that claims success still has to leave all three files behind. A failure
            // here is reported with the archive's path, so a caller must look at ok and not at
            // whether the path is empty.
            const bool ok = unpacked && naviFilesPresent();
            if (ok)
                static_cast<GuildViewModel*>(owner.get())->LoadZevevData();
            report(path, ok);
        });
        return;
    }
    // Counted as present, but its files are gone: fetch it once more rather than report a success without them.
    if (!naviFilesPresent()) {
        // The exchange sets the flag and returns its old value: the first time false, which leads
        // to the refetch, the second time true, which gives up. Without it, an archive that lacks
        // a file would be fetched endlessly.
        if (std::exchange(_refetched, true))
            return report("", false);
        return _queueNavi(done, {NaviArchive}, true);
    }
    // The lines are loaded before the report, so done can already ask for the first one.
    LoadZevevData();
    report(event.path, true);
}

void GuildViewModel::LoadZevevData()
{
    const auto text = engine::files().read(NaviLinesFile);
    ZevevFile file;
    // A missing file adds nothing. Lines are added behind those present and _nextLine stays as it
    // is, so the talk goes on from where it was.
    if (text && Dto::LoadJson(file, *text))
        _lines.insert(_lines.end(), file.messages.begin(), file.messages.end());
}

void GuildViewModel::GetNextZevevData(ZevevData& out)
{
    if (_lines.empty()) {
        out = {};
        return;
    }
    // The wrap is tested before reading, not after counting up. With two lines the calls read 0,
    // 1, then find 2 and start again at 0; a line appended in between would be read at 2 first.
    if (_nextLine >= _lines.size())
        _nextLine = 0;
    out = _lines[_nextLine++];
}

void GuildViewModel::DoSortWithSubMaster()
{
    // Sorting works on a copy, so the stored guild keeps its order. A guild without a member list
    // gives an empty result, and later changes to the guild show only after another call.
    _sortedMembers = GetGuildDto().members.value_or(Members{});
    BaseGuildViewModel::DoSortWithSubMaster(_sortedMembers);
}

} // namespace QVN::ViewModel
