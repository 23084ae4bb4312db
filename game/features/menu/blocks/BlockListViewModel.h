// The hunters whom the player blocks, and lifting a block. The list changes only when it is loaded again.
#pragma once

#include "game/records/ErrorCodeDto.h"
#include "game/records/HunterLiteDto.h"
#include "game/ui/viewmodel/BaseViewModel.h"

namespace QVN::ViewModel {

class BlockListViewModel : public BaseViewModel,
                           public Helper::CreateSharedHelper<BlockListViewModel>,
                           public Helper::enable_smartptr_from_this<BlockListViewModel> {
public:
    using Done = std::function<void(bool ok, const Model::Dto::ErrorCodeDto& error)>;

    /// A failure keeps the list that was there.
    void BlockListGetRequest(Done done);
    void SetBlockListGetRequestCallback(Done done) { _onList = std::move(done); }
    const std::vector<Model::Dto::HunterLiteDto>& GetBlockList() const { return _hunters; }
    /// `index` must be below the list's length.
    std::string GetBlockListHunterNameAtIndex(size_t index) const { return _hunters.at(index).name; }
    uint32_t GetBlockListHunterIdAtIndex(size_t index) const { return _hunters.at(index).id; }
    void UnblockRequest(uint32_t hunterId, Done done);

private:
    Done _onList;
    std::vector<Model::Dto::HunterLiteDto> _hunters;
};

} // namespace QVN::ViewModel
