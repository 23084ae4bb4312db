/*
 * Builds the status screen for the player's own hunter and fills it once the hunter arrives.
 * `init` loads the layout, looks up the widgets and wires the buttons, but puts in no hunter data
 * apart from the background stage. `onEnter` asks the hunter model for the hunter, and `_onHunter`
 * stores the answer in `_hunter`, from which the avatar, graph, equipment and comment updates then
 * read. The name frame comes last through a request of its own, and its end also ends the loading
 * indicator. Leaving for the equipment screen hands the avatar over, so `_avatar` may be empty
 * while the screen still stands.
 */
#include "game/features/menu/status/MyStatusScene.h"

#include "game/features/home/MypageBGView.h"
#include "game/features/menu/status/ProfileScene.h"
#include "game/features/menu/status/StatusViewModels.h"
#include "game/model/tables/master/EquipsModel.h"
#include "game/model/tables/master/RaritiesModel.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/rules/HunterFormulaHelper.h"
#include "game/ui/Routes.h"
#include "game/ui/buttons/ButtonView.h"
#include "game/ui/status/HunterParamGraphView.h"
#include "game/ui/status/HunterStatusParams.h"
#include "platform/engine/layout/Timeline.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/widgets/Text.h"

namespace QVN {

using Model::Dto::HunterDto;

namespace {

// Key for `first` and `resetFirst`, which let the equipment button act once until it is reset.
constexpr uint32_t EquipOnceKey = 0;
constexpr float AvatarY = 20;
constexpr const char* IdleMotion = "wait_mypage_weapon";

} // namespace

MyStatusScene::~MyStatusScene() = default;

// The returned function captures nothing and works on the screen it is given. It can therefore run
// after this status scene has been replaced and destroyed.
template <class Screen>
std::function<void(Screen*)> MyStatusScene::recreatingBack()
{
    return [](Screen* screen) { screen->template createSubSceneAndReplace<MyStatusScene>(); };
}

// Fails when the base fails or the layout has no container, because the timeline, the widgets and
// the avatar all hang from that node. The widgets looked up below may be null, and the update
// methods check for that or go through `Maybe`.
bool MyStatusScene::init()
{
    if (!BaseMenuScene::init())
        return false;
    _nameViewModel = ViewModel::StatusNameViewModel::create();
    _nameViewModel->guildDetailCallback =
        weakly(this, [this](const Model::Dto::GuildDto& guild) { gotoGuildScene(guild.id); });
    setTitle("ステータス", [](BaseMenuScene*) { engine::director().replaceScene(Routes::otherMenu()); });

    engine::Node* layout = createLayout();
    _container = childOf(layout, "ContentPanel/CenterPanel/container");
    if (!_container)
        return false;
    // Attached here but not started: `_onHunter` plays it once there is something to show. A
    // missing timeline costs only the animation.
    _timeline = engine::Timeline::create(Layout);
    if (_timeline)
        _container->runAction(_timeline.get());
    addContentLayer(layout);

    _uiContainer = childOf(_container, "uiContainer");
    if (auto* profile = childOf<View::ButtonView>(_uiContainer, "BtnProfileChange"))
        profile->pressAction = weakly(this, &MyStatusScene::gotoProfileScene);
    if (auto* equip = childOf<View::ButtonView>(_uiContainer, "BtnEquipChange"))
        equip->pressAction = weakly(this, &MyStatusScene::gotoEquipChangeScene);
    _graph = childOf<View::HunterParamGraphView>(_uiContainer, "graph");
    _equipLayout = childOf<View::HunterStatusViewEquip>(_uiContainer, "equipLayout");
    _messageText = childOf<engine::Text>(_uiContainer, "messageLayout/messageText");
    _nameViewModel->setTargetView(childOf(_uiContainer, "hunterLayout"));

    // The stage takes the hunter the model has at this moment, while the rest of the screen waits
    // for the callback asked for in `onEnter`.
    addBGLayer(View::MypageBGViewManager::create(Model::HunterModel::getInstance()->GetHunter(),
                                                 [](View::MypageBGView* stage) {
                                                     // Null when the stage could not be had.
                                                     if (!stage)
                                                         return;
                                                     stage->setEnableScroll(false);
                                                     stage->setScrollPosition(0.5f);
                                                 }));
    return true;
}

// Runs on each entry, so the hunter is asked for again whenever the screen comes back. The loading
// indicator started here is stopped by the callback that `_onHunter` gives to `updateNameFrame`.
void MyStatusScene::onEnter()
{
    MenuScreen::onEnter();
    startShortLoading();
    Model::HunterModel::getInstance()->GetHunter(weakly(this, &MyStatusScene::_onHunter));
}

void MyStatusScene::_onHunter(const HunterDto& hunter)
{
    // Must come before the updates, which take no argument and read `_hunter`.
    _hunter = hunter;
    updateAvatar();
    updataGraphView();
    updateEquipView();
    Maybe::setString(_messageText, _hunter.introduction);
    // An animation still running is left alone, so a second answer does not throw it back to frame
    // 0.
    if (_timeline && !_timeline->isPlaying())
        _timeline->gotoFrameAndPlay(0, false);
    // The result flag is ignored on purpose of the indicator: it has to stop whether the name
    // frame was filled or given up.
    updateNameFrame(_hunter, weakly(this, [this](bool) { stopShortLoading(); }));
}

// Builds the avatar only while `_avatar` is empty, so later answers keep the figure that stands
// there. After `takeAvatarView` has emptied the member, the next call builds a new one.
void MyStatusScene::updateAvatar()
{
    if (_avatar)
        return;
    View::AvatarViewParam param;
    param.updateWeaponParam(_hunter.weapon_type);
    param.updateTextureParam(static_cast<unsigned>(_hunter.gender), _hunter.appearance, _hunter.hunter_equips);
    _avatar = View::AvatarView::create(param);
    if (!_avatar)
        return;
    _avatar->setScale(1.0f);
    _avatar->setPositionY(AvatarY);
    _avatar->play(IdleMotion, 0, 0);
    if (engine::Node* holder = childOf(_container, "NodeAvatar"))
        holder->addChild(_avatar.get());
}

void MyStatusScene::updataGraphView()
{
    // Both table getters want this variable, but its value is not used here.
    bool isNewest = false;
    const auto status = Model::HunterFormulaHelper::calcHunterStatus(
        _hunter.max_hp, _hunter.hunter_equips, Model::EquipsModel::getInstance()->GetEquips(isNewest),
        Model::RaritiesModel::getInstance()->GetRaritiesByIdType(isNewest));
    if (!_graph)
        return;
    // Without a status (a master row is missing) the graph keeps what it shows.
    if (status)
        _graph->updateView({status->hp, status->atk, status->guard, status->luck});
}

void MyStatusScene::updateEquipView()
{
    if (!_equipLayout)
        return;
    const auto gender = static_cast<View::HunterType>(_hunter.gender);
    _equipLayout->updateView(
        Helper::HunterStatusViewEquipHelper::createParam(gender, _hunter.max_hp, _hunter.hunter_equips),
        _hunter.weapon_type);
}

// Reports through `done`: true when `end` accepts the answer, false when the request is given up
// or could not be sent. If `end` does not accept an answer, nothing is reported at that point, as
// the request may still go on.
void MyStatusScene::updateNameFrame(const HunterDto& hunter, const std::function<void(bool)>& done)
{
    // A key of its own: the frame is read again whenever the hunter changes, also while a tap holds the screen's.
    constexpr uint32_t NameFrameKey = 1;
    // The view model is held by shared pointer and the hunter by copy, so both outlast this call
    // and do not depend on the scene. Only the success report is bound weakly to the scene.
    const bool sent = sendRequest(
        [names = _nameViewModel, hunter,
         done = weakly(this, [done] { Maybe::call(done, true); })](const RequestEnd& end) {
            names->updateHunter(hunter, [end, done](bool ok, const std::optional<Model::Dto::ErrorCodeDto>& error) {
                if (end(ok, error.value_or(Model::Dto::ErrorCodeDto())))
                    done();
            });
        },
        [done] { Maybe::call(done, false); }, NameFrameKey);
    if (!sent)
        Maybe::call(done, false);
}

// The order matters. Emptying `_avatar` moves its reference into the local one, and the retain
// with autorelease adds a reference that outlives the local, so detaching the node does not
// destroy it. The caller must give the figure a parent or hold a reference before the autorelease
// pool is drained.
View::AvatarView* MyStatusScene::takeAvatarView()
{
    if (!_avatar)
        return nullptr;
    engine::Ref<View::AvatarView> avatar = std::exchange(_avatar, {});
    avatar->retain();
    avatar->autorelease();
    avatar->removeFromParent(false);
    return avatar.get();
}

// A second tap is stopped by `first`, since the avatar can be handed over only once. On success
// the key stays used, because this scene is replaced.
void MyStatusScene::gotoEquipChangeScene()
{
    if (!first(EquipOnceKey))
        return;
    // Taken off its holder before the new screen is built, as a node can have only one parent. It
    // may be null if no avatar was ever made.
    View::AvatarView* avatar = takeAvatarView();
    engine::Scene* equip = Routes::hunterEquip(avatar, [] { engine::director().replaceScene(createScene()); });
    if (!equip) {
        // No equipment screen: the figure goes back where it stood.
        resetFirst(EquipOnceKey);
        engine::Node* holder = childOf(_container, "NodeAvatar");
        if (avatar && holder) {
            // The member takes its reference again first, so `updateAvatar` sees a figure and does
            // not build a second one. Without a holder `_avatar` stays empty, and a later update
            // builds afresh.
            _avatar = avatar;
            holder->addChild(avatar);
        }
        return;
    }
    engine::director().replaceScene(equip);
}

void MyStatusScene::gotoProfileScene()
{
    createSubSceneAndReplace<ProfileScene>(true, recreatingBack<ProfileScene>());
}

void MyStatusScene::gotoGuildScene(unsigned guildId)
{
    // When the route yields no scene, the player simply stays here.
    if (engine::Scene* guild = Routes::myGuildTop(guildId))
        engine::director().replaceScene(guild);
}

} // namespace QVN
