/*
 * Builds the home scene and joins its buttons, banners and badges to the models. init only sends a
 * ping; its answer leads to initImpl, which builds the layout, then to the first visit's tips, and
 * at last to sendHunterHomeRequest. The answer to that one refreshes the view model, from which
 * the popups, the duel button, the multiplayer badge and the ticker are filled. Parts are looked
 * up by path and skipped when the layout lacks them, and late answers come through weakly bound
 * callbacks.
 */
#include "game/features/home/MypageScene.h"

#include "game/base/EventSystem.h"
#include "game/base/QVNUserDefault.h"
#include "game/base/sound/SoundController.h"
#include "game/features/home/MypageAvatar.h"
#include "game/features/home/MypageBGView.h"
#include "game/model/GlobalContext.h"
#include "game/model/api/QuestRequests.h"
#include "game/model/api/ServiceRequests.h"
#include "game/model/contexts/QuestBattleContext.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/model/tables/user/InventoryModels.h"
#include "game/model/tables/user/ProgressModels.h"
#include "game/model/tables/user/SocialModels.h"
#include "game/model/tutorial/TutorialAchievementManager.h"
#include "game/render/avatar/AvatarThumbnailCaches.h"
#include "game/ui/Routes.h"
#include "game/ui/banners/BannerView.h"
#include "game/ui/buttons/ButtonView.h"
#include "game/ui/download/TutorialModalViewType.h"
#include "game/ui/icons/BadgeView.h"
#include "game/ui/widgets/NaviCharaView.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/scene/Director.h"

