#include "game/features/home/HomeViews.h"

#include "game/features/home/LoginBonusViews.h"
#include "game/features/home/MypageBGView.h"

namespace QVN {

void registerHomeViews()
{
    using namespace View;
    registerView<LimitedTimeLoginBonusView>();
    registerView<LoginBonusGridItemView>();
    registerView<LoginBonusView>();
    registerView<MypageBGView, MypageBGViewReader>();
    registerView<TotalBonusItemView>();
    registerView<TotalLoginBonusView>();
}

} // namespace QVN
