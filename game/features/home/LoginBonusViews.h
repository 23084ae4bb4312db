// The popups of the day's login bonuses.
#pragma once

#include "game/records/InventoryItemDto.h"
#include "game/ui/binding/LayoutView.h"

namespace QVN::View {

class UIGridLayoutView;

/// The gift of one day.
struct LoginBonusGift {
    Model::Dto::InventoryType inventoryType{};
    uint32_t itemId = 0;
    uint32_t quantity = 0;
    int day = 0;
};

class LoginBonusGridItemView : public LayoutView<LoginBonusGridItemView> {
public:
    static constexpr const char* Layout = "Mypage/LoginBonus/LoginBonusGridItemView.csb";

    struct Param : LoginBonusGift {
        bool got = false;
        bool dayVisible = false;
    };

    void updateView(const Param& param);
};

class TotalBonusItemView : public LayoutView<TotalBonusItemView> {
public:
    static constexpr const char* Layout = "Mypage/LoginBonus/TotalBonusItemView.csb";
    /// Item id 0 is no gift.
    using Param = LoginBonusGift;

    void updateView(const Param& param);
};

/// What all three popups have: the count of days, and an OK button.
class BaseLoginBonusView : public LazilyBound<engine::Node> {
public:
    struct Heading {
        uint32_t dayCount = 0;
        bool showRound = false, showDay = false, showPeriod = false;
    };

    std::function<void(BaseLoginBonusView*)> onPressOk, onHoldOk;

protected:
    void bind() override;
    void showDayCount(const Heading& heading);

private:
    void _onPressButtonOk() { Maybe::call(onPressOk, this); }
    void _onHoldButtonOk() { Maybe::call(onHoldOk, this); }
};

/// A popup with a grid of its days.
class GridLoginBonusView : public BaseLoginBonusView {
public:
    struct Param : Heading {
        std::vector<LoginBonusGridItemView::Param> items;
        std::string roundText, periodText;
    };

    virtual void updateView(const Param& param);

protected:
    void bind() override;

    UIGridLayoutView* _grid = nullptr;

private:
    std::vector<LoginBonusGridItemView::Param> _items;
};

class LoginBonusView : public LayoutView<LoginBonusView, GridLoginBonusView> {
public:
    static constexpr const char* Layout = "Mypage/LoginBonus/LoginBonusView.csb";
    void updateView(const Param& param) override;
};

/// For the continuity and campaign bonuses, which have no rounds.
class LimitedTimeLoginBonusView : public LayoutView<LimitedTimeLoginBonusView, GridLoginBonusView> {
public:
    static constexpr const char* Layout = "Mypage/LoginBonus/LimitedTimeLoginBonusView.csb";
};

class TotalLoginBonusView : public LayoutView<TotalLoginBonusView, BaseLoginBonusView> {
public:
    static constexpr const char* Layout = "Mypage/LoginBonus/TotalLoginBonusView.csb";

    struct ParamTotal : Heading {
        int daysLeft = 0;
        TotalBonusItemView::Param today, next;
    };

    void updateView(const ParamTotal& param);
};

} // namespace QVN::View
