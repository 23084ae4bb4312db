/*
 * Drives the two screens through which a player enters the guild area. The entry screen looks up
 * its widgets once in init and then fills them from separate asynchronous answers of its view
 * model: the navigator's assets, the banner and the invitation count may arrive in any order, so
 * each handler copes with a missing widget. Founding a guild runs from a local balance check
 * through a confirmation to the request, and its success leads to the transit screen. That screen
 * reads the hunter's guild id and replaces the running scene with the own guild's top or with the
 * entry screen.
 */
#include "game/features/guild/GuildEntryScenes.h"

#include "game/base/sound/SoundController.h"
#include "game/features/guild/GuildCrystalViews.h"
#include "game/features/guild/GuildHelpers.h"
#include "game/features/guild/GuildSearchScenes.h"
#include "game/features/guild/GuildTopScenes.h"
#include "game/features/guild/GuildViewModel.h"
#include "game/features/tutorial/TutorialModalLayer.h"
#include "game/model/assets/AssetDownloadManager.h"
#include "game/model/tables/master/ItemsModel.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/model/tables/user/InventoryModels.h"
#include "game/model/tutorial/TutorialAchievementManager.h"
#include "game/records/ItemId.h"
#include "game/render/characters/EdgedSkeleton.h"
#include "game/ui/backgrounds/Backgrounds.h"
#include "game/ui/buttons/ButtonView.h"
#include "game/ui/icons/BadgeView.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Sprite.h"
#include "platform/engine/widgets/Text.h"

