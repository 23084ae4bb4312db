// Builds the present box's pages and its history from the player's presents, and takes presents out.
#pragma once

#include "game/features/home/presents/PresentBoxViews.h"
#include "game/model/tables/user/InventoryModels.h"
#include "game/records/HunterRequestDtos.h"
#include "game/ui/viewmodel/BaseViewModel.h"

namespace QVN::ViewModel {

/// One page of the box as it is shown.
struct PresentBoxPage {
    View::PresentBoxLayer::Param param;
    std::vector<unsigned> stockIds;
    unsigned page = 0; ///< 0 when the box is empty.
};

inline constexpr unsigned PresentsPerPage = unsigned(Model::Dto::HunterStockReceiveRequestDto::MostStocks);
inline constexpr unsigned PresentBoxCapacity = 200;

/// The presents still in the box and not expired at `now`, newest first, and the page of them nearest `page`.
PresentBoxPage buildPresentBoxPage(const Model::HunterStocksModel::Rows& rows, unsigned gender, unsigned now,
                                   unsigned page);
/// What the history lists: presents taken out, in the order of the answer.
View::PresentListBase::Param buildPresentHistory(const std::vector<Model::Dto::HunterStockDto>& history,
                                                 unsigned gender);

class PresentBoxViewModel : public BaseViewModel, public Helper::enable_smartptr_from_this<PresentBoxViewModel> {
public:
    using Done = std::function<void(bool, const Model::Dto::ErrorCodeDto&, const std::vector<unsigned>& received,
                                    const std::vector<unsigned>& remaining)>;
    using SystemEvent = std::function<void(const Model::Dto::ErrorCodeDto&)>;

    void setTargetView(View::PresentBoxLayer* layer);
    /// Shows the page later, once the table is current.
    void updateTargetView(unsigned page);
    unsigned getCurrentPage() const { return _page; }
    const std::vector<unsigned>& getPageStockIds() const { return _pageIds; }

    /// False, and nothing is sent, for no ids.
    bool sendReceivePresentBoxRequest(const std::vector<unsigned>& stockIds, const Done& done,
                                      const SystemEvent& onSystemEvent = {});
    bool sendReceivePresentBoxAllRequest(const Done& done, const SystemEvent& onSystemEvent = {});

private:
    Helper::ScopedRef<View::PresentBoxLayer> _layer;
    std::vector<unsigned> _pageIds;
    unsigned _page = 0;
};

class PresentBoxReceiveResultDialogViewModel
    : public BaseViewModel,
      public Helper::enable_smartptr_from_this<PresentBoxReceiveResultDialogViewModel> {
public:
    void setTargetView(View::PresentBoxReceiveResultDialog* dialog) { _dialog.reset(dialog); }
    void updateTargetView(unsigned stockId);
    static View::PresentBoxReceiveResultDialog::Param describe(unsigned stockId);

private:
    Helper::ScopedRef<View::PresentBoxReceiveResultDialog> _dialog;
};

class PresentBoxReceivedHistoryViewModel
    : public BaseViewModel,
      public Helper::enable_smartptr_from_this<PresentBoxReceivedHistoryViewModel> {
public:
    /// What the last answer listed, kept for the next visit.
    static std::vector<Model::Dto::HunterStockDto>& cache();

    void setTargetView(View::PresentBoxReceivedHistoryView* view);
    void updateTargetView();
    void sendPresentBoxHistoryGetRequest();

private:
    Helper::ScopedRef<View::PresentBoxReceivedHistoryView> _view;
    std::vector<unsigned> _stockIds;
};

} // namespace QVN::ViewModel