namespace QVN {
namespace {

using Model::Dto::ErrorCodeDto;
using Model::Dto::HunterDto;

enum BannerType { NewsBanner = 1, GachaBanner = 2 };

void goTo(engine::Scene* scene)
{
    // The old scene is replaced, not stacked, so screens that lead back are handed goHome, which
    // makes a new home.
    engine::director().replaceScene(scene);
}

/// Hunters may have changed their looks and their places since the last visit.
void forgetOtherHunters()
{
    for (AvatarThumbnailCacheBase* cache : std::initializer_list<AvatarThumbnailCacheBase*>{
             AvatarThumbnailTextureCache::getInstance(), AvatarLargeThumbnailTextureCache::getInstance()}) {
        // Stopped before clearing, so that work under way is not left filling a cache that was
        // just emptied.
        cache->requestStopAllProcess();
        cache->clear();
    }
    HunterRankingCache::getInstance()->remove(HunterRankingType::TotalPower);
    HunterRankingCache::getInstance()->remove(HunterRankingType::Friends);
}

void goToPartyRooms()
{
    const auto context = Model::QuestBattleContext::Get();
    context->setQuestPartyType(Model::QuestPartyType::PartyPlay);
    context->setPartyRoom(true);
    goTo(Routes::questMap(QuestMapViewType::RoomSelect));
}

} // namespace

void MypageScene::goHome()
{
    goTo(createScene());
}

// Returns true before the layout has to exist. Until the ping is answered and accepted,
// _contentPanel and the parts have not been set up, so code that may run earlier, such as onEnter,
// must not count on them.
bool MypageScene::init()
{
    if (!BaseMenuScene::init())
        return false;
    // The first visit's tips stand over the home that they explain, so it is built under them; the summary waits for
    // their end, as its popups would cover them.
    checkDataUpdate([this] {
        initImpl();
        showTutorialTipsIfNeeded(weakly(this, [this] { sendHunterHomeRequest({}); }));
    });
    return true;
}

void MypageScene::onEnter()
{
    MenuScreen::onEnter();
    SoundController::getInstance()->PlayBGM(BGMList::Menu, true);
    // onExit must remove the same pair of listener and category, or events would go on reaching a
    // scene that has left.
    Model::globalEvents().AddListener(this, Model::BaseDifferenceModel::DataChangeEventCategoryId);
    Helper::QVNUserDefault::SaveData(Helper::QVNUserDefault::FirstRun, false);
    Model::QuestBattleContext::Get()->init();
}

void MypageScene::onExit()
{
    BaseMenuScene::onExit();
    Model::globalEvents().RemoveListener(this, Model::BaseDifferenceModel::DataChangeEventCategoryId);
}

void MypageScene::checkDataUpdate(Callback next)
{
    sendRequest([this, next](const RequestEnd& end) {
        const auto answered = [end, next](bool ok, const ErrorCodeDto& error) {
            // end judges the answer first; if it refuses, next does not run and the home stays
            // unbuilt.
            if (end(ok, error))
                next();
        };
        Model::API::PingRequest().send(weakly(this, answered), end);
    });
}

void MypageScene::showTutorialTipsIfNeeded(Callback next)
{
    TutorialAchievementManager* steps = TutorialAchievementManager::getInstance();
    if (steps->isAchieved_untrusted(TutorialAchivementId::HomeTips))
        return next();
    // The callback is bound to this holder, which also carries the tips, so removing it takes them
    // off the screen. The step is marked achieved here only on closing: tips that were left open
    // come again on the next visit.
    Node* holder = Node::create();
    Node* tips = Routes::tips(View::TutorialModalViewGroup::Mypage, weakly(holder, [=] {
                                  holder->removeFromParent();
                                  steps->achieve(TutorialAchivementId::HomeTips);
                                  next();
                              }));
    if (!tips)
        return next();
    holder->addChild(tips);
    addChild(holder);
}

void MypageScene::initImpl()
{
    forgetOtherHunters();
    // Set before createLayout, so that the pictures it loads take the 16-bit default.
    engine::Texture::setDefaultFormat(engine::Texture::Format::Rgb5A1);
    engine::Node* content = createLayout();
    addContentLayer(content);
    _contentPanel = childOf(content, "ContentPanel");
    Model::HunterModel::getInstance()->GetHunter(weakly(this, &MypageScene::_showHunter));

    buttonInitialize();
    // Still on most frames, but for a banner's turn and the duel's sign now and then, and made of many small pieces.
    for (const char* part : {"TopPanel", "BottomPanel"})
        if (engine::Node* still = _part(part))
            still->setCachesDrawing(true);
    _initBanners();
    _initBadges();
    _initTicker();
    _initRanking();
    disableNonImplementedFunctions();
    Model::HunterModel::getInstance()->ForceFetch();
}

void MypageScene::_showHunter(const HunterDto& hunter)
{
    // No parent holds the avatar while the stage is loading, so the Ref captured by the callback
    // keeps it alive. If the stage comes as null, the Ref goes with the callback and the home has
    // neither stage nor avatar.
    const engine::Ref<MypageAvatar> avatar = MypageAvatar::create(hunter, true);
    addBGLayer(View::MypageBGViewManager::create(hunter, [avatar](View::MypageBGView* stage) {
        if (stage)
            stage->replaceAvatar(avatar, 1);
    }));
    // Area 1 leaves the button off, and area 2 is the first that turns it on.
    if (auto* multi = _part<View::ButtonView>("BottomPanel/MultiButton"))
        multi->setEnable(hunter.achieved_area_id > 1);
}

void MypageScene::buttonInitialize()
{
    const auto openFriends = [this] {
        // Read at the press, not when the button is set up, as the count arrives later from the
        // friends model.
        const auto* badge = _part<View::BadgeView>("TopPanel/FriendButton/badge");
        goTo(Routes::friendList(
            badge && badge->getCount() > 0 ? Routes::FriendTab::Received : Routes::FriendTab::Friends, goHome));
    };
    const std::pair<const char*, Callback> actions[] = {
        {"TopPanel/NewButton", [this] { showInformationLayer({}); }},
        {"TopPanel/PresentButton", [] { goTo(Routes::presentBox(goHome)); }},
        {"TopPanel/RankingButton", [this] { showRanking(); }},
        {"TopPanel/MessageButton", [] { goTo(Routes::messages(goHome)); }},
        {"TopPanel/FriendButton", openFriends},
        {"BottomPanel/MissionButton", [this] { showMissionList(); }},
        {"BottomPanel/MultiButton", goToPartyRooms},
        {"BottomPanel/QuestButton", [] { goTo(Routes::questMap(QuestMapViewType::AreaMap)); }},
        {"BottomPanel/BattleButton", [] { goTo(Routes::pvpEntrance()); }},
    };
    for (const auto& [path, action] : actions)
        if (auto* button = _part<View::ButtonView>(path)) {
            button->setVisible(true);
            button->pressAction = weakly(this, action);
        }
    // Until the summary says that duels are open.
    if (auto* battle = _part<View::ButtonView>("BottomPanel/BattleButton"))
        battle->setEnable(false);
}

void MypageScene::showMissionList()
{
    goTo(Routes::missionList(goHome));
}

void MypageScene::_initBanners()
{
    auto* strip = _part<View::BannerView>("TopPanel/Banner");
    if (!strip)
        return;
    _banners = std::make_shared<Model::BannersModel>(Model::BannerCategory::Home);
    strip->onTap = weakly(this, &MypageScene::bannerAction);
    strip->updateView(_banners->getItems());
    // Connected before requestUpdate, so that an answer given at once still reaches the strip,
    // which until then shows the items already in the model.
    _connections.emplace_back(_banners->onUpdate.connect([strip](const auto& banners) { strip->updateView(banners); }));
    _banners->requestUpdate();
}

void MypageScene::bannerAction(const Model::BannerData& banner)
{
    if (banner.type == NewsBanner)
        showInformationLayer(banner.relation_id);
    else if (banner.type == GachaBanner)
        goTo(Routes::gachaTop(0));
}

void MypageScene::_setBadge(const std::string& path, int count)
{
    if (auto* badge = _part<View::BadgeView>(path))
        badge->setCount(count);
}

void MypageScene::_initBadges()
{
    using namespace Model;
    // Presents and missions are counted from what the models hold now; messages and friends are
    // counted once their lists have come.
    _setBadge("TopPanel/PresentButton/badge", HunterStocksModel::getInstance()->GetEnableStockItemCount());
    _setBadge("BottomPanel/MissionButton/badge_0",
              HunterMissionsModel::getInstance()->CountMissionsReceivable() +
                  HunterDailyMissionsModel::getInstance()->CountMissionsReceivable());
    HunterNewArrivalsModel::getInstance()->GetHunterNewArrivals(weakly(this, [this] {
        // Counts rows, not messages: private rows with counts 3, 0 and 5 make a badge of 2.
        _setBadge("TopPanel/MessageButton/badge", HunterNewArrivalsModel::getInstance()->countRows([](const auto& row) {
            return row.type == HunterNewArrivalTypes::PrivateMessage && row.count != 0;
        }));
    }));
    HunterFriendsModel::getInstance()->GetHunterFriends(weakly(this, [this] {
        _setBadge("TopPanel/FriendButton/badge",
                  HunterFriendsModel::getInstance()->GetCountOfReceivedPending(context().hunterId));
    }));
    if (auto* multi = _part<View::BadgeView>("BottomPanel/MultiButton/badge"))
        multi->setType(View::BadgeViewType::Exclamation);
}

void MypageScene::sendHunterHomeRequest(std::function<void(bool)> done)
{
    sendRequest(
        [this, done](const RequestEnd& end) {
            _viewModel->updateMypageInfomation(weakly(this, [this, done, end](bool ok, const ErrorCodeDto& error) {
                if (!end(ok, error))
                    return;
                // These read the view model that was just updated, so they come after end has
                // accepted the answer; done(true) follows when all four have returned, while
                // popups may still be open.
                creatHomeInfoMaps();
                updatePvPInfo();
                updateMultiInfo();
                showNextMessage();
                Maybe::call(done, true);
            }));
        },
        [done] { Maybe::call(done, false); });
}

void MypageScene::updatePvPInfo()
{
    auto* battle = _part<View::ButtonView>("BottomPanel/BattleButton");
    // The button was disabled in buttonInitialize and is turned on below; any other state leaves
    // it as it is.
    if (!battle || _viewModel->getPvPInfo().pvp_state != Model::Dto::PvPInfoDto::Enabled)
        return;
    Maybe::setVisible(childOf(battle, "BattleButtonIcon/OpenIcon"), true);
    startPvPIconAnimation();
    battle->setEnable(true);
    _setBadge("BottomPanel/BattleButton/badge", _viewModel->getPvPInfo().joinable_room);
}

void MypageScene::updateMultiInfo()
{
    _setBadge("BottomPanel/MultiButton/badge", _viewModel->getMultiCount());
}

void MypageScene::startPvPIconAnimation()
{
    // The icon is looked up on each run, so a missing one does no harm, and its actions are
    // stopped before the clip starts, so that runs do not pile up.
    schedule("MypagePvPIconAnimtion", 5, [this](float) {
        if (engine::Node* icon = _part("BottomPanel/BattleButton/BattleButtonIcon/OpenIcon")) {
            icon->stopAllActions();
            playClip(icon, "Mypage/PvP/MypagePvPOpenIcon.csb", "pikupiku");
        }
    });
}

void MypageScene::checkCountAvailableMultiRoom(std::function<void(int)> done)
{
    beginShortLoadingWithoutUILock();
    Model::API::QuestGetVezuCountRequest(Model::context().hunterId)
        .send(weakly(this, [this, done](bool ok, int rooms, const ErrorCodeDto&) {
            // A failure reports 0 rooms, so done cannot tell it from an empty list; the loading
            // state is ended before done runs.
            endShortLoadingWithoutUILock();
            Maybe::call(done, ok ? rooms : 0);
        }));
}

void MypageScene::setNaviChara(NaviCharaView* navigator, int mood)
{
    _navigator = navigator;
    _navigatorMood = mood;
}

/// Moods 0 to 3 are shown small, and 4 to 7 the same at full size.
void MypageScene::playNaviCharaAnimation()
{
    static constexpr const char* motions[] = {"normal", "anger", "joy", "sad"};
    // This check also keeps the index into motions in range, as a negative mood would give a
    // negative remainder.
    if (!_navigator || _navigatorMood < 0 || _navigatorMood > 7)
        return;
    // Only moods 0 and 4 start a change of size; the others play at the present one. Mood 6 gives
    // 6 % 4 = 2, the joy motion.
    if (_navigatorMood == 0 && _navigator->getScale() == 1)
        _navigator->runAction(engine::act::scaleTo(0.5f, 0.4f));
    if (_navigatorMood == 4 && _navigator->getScale() != 1)
        _navigator->runAction(engine::act::scaleTo(0.5f, 1));
    _navigator->playMotion(motions[_navigatorMood % 4], 1, 0);
}

void MypageScene::setNaviCharaFrameCallback()
{
    if (_navigator)
        _navigator->addCallback("attack", [](const std::string&) {});
}

} // namespace QVN
