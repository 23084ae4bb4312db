#pragma once

#include "game/base/SharedHelpers.h"
#include "game/records/ErrorCodeDto.h"
#include "game/records/HomeDtos.h"
#include "game/ui/viewmodel/BaseViewModel.h"

namespace QVN::ViewModel {

/// One line of the home's ticker.
struct MypageMessageData {
    enum Kind { World, Guild, Gacha };

    explicit MypageMessageData(const Model::Dto::WorldMessageDto& from)
        : kind(World), text(from.message), createdAt(from.created_at)
    {
    }
    explicit MypageMessageData(const Model::Dto::GuildMessageDto& from)
        : kind(Guild), text(from.message), createdAt(from.created_at)
    {
    }
    explicit MypageMessageData(const Model::Dto::BulletinDto& from)
        : kind(Gacha), text(from.message), createdAt(from.created_at)
    {
    }

    Kind kind;
    std::string text;
    uint32_t createdAt;
};

/// Fetches and keeps the home summary. A failed fetch keeps the last one.
class MypageViewModel : public BaseViewModel,
                        public Helper::CreateSharedHelper<MypageViewModel>,
                        public Helper::enable_smartptr_from_this<MypageViewModel> {
public:
    using Done = std::function<void(bool ok, const Model::Dto::ErrorCodeDto&)>;

    void updateMypageInfomation(Done done);
    /// The messages come with the summary, so this has nothing to do and never answers.
    void updateMessage(const Done&) {}

    uint32_t getNews() const { return _summary.news; }
    void getLoginRoundBonusList(std::vector<Model::Dto::LoginBonusRoundDto>& out) const { out = _summary.login_bonus; }
    Model::Dto::HelperBonusDto getHelperBonusDto() const { return _summary.helper_bonus; }
    /// World and guild messages, newest first.
    const std::vector<MypageMessageData>& getMessageList() const { return _messages; }
    int getMultiCount() const { return _summary.vezu_info.joinable_room; }
    const Model::Dto::PvPInfoDto& getPvPInfo() const { return _summary.pvp_info; }
    std::string getNextGachaBulletinMessage();

private:
    void _keep(Model::Dto::HunterHomeRequestResponseDto summary);

    Model::Dto::HunterHomeRequestResponseDto _summary;
    std::vector<MypageMessageData> _messages;
    size_t _nextBulletin = 0;
};

} // namespace QVN::ViewModel
