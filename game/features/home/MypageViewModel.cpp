/*
 * Fetches the home summary, derives the ticker's message list from it and hands the friends'
 * ranking to the shared ranking cache.
 */
#include "game/features/home/MypageViewModel.h"

#include "game/base/Maybe.h"
#include "game/base/Weakly.h"
#include "game/model/GlobalContext.h"
#include "game/model/api/HomeRequests.h"
#include "game/model/caches/HunterRankingCache.h"

namespace QVN::ViewModel {

void MypageViewModel::updateMypageInfomation(Done done)
{
    const auto received = [this, done](bool ok, const Model::Dto::ErrorCodeDto& error, const auto&... members) {
        // The members fill the DTO by position, so their order must match its fields. This runs
        // before `done`, so the caller already reads the new summary.
        if (ok)
            _keep({members...});
        Maybe::call(done, ok, error);
    };
    Model::API::HunterHomeRequest(Model::context().hunterId).send(weakly(this, received));
}

void MypageViewModel::_keep(Model::Dto::HunterHomeRequestResponseDto summary)
{
    _summary = std::move(summary);
    const auto& recent = _summary.recent_messages;
    _messages = std::vector<MypageMessageData>(recent.world.begin(), recent.world.end());
    for (const auto& message : recent.guild)
        _messages.emplace_back(message);
    // Equal times keep their order from above, world before guild.
    std::ranges::stable_sort(_messages, std::greater(), &MypageMessageData::createdAt);

    if (_summary.news == 0)
        return;
    std::ranges::stable_sort(_summary.friend_total_power_ranking, {}, &Model::Dto::FriendRankingDto::ranking_place);
    HunterRankingCache::getInstance()->add(HunterRankingType::Friends,
                                           HunterRankingData(_summary.friend_total_power_ranking));
}

std::string MypageViewModel::getNextGachaBulletinMessage()
{
    const auto& bulletins = _summary.recent_messages.gacha;
    // Starts again past the end, also when a new summary brought fewer bulletins: with two,
    // successive calls give 0, 1, 0.
    if (_nextBulletin >= bulletins.size())
        _nextBulletin = 0;
    return bulletins.empty() ? "" : bulletins[_nextBulletin++].message;
}

} // namespace QVN::ViewModel