namespace QVN {

using Model::Dto::ErrorCodeDto;
using Model::Dto::GuildDto;
using ViewModel::GuildViewModel;

namespace {

constexpr float NavigatorScale = 1.2f;

void replaceRunningScene(engine::Scene* scene)
{
    // A scene that could not be created leaves the running one in place.
    if (scene)
        engine::director().replaceScene(scene);
}

/// Asks whether to pay the founding's price.
void confirmFounding(BaseMenuScene* screen, unsigned price, std::function<void()> onOk)
{
    auto* dialog = GuildCrystalUseConfrimLayer::create("ギルド設立実行", "を使って", "ギルドを設立しますか？",
                                                       Model::ItemBuyType::Zeny, price);
    if (!dialog)
        return;
    // The closure owns `onOk`, which is why it is moved in. Closing without confirming only takes
    // the dialog away.
    dialog->setCloseCallback([dialog, onOk = std::move(onOk)](bool confirmed) {
        dialog->removeFromParent();
        if (confirmed)
            onOk();
    });
    screen->addTopLayer(dialog);
}

} // namespace

GuildSearchTopScene::GuildSearchTopScene() : _viewModel(std::make_shared<GuildViewModel>()) {}
GuildSearchTopScene::~GuildSearchTopScene() = default;

bool GuildSearchTopScene::init()
{
    if (!BaseMenuScene::init(nullptr))
        return false;
    setTitle("ギルド", {}, true, SideBlockType::None);
    engine::Node* content = HoldsLayout<GuildSearchTopScene>::createLayout();
    // Without the layout there is nothing to show or to press, so init fails before any request is
    // sent.
    if (!content)
        return false;
    addContentLayer(content);
    _panel = childOf(content, "PanelBase");
    _comment = childOf<engine::Text>(_panel, "SpFrameComment/TxComment");
    _banner = childOf<engine::Sprite>(_panel, "SpFrameBanner/SpriteBanner");
    _badge = childOf<View::BadgeView>(_panel, "BtnSolicitation/badge");

    // Wires one button to a sub-screen. `open` gets the managing sub-director and a `back` that
    // pops the sub-screen again, and returns the screen to push. The director is asked for at the
    // press, not during init. A button that the layout lacks is skipped, and the others still
    // work.
    const auto opens = [this](const char* name, auto open) {
        if (auto* button = childOf<View::ButtonView>(_panel, name))
            button->pressAction = weakly(this, [this, open](View::ButtonView*) {
                SoundController::ButtonSE();
                SubDirector* director = getManagingSubDirector();
                const auto back = weakly(director, &SubDirector::popSubScene);
                _push(open(director, back));
            });
    };
    opens("BtnSearch", [](SubDirector* director, auto back) {
        return GuildSearchScene::createSubScene(director, [back](GuildSearchScene*) { back(); });
    });
    opens("BtnRecommend", [](SubDirector* director, auto back) {
        return GuildRecommendScene::createSubScene(director, [back](GuildRecommendScene*) { back(); });
    });
    opens("BtnSolicitation", [](SubDirector* director, auto back) {
        return JoinSolicitationListScene::createSubScene(director, [back](JoinSolicitationListScene*) { back(); });
    });
    // Founding opens a dialog on this screen instead of pushing a sub-screen, so this button is
    // wired apart from the three above.
    if (auto* create = childOf<View::ButtonView>(_panel, "BtnCreate"))
        create->pressAction = weakly(this, [this](View::ButtonView*) {
            SoundController::ButtonSE();
            showGuildCreateDialog();
        });

    addBGLayer(View::BGGuild::create());
    // The comment starts empty and the banner hidden. The navigator's first line and the
    // downloaded picture fill them later.
    Maybe::setString(_comment, "");
    if (_banner)
        _banner->setVisible(false);
    // A tap on the comment takes the same path as the first line after the download, so the
    // navigator moves on by one line per tap.
    Guild::onTapInside(_comment, weakly(this, &GuildSearchTopScene::_sayNextLine));

    // Both calls only start work, and init does not wait for either. A slow or failed download
    // therefore does not keep the screen from opening.
    assetDownload();
    bannerGetRequest();
    return true;
}

void GuildSearchTopScene::onEnter()
{
    MenuScreen::onEnter();
    // Asked here and not in init, so that the badge is brought up to date each time the screen is
    // entered.
    _updateInvitationCount();

    TutorialAchievementManager* steps = TutorialAchievementManager::getInstance();
    // The step is marked as achieved only in the tips' end callback. A player who leaves before
    // that point has not used up the tips.
    if (steps->isAchieved_untrusted(TutorialAchivementId::GuildSearchTips))
        return;
    auto* tips = View::TutorialModalLayer::create();
    if (!tips)
        return;
    tips->setModalViewGroup(View::TutorialModalViewGroup::Guild, false, true);
    tips->setEndCallback(weakly(this, [tips, steps] {
        tips->removeFromParent();
        steps->achieve(TutorialAchivementId::GuildSearchTips);
    }));
    addChild(tips);
}

void GuildSearchTopScene::_push(SubScene* subScene)
{
    // Takes null as well, so the button actions can hand over the result of a creation unchecked.
    if (subScene)
        getManagingSubDirector()->pushSubScene(subScene);
}

void GuildSearchTopScene::_updateInvitationCount()
{
    _viewModel->GuildInvitationsAllGetRequest(weakly(this, [this](bool ok, const ErrorCodeDto&) {
        // A failed count is not reported to the player; the badge keeps the number it had.
        if (ok && _badge)
            _badge->setCount(int(_viewModel->GetGuildInvitationsCount()));
    }));
}

void GuildSearchTopScene::_sayNextLine()
{
    GuildViewModel::ZevevData line;
    _viewModel->GetNextZevevData(line);
    Maybe::setString(_comment, line.text);
    // A voice id of 0 means that the line has no voice: its text is shown and no sound is played.
    if (line.voice_id != 0)
        SoundController::getInstance()->PlayVoice(SoundController::OtherVoice1, GuildViewModel::VoiceSheet,
                                                  int(line.voice_id));
}

void GuildSearchTopScene::assetDownload()
{
    // Loops until it succeeds: a failure empties the download queues and shows a message, and its
    // OK calls this method again. The first line and the figure wait for success, so the comment
    // stays empty until then.
    _viewModel->NaviCharaDownload(weakly(this, [this](const std::string&, bool ok) {
        if (ok) {
            _sayNextLine();
            return _showNavigator();
        }
        Model::Assets::AssetDownloadManager::getInstance()->ClearQueues();
        showMessageDialogOkOnly("エラー", "ダウンロード中にエラーが発生しました。\nリトライを行います。",
                                weakly(this, &GuildSearchTopScene::assetDownload));
    }));
}

void GuildSearchTopScene::_showNavigator()
{
    engine::Node* holder = childOf(_panel, "NodeAvatar");
    // The figure is made once. A second call finds `_navigator` set and leaves the running
    // animation alone.
    if (!holder || _navigator)
        return;
    const std::string file = GuildViewModel::NaviSkeleton;
    auto* figure = SkeletonNode2D::createWithFile(file + ".json", file + ".atlas", 1.0f);
    if (!figure)
        return;
    _navigator = figure;
    figure->setScale(NavigatorScale);
    figure->setAnimation(0, "wait", true);
    // A step of zero seconds poses the figure before its first scheduled update.
    figure->update(0);
    holder->addChild(figure);
    // This screen's schedule advances the figure by the elapsed seconds. The closure keeps a bare
    // pointer, so the figure must not be removed while the schedule runs.
    schedule(SpineSchedule, 0, [figure](float seconds) { figure->update(seconds); });
}

void GuildSearchTopScene::bannerGetRequest()
{
    sendRequest([this](const RequestEnd& end) {
        _viewModel->BannerGetRequest(weakly(this, [this, end](bool ok, const ErrorCodeDto& error) {
            // `end` closes the screen's request with the result and tells whether to go on. Only
            // then is the picture itself downloaded, since the banner's data has to be there
            // first.
            if (end(ok, error))
                bannerLoad();
        }));
    });
}

void GuildSearchTopScene::bannerLoad()
{
    _viewModel->BannerDownload(weakly(this, [this](const std::string& path) {
        if (!_banner)
            return;
        _banner->setImage(path);
        // Made visible only after the image is set, so an empty frame never shows.
        _banner->setVisible(true);
    }));
}

void GuildSearchTopScene::showGuildCreateDialog()
{
    const Model::Dto::ItemDto* creation = Model::ItemsModel::getInstance()->GetItem(Model::ItemId::GuildCreation);
    // Without the master row the requirement is unknown, and the press does nothing.
    if (!creation)
        return;
    const Model::Dto::HunterItemDto* zeny = Model::HunterItemsModel::getInstance()->GetHunterItem(Model::ItemId::Zeny);
    // A hunter with no Zeny row counts as holding 0.
    const double held = zeny ? double(zeny->quantity) : 0;
    // Holding exactly the required amount is enough: with a param of 10000, a hunter with 9999
    // gets the message and one with 10000 goes on to the confirmation.
    if (held < double(creation->param)) {
        showMessageDialogOkOnly("資金不足", "ギルド設立には" + Guild::numberText(creation->param) + "Zeny必要です。");
        return;
    }
    confirmFounding(this, creation->price, weakly(this, &GuildSearchTopScene::sendGuildCreateRequest));
}

void GuildSearchTopScene::sendGuildCreateRequest()
{
    sendRequest(
        [this](const RequestEnd& end) {
            _viewModel->requestGuildCreate(
                weakly(this, [this, end](bool ok, const GuildDto& guild, const ErrorCodeDto& error) {
                    // The new guild reaches the success dialog straight from the answer, so its
                    // name can be shown without another request.
                    if (end(ok, error))
                        guildCreateSuccess(guild);
                }));
        },
        // Given up on, it may still have been founded.
        [] { GuildTopScene::enterUnlessIn(0); });
}

void GuildTopScene::enterUnlessIn(unsigned shown)
{
    // With `shown` 0, a hunter whose id is still 0 stays where they are, and one whose id is now
    // 57 moves on. With `shown` 57 it is the reverse: 57 stays, and 0 or another id moves on.
    if (Model::HunterModel::getInstance()->GetHunter().guild_id != shown)
        replaceRunningScene(createScene());
}

void GuildSearchTopScene::guildCreateSuccess(const GuildDto& guild)
{
    // The scene changes only when the player presses OK, so the message stays readable over the
    // entry screen.
    showMessageDialogOkOnly("ギルド設立完了", "ギルドを設立しました\n\n" + guild.name,
                            [] { replaceRunningScene(GuildTopScene::createScene()); });
}

bool GuildTopScene::init()
{
    if (!BaseMenuScene::init(nullptr))
        return false;
    addBGLayer(View::BGGuild::create());
    showGuildTopLayer();
    return true;
}

void GuildTopScene::onEnter()
{
    MenuScreen::onEnter();
    showGuildTopLayer();
}

void GuildTopScene::showGuildTopLayer()
{
    // From the current rows: the founding's answer has only just raised the hunter's revision.
    Model::HunterModel::getInstance()->GetHunter(weakly(this, [](const Model::Dto::HunterDto& hunter) {
        // An id of 0 stands for no guild, so it leads to the entry screen.
        if (hunter.guild_id != 0)
            createMyGuildTopLayer(hunter.guild_id);
        else
            createGuildSearchLayer();
    }));
}

void GuildTopScene::createMyGuildTopLayer(unsigned guildId)
{
    replaceRunningScene(MyGuildTopScene::createScene(guildId));
}

void GuildTopScene::createGuildSearchLayer()
{
    replaceRunningScene(GuildSearchTopScene::createScene());
}

} // namespace QVN
