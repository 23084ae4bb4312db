/*
 * Shows the popups due on arrival at home one after another. creatHomeInfoMaps marks what is due
 * from the view model's data and keeps each bonus round by its popup; showHomeInfoMaps then opens
 * the first due entry with a callback that marks it shown and looks again, until none is left and
 * showNews takes over. Each popup must therefore run its callback even if its view cannot be made,
 * or the chain stops.
 */
#include "game/features/home/MypageScene.h"

#include "game/features/home/SmallScreens.h"
#include "game/model/tables/master/LoginBonusModel.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/ui/web/WebPageLayers.h"

namespace QVN {
namespace {

using enum MypageScene::HomeInfoType;
using Model::LoginBonusType;

std::optional<MypageScene::HomeInfoType> popupFor(const Model::Dto::LoginBonusRoundDto& round)
{
    bool isNewest = false;
    Model::Dto::LoginBonusDto bonus;
    if (!Model::LoginBonusModel::getInstance()->GetLoginBonuse(round.id, isNewest, bonus))
        return std::nullopt;
    switch (static_cast<LoginBonusType>(bonus.type)) {
    case LoginBonusType::Weekly: return WeeklyBonus;
    case LoginBonusType::Continuity: return ContinuityBonus;
    case LoginBonusType::Total: return TotalBonus;
    case LoginBonusType::Campaign: return CampaignBonus;
    }
    // A type without a popup here leaves the round out of the chain.
    return std::nullopt;
}

View::LimitedTimeLoginBonusView* limitedTimeView(LoginBonusType kind, const Model::Dto::LoginBonusRoundDto& round)
{
    auto* view = View::LimitedTimeLoginBonusView::create();
    ViewModel::LimitedTimeLoginBonusViewModel viewModel;
    viewModel.setTodayData(kind, round);
    viewModel.setTargetView(view);
    return view;
}

} // namespace

void MypageScene::creatHomeInfoMaps()
{
    _homeInfo.clear();
    if (_viewModel->getNews() == 1) {
        _homeInfo[Information] = NewsType::Due;
        _homeInfo[Model::HunterModel::getInstance()->GetHunter().friend_count != 0 ? RankingWithFriends : Ranking] =
            NewsType::Due;
    }

    _loginBonuses.clear();
    std::vector<Model::Dto::LoginBonusRoundDto> rounds;
    _viewModel->getLoginRoundBonusList(rounds);
    for (const auto& round : rounds)
        if (const auto popup = popupFor(round)) {
            _homeInfo[*popup] = NewsType::Due;
            // Two rounds with the same popup share one entry, and the later one wins.
            _loginBonuses[*popup] = round;
        }

    if (_viewModel->getHelperBonusDto().count != 0)
        _homeInfo[HelperBonus] = NewsType::Due;
    showHomeInfoMaps();
}

void MypageScene::showHomeInfoMaps()
{
    const auto due = std::ranges::find_if(_homeInfo, [](const auto& entry) { return entry.second == NewsType::Due; });
    if (due == _homeInfo.end())
        return showNews();
    // The key is copied out of the iterator, which would dangle if creatHomeInfoMaps cleared the
    // map while the popup is open. Marking it shown comes before the next look, which would
    // otherwise find the same entry again.
    const Callback next = weakly(this, [this, popup = due->first] {
        _homeInfo[popup] = NewsType::Shown;
        showHomeInfoMaps();
    });
    switch (due->first) {
    case Information: return showInformationLayer({}, next);
    case RankingWithFriends:
    case Ranking: return showRanking(next);
    case WeeklyBonus: return showLoginBonusNormal(next);
    case ContinuityBonus: return showLoginBonusContinuity(next);
    case TotalBonus: return showLoginBonusTotal(next);
    case CampaignBonus: return showLoginBonusCampaign(next);
    case HelperBonus: return showHelperBonus(next);
    }
}

/// Adds the popup, and returns what closes it.
BaseScene::Callback MypageScene::_closing(engine::Node* popup, Callback done)
{
    addTopLayer(popup);
    return weakly(this, [this, popup, done] {
        // Run before the removal, so that the next popup is already up when this one goes and the
        // home is not bared between them.
        Maybe::call(done);
        removeTopLayer(popup);
    });
}

void MypageScene::showInformationLayer(std::optional<unsigned> newsId, Callback done)
{
    // The news button passes no done, hence the guarded call when there is no layer.
    if (auto* layer = InformationLayer::create(newsId))
        layer->setCloseCallback(_closing(layer, done));
    else
        Maybe::call(done);
}

void MypageScene::showHelperBonus(Callback done)
{
    if (auto* layer = HelperBonusLayer::create(_viewModel->getHelperBonusDto()))
        layer->setCloseCallback(_closing(layer, done));
    else
        done();
}

void MypageScene::_showLoginBonus(View::BaseLoginBonusView* view, Callback done)
{
    // _closing runs as the lambda is made, not on the press, so this line is what puts the view on
    // screen; the press runs only what it returned.
    if (view)
        view->onPressOk = [close = _closing(view, done)](auto*) { close(); };
    else
        done();
}

void MypageScene::showLoginBonusNormal(Callback done)
{
    auto* view = View::LoginBonusView::create();
    ViewModel::LoginBonusViewModel viewModel;
    // The round was stored under the same key that led here; [] would add an empty one for a key
    // without a round.
    viewModel.setTodayData(_loginBonuses[WeeklyBonus]);
    viewModel.setDayVisible(false);
    viewModel.setTargetView(view);
    _showLoginBonus(view, done);
}

void MypageScene::showLoginBonusContinuity(Callback done)
{
    _showLoginBonus(limitedTimeView(LoginBonusType::Continuity, _loginBonuses[ContinuityBonus]), done);
}

void MypageScene::showLoginBonusCampaign(Callback done)
{
    _showLoginBonus(limitedTimeView(LoginBonusType::Campaign, _loginBonuses[CampaignBonus]), done);
}

void MypageScene::showLoginBonusTotal(Callback done)
{
    auto* view = View::TotalLoginBonusView::create();
    ViewModel::TotalLoginBonusViewModel viewModel;
    viewModel.setTodayData(_loginBonuses[TotalBonus]);
    viewModel.setTargetView(view);
    _showLoginBonus(view, done);
}

} // namespace QVN
