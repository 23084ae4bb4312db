// Fill a login bonus popup from today's round and the bonus's master rows.
#pragma once

#include "game/features/home/LoginBonusViews.h"
#include "game/records/HomeDtos.h"
#include "game/ui/viewmodel/BaseViewModel.h"

namespace QVN::Model {
// The kinds after Weekly count on as 2, 3 and 4, so one inserted between them would shift the
// later values.
enum class LoginBonusType { Weekly = 1, Continuity, Total, Campaign };
}

namespace QVN::ViewModel {

// Joins today's round to the popup that shows it; a derived class only supplies fill. Setting the
// view fills it at once, so the round should be set first. A round set later does not redraw by
// itself and needs requestUpdate.
template <class TargetView>
class BaseLoginBonusViewModel : public BaseViewModel {
public:
    void setTodayData(const Model::Dto::LoginBonusRoundDto& round) { _today = round; }
    void setTargetView(TargetView* view)
    {
        _view = view;
        updateTargetView();
    }
    void updateTargetView()
    {
        if (_view)
            fill(*_view.get());
    }
    void requestUpdate() { updateTargetView(); }

protected:
    // Called only while a view is set, so an implementation need not test for one.
    virtual void fill(TargetView& view) const = 0;

    Model::Dto::LoginBonusRoundDto _today;

private:
    Helper::ScopedRef<TargetView> _view;
};

class LoginBonusViewModel : public BaseLoginBonusViewModel<View::LoginBonusView> {
public:
    // Governs the day labels on the tiles, not the heading's day count, which follows the master
    // row. It takes effect at the next update.
    void setDayVisible(bool visible) { _dayVisible = visible; }
    View::LoginBonusView::Param createViewParam() const;
    void createWeeklyBonus() {}

private:
    void fill(View::LoginBonusView& view) const override { view.updateView(createViewParam()); }

    bool _dayVisible = true;
};

class LimitedTimeLoginBonusViewModel : public BaseLoginBonusViewModel<View::LimitedTimeLoginBonusView> {
public:
    /// Both kinds look the same.
    void setTodayData(Model::LoginBonusType, const Model::Dto::LoginBonusRoundDto& round) { _today = round; }
    View::LimitedTimeLoginBonusView::Param createViewParam() const;

private:
    void fill(View::LimitedTimeLoginBonusView& view) const override { view.updateView(createViewParam()); }
};

// Has no grid of days: its parameters carry today's gift, the next one and the days between them.
class TotalLoginBonusViewModel : public BaseLoginBonusViewModel<View::TotalLoginBonusView> {
public:
    View::TotalLoginBonusView::ParamTotal createViewParamTotal() const;

private:
    void fill(View::TotalLoginBonusView& view) const override { view.updateView(createViewParamTotal()); }
};

} // namespace QVN::ViewModel
