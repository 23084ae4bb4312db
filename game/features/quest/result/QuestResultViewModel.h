// Fetches what a finished quest brought, and sends the friend requests and the answer to the review prompt.
#pragma once

#include "game/records/ErrorCodeDto.h"
#include "game/records/HunterRequestDtos.h"
#include "game/records/QuestResultDto.h"
#include "game/ui/viewmodel/BaseViewModel.h"

#include <map>

namespace engine {
class Node;
}
namespace QVN::Model::Dto {
struct HunterDto;
}

namespace QVN::ViewModel {

class QuestResultViewModel : public BaseViewModel, public Helper::enable_smartptr_from_this<QuestResultViewModel> {
public:
    using Callback = std::function<void()>;
    using Answer = std::function<void(bool ok, const Model::Dto::ErrorCodeDto&)>;

    void setRoomId(std::string roomId) { _roomId = std::move(roomId); }
    /// `onDone` follows either of the other two.
    void fetchResult(Callback onLoaded, Callback onFailed, Callback onDone);
    Model::Dto::QuestResultDto* getQuestResultDto() { return &_result; }
    const Model::Dto::HunterDto& getSelfHunterDto() const;
    void sendPartyTrackLevelAchievement() const;

    /// Gets the rewards' thumbnails onto the device. Exactly one of the two is called.
    void fetchItemTexture(Callback onReady, Callback onFailed);
    /// Empty for equipment that the master lacks.
    std::string getEquipPath(unsigned equipId) const;
    std::string getMaterialPath(unsigned materialId) const;
    /// A path for each unit.
    std::vector<std::string> getRewardPath(const Model::Dto::QuestResultDto& result) const;

    bool hasGoneAlone() const;
    bool isAllFriendOrNpc() const;
    void initHelperOffer();
    void setHelperOfferId(unsigned hunterId) { _helperOffers[hunterId] = true; }
    bool isAllOfferSent() const;
    /// `done` is dropped once `owner` has left the stage.
    void sendFriendRequest(const Model::Dto::HunterLiteDto& partner, const Answer& done, engine::Node* owner);
    void sendAllFriendRequest(const Answer& done, engine::Node* owner);

    bool needReviewRequest() const { return _needReview; }
    void sendReviewUserActionRequest(Model::ReviewRequestUserActionType type, const Answer& done);

private:
    void _requestFriends(const std::vector<uint32_t>& ids, const Answer& done, engine::Node* owner);
    bool _isStranger(const Model::Dto::HunterLiteDto& hunter) const;

    std::string _roomId;
    Model::Dto::QuestResultDto _result;
    bool _needReview = false;
    /// The partners who are not friends, and whether each has been asked.
    std::map<unsigned, bool> _helperOffers;
};

} // namespace QVN::ViewModel
