// The home. Each entry checks the connection, shows the first-visit tips, fetches the day's summary, and then shows its
// popups one after another (MypagePopups.cpp). The ticker and the ranking panel are in MypagePanels.cpp.
#pragma once

#include "game/base/Signal.h"
#include "game/features/home/MypageViewModel.h"
#include "game/model/caches/HunterRankingCache.h"
#include "game/ui/menu/BaseMenuScene.h"

namespace QVN {

class NaviCharaView;
namespace Model {
namespace Dto {
struct HunterDto;
}
class BannersModel;
struct BannerData;
} // namespace Model
namespace View {
class BaseLoginBonusView;
class RankingLayer;
} // namespace View

/// Shows a ticker line on one line: long lines lose their breaks and leading blanks, and are cut short with an ellipsis
/// where they do not fit.
void showOnOneLine(engine::Text& label, const std::string& text);

class MypageScene : public MenuScreen<MypageScene>, public HoldsLayout<MypageScene> {
public:
    static constexpr const char* SceneIdentifier = "MypageScene";
    static constexpr auto Page = GachaBulletins{};
    FooterEntry footerEntry() const override { return Footer::Mypage; }
    /// The content inside the menu frame.
    static constexpr const char* Layout = "Mypage/MypageContentLayer.csb";
    using HoldsLayout<MypageScene>::createLayout;

    /// The popups of an entry, in the order they are shown.
    enum class HomeInfoType {
        Information,
        RankingWithFriends,
        Ranking,
        WeeklyBonus,
        ContinuityBonus,
        TotalBonus,
        CampaignBonus,
        HelperBonus
    };
    enum class NewsType { Due = 1, Shown };

    static engine::Scene* createScene() { return sceneHolding(engine::make<MypageScene>()); }
    /// What the screens that the home opens go back with.
    static void goHome();

    bool init() override;
    void onEnter() override;
    void onExit() override;
    /// Hears of changed tables, and lets the other listeners hear of them too.
    bool HandleEvent(const std::shared_ptr<const System::Event>&) override { return true; }
    /// The news come at the end of the popups instead.
    bool showNewsOnSceneEntered() const override { return false; }

    void showInformationLayer(std::optional<unsigned> newsId, Callback done = {});
    void showRanking(Callback done = {});
    void showFriendRanking(Callback done = {});
    void showMissionList();
    void showNextMessage();
    /// The ticker takes its lines from the summary alone.
    void updateChatMessage() {}
    void bannerAction(const Model::BannerData& banner);
    void setVisibleGoFriendSceneButton(bool visible) { Maybe::setVisible(_part("TopPanel/FriendButton"), visible); }
    void setVisibleGoMessageSceneButton(bool visible) { Maybe::setVisible(_part("TopPanel/MessageButton"), visible); }
    /// Hears 0 when the request fails.
    void checkCountAvailableMultiRoom(std::function<void(int)> done);

    /// A navigator is optional; the home itself attaches none.
    void setNaviChara(NaviCharaView* navigator, int mood);
    void playNaviCharaAnimation();
    void setNaviCharaFrameCallback();
    /// The hunter only moves when touched.
    void sequencePlayAvatarAction() {}

private:
    using RankingReady = std::function<void(const HunterRankingData* /*null on failure*/)>;

    template <class T = engine::Node>
    T* _part(std::string_view path) const
    {
        return _contentPanel ? childOf<T>(_contentPanel, path) : nullptr;
    }
    void _setBadge(const std::string& path, int count);
    /// The error's dialog, whose retry button runs `retry` and any other `giveUp`.

    void checkDataUpdate(Callback next);
    void showTutorialTipsIfNeeded(Callback next);
    void initImpl();
    /// Every button of the home leads somewhere, so none is switched off.
    void disableNonImplementedFunctions() {}
    void _showHunter(const Model::Dto::HunterDto& hunter);
    void buttonInitialize();
    void _initBanners();
    void _initBadges();
    void sendHunterHomeRequest(std::function<void(bool)> done);
    void updatePvPInfo();
    void updateMultiInfo();
    void startPvPIconAnimation();

    void creatHomeInfoMaps();
    void showHomeInfoMaps();
    void showLoginBonusNormal(Callback done);
    void showLoginBonusContinuity(Callback done);
    void showLoginBonusTotal(Callback done);
    void showLoginBonusCampaign(Callback done);
    void showHelperBonus(Callback done);
    void _showLoginBonus(View::BaseLoginBonusView* view, Callback done);
    Callback _closing(engine::Node* popup, Callback done);

    void _initTicker();
    void _initRanking();
    void prepareHunterRankingData(HunterRankingType type, RankingReady ready);

    std::shared_ptr<ViewModel::MypageViewModel> _viewModel = ViewModel::MypageViewModel::create();
    std::shared_ptr<Model::BannersModel> _banners;
    engine::Node* _contentPanel = nullptr;
    engine::Text* _tickerText = nullptr;
    engine::Text* _tickerTime = nullptr;
    int _tickerIndex = -1;
    View::RankingLayer* _rankingLayer = nullptr;
    std::vector<Callback> _onRankingClosed;
    std::map<HomeInfoType, NewsType> _homeInfo;
    std::map<HomeInfoType, Model::Dto::LoginBonusRoundDto> _loginBonuses;
    std::vector<zadurodi::ScopedConnection> _connections;
    engine::Ref<NaviCharaView> _navigator;
    int _navigatorMood = 0;
};

} // namespace QVN
