// The view model of the guild entry, the guild tops, the invitation list and the management screens: the base's guild
// requests, the answers to applications and invitations, the guild banner, and the navigator who talks on the entry
// screen, with its files and lines.
#pragma once

#include "game/features/guild/BaseGuildViewModel.h"
#include "game/records/ServiceDtos.h"

namespace QVN::Model::Assets {
struct AssetEventObject;
}

namespace QVN::ViewModel {

class GuildViewModel : public BaseGuildViewModel {
public:
    /// One line of the navigator.
    struct ZevevData {
        std::string text;
        uint32_t voice_id = 0; ///< A cue of `VoiceSheet`; 0 is none.

        void fields(auto& field)
        {
            field("text", text);
            field("voice_id", voice_id);
        }
    };

    static constexpr const char* VoiceSheet = "Voice_Character_Sheet_2";
    static constexpr const char* VoiceSheetFile = "sounds/voices/Voice_Character_Sheet_2.acb";
    static constexpr const char* NaviArchive = "guild/guild_search_top.zip";
    static constexpr const char* NaviLinesFile = "guild/guild_search_top/ZevevFukidashi.json";
    /// The skeleton and its atlas, without the extension.
    static constexpr const char* NaviSkeleton = "guild/guild_search_top/Zevev";

    using NaviDone = std::function<void(const std::string& path, bool ok)>;
    using BannerDone = std::function<void(const std::string& path)>;

    const Members& GetSortedGuildMember() const { return _sortedMembers; }
    const std::vector<Model::Dto::BannerDto>& GetBanners() const { return _banners; }
    static std::string BannerImagePath(const Model::Dto::BannerDto& banner);

    /// Sends the comment and an empty "information".
    void GuildUpdate(uint32_t guildId, const std::string& name, uint32_t playStyle, uint32_t activeTime,
                     uint32_t acclaimState, uint32_t joinState, const std::string& comment, Done done);
    void AppliesUpdateRequest(uint32_t guildId, uint32_t applyId, bool approve, Done done);
    void InvitationsUpdateRequest(uint32_t invitationId, Model::GuildMemberInvitationStates state, Done done);
    void BannerGetRequest(Done done);
    /// Nothing happens without a banner; `done` hears the first one's picture once it is on the device.
    void BannerDownload(BannerDone done);
    /// Fetches the voice sheet and the navigator's archive. `done` hears (archive, true) once its files are in place
    /// and the lines loaded, and ("", false) for each file that failed.
    void NaviCharaDownload(NaviDone done);
    /// The lines repeat in their order; before any is loaded, an empty one.
    void GetNextZevevData(ZevevData& out);
    /// Appends the lines of the file; one that does not parse adds nothing.
    void LoadZevevData();
    /// Sorts a copy of the stored guild's members.
    void DoSortWithSubMaster();
    using BaseGuildViewModel::DoSortWithSubMaster;

private:
    void _onNaviEvent(const NaviDone& done, const Model::Assets::AssetEventObject& event);
    void _queueNavi(const NaviDone& done, const std::vector<std::string>& paths, bool force);

    Members _sortedMembers;
    std::vector<Model::Dto::BannerDto> _banners;
    size_t _nextLine = 0;
    std::vector<ZevevData> _lines;
    bool _refetched = false;
};

} // namespace QVN::ViewModel
