// Loads the friend list's three lists page by page and sends the answers to friend requests.
#pragma once

#include "game/records/ErrorCodeDto.h"
#include "game/records/HunterLiteDto.h"
#include "game/records/HunterRequestDtos.h"
#include "game/records/PageRequestDto.h"
#include "game/ui/viewmodel/BaseViewModel.h"

#include <vector>

namespace engine {
class Node;
}

namespace QVN::ViewModel {

class FriendListViewModel : public BaseViewModel, public Helper::enable_smartptr_from_this<FriendListViewModel> {
public:
    using Done = std::function<void(bool ok, const Model::Dto::ErrorCodeDto& error)>;
    using Rows = std::vector<Model::Dto::HunterLiteDto>;
    /// Friends, requests received and requests sent alike: as large a page as their rows take.
    static constexpr unsigned PageSize = Model::Dto::FriendPageRequestDto::LargestPage;

    /// False when no request was sent: one for that list is under way, or a further page was asked and none is left.
    bool requestFriendAllGet(Done done, bool reset, engine::Node* owner);
    bool requestFriendReqReceiveAllGetRequest(Done done, bool reset, engine::Node* owner);
    bool requestFriendReqSentAllGetRequest(Done done, bool reset, engine::Node* owner);

    const Rows& GetFriends() const { return _lists[Friends].rows; }
    const Rows& GetReqReceives() const { return _lists[Received].rows; }
    const Rows& GetSentLists() const { return _lists[Sent].rows; }
    /// An index outside the list gives an empty record.
    const Model::Dto::HunterLiteDto& GetFriendHunterDtoAtIndex(unsigned index) const { return _at(Friends, index); }
    const Model::Dto::HunterLiteDto& GetReqReceiveHunterDtoAtIndex(unsigned index) const
    {
        return _at(Received, index);
    }
    const Model::Dto::HunterLiteDto& GetSentListHunterDtoAtIndex(unsigned index) const { return _at(Sent, index); }

    static unsigned GetMaxFriendCount();
    static unsigned GetCurrentFriendCount();

    void requestFriendReqUpdateRequest(Done done, Model::FriendUpdateType answer, unsigned otherId,
                                       engine::Node* owner);
    void requestFriendReqCreateRequest(Done done, unsigned senderId, unsigned targetId, engine::Node* owner);

private:
    enum ListIndex { Friends, Received, Sent };
    struct List {
        unsigned limit = PageSize;
        unsigned offset = 0;
        bool hasNext = true;
        bool running = false;
        Rows rows;
    };

    unsigned _ownId();
    template <class Request>
    bool _load(ListIndex index, Done done, bool reset, engine::Node* owner);
    const Model::Dto::HunterLiteDto& _at(ListIndex index, unsigned row) const;
    std::function<void(const Model::Dto::ErrorCodeDto&)> _answering(Done done, engine::Node* owner);

    unsigned _hunterId = 0;
    List _lists[3];
    Model::Dto::HunterLiteDto _empty;
};

} // namespace QVN::ViewModel
