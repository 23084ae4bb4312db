/*
 * Runs the editor from opening to outcome. It takes a hunter record that is given, default or
 * fetched, builds the view from it and gets the edited record back when Enter is pressed. The
 * phase then picks the way out: a new hunter goes on to the name screen, a paid change is checked
 * against tickets and crystals, and a reward is just confirmed. Both kinds of change share one
 * update request, after which the avatar shows its joy and the shop opens.
 */
#include "game/features/title/avatar/AvatarMakingScene.h"

#include "game/base/Maybe.h"
#include "game/base/sound/SoundController.h"
#include "game/features/title/avatar/AvatarMakingView.h"
#include "game/features/title/avatar/NameInputScene.h"
#include "game/model/tables/master/ItemsModel.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/model/tables/user/InventoryModels.h"
#include "game/records/ItemId.h"
#include "game/ui/Routes.h"
#include "game/ui/binding/ViewHelpers.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/scene/Director.h"

namespace QVN {

using Model::HunterModel;
using Model::UnlockPhase;
using std::to_string;

namespace {

constexpr const char* ChangeTitle = "外見変更";
constexpr float JoySeconds = 1.5f;

Model::Dto::HunterDto defaultHunter()
{
    Model::Dto::HunterDto hunter;
    hunter.gender = Model::AvatarGender::Female;
    // Hair shape 2 is the female form whose male neighbour is 1, as the draft's gender switch
    // expects. The voice is left out, because the draft gives a new hunter the first one on offer.
    hunter.appearance = {
        .body = {.color = 1, .shape = 0}, .face = {.color = 1, .shape = 1}, .hair = {.color = 1, .shape = 2}};
    return hunter;
}

int64_t heldQuantity(Model::ItemId::ItemId item)
{
    const auto* row = Model::HunterItemsModel::getInstance()->GetHunterItem(item);
    // An item without a row counts as none held.
    return row ? row->quantity : 0;
}

} // namespace

bool AvatarMakingScene::init(UnlockPhase phase, const std::optional<HunterDto>& hunter)
{
    if (!BaseScene::init())
        return false;
    _phase = phase;
    // A record that is passed in wins over the default even for a new hunter, so a look that was
    // edited before can be opened again.
    if (hunter || phase == UnlockPhase::Creation) {
        initHelper(phase, hunter.value_or(defaultHunter()));
    } else {
        // Without the hunter there is nothing to edit: a failed fetch may be retried, and giving up leads to the
        // shop, where a change of look always ends.
        sendRequest(
            [this, phase](const RequestEnd& end) {
                HunterModel::getInstance()->ForceFetch();
                HunterModel::getInstance()->GetHunter(
                    weakly(this,
                           [this, phase, end](const HunterDto& own) {
                               if (end(true, {}))
                                   initHelper(phase, own);
                           }),
                    [end](const Model::Dto::ErrorCodeDto& error) { end(false, error); });
            },
            gotoShopScene);
    }
    // A hunter that is fetched may arrive after this returns, so `_view` can still be null while
    // the scene is already showing.
    return true;
}

void AvatarMakingScene::onEnter()
{
    BaseScene::onEnter();
    SoundController::getInstance()->PlayBGM(BGMList::Menu);
}

void AvatarMakingScene::initHelper(UnlockPhase phase, const HunterDto& hunter)
{
    // The editor is made once, from the first record that arrives.
    if (_view)
        return;
    _phase = phase;
    Node* layout = createLayout();
    _contentPanel = childOf(layout, "ContentPanel");
    _centerPanel = childOf(_contentPanel, "CenterPanel");
    _hunter = hunter;
    if (!_centerPanel)
        return;
    addChild(layout);
    createAvatarMakingView();
}

void AvatarMakingScene::createAvatarMakingView()
{
    _view = AvatarMakingView::create(_hunter, _phase);
    if (!_view)
        return;
    // Cancel acts just in a paid change, the one phase in which the view shows its button.
    _view->setOnEnterCallBack(weakly(this, &AvatarMakingScene::onEnterPressed), [phase = _phase] {
        if (phase == UnlockPhase::Change)
            gotoShopScene();
    });
    _centerPanel->addChild(_view, 1);
}

void AvatarMakingScene::onEnterPressed(bool changed, const HunterDto& edited)
{
    switch (_phase) {
    case UnlockPhase::Creation: return showConfirmDialogFromTutorial(edited);
    // Whether the look changed matters here alone, so that an unaltered one is not paid for. A
    // reward is sent after its confirmation either way.
    case UnlockPhase::Change: return changed ? showConfirmDialogFromShop(edited) : showConfirmDialogNotChanged();
    case UnlockPhase::Extra: return showConfirmDialogFromPrivilege(edited);
    }
}

/// A new hunter is confirmed on the name screen, which also makes it.
void AvatarMakingScene::showConfirmDialogFromTutorial(const HunterDto& edited)
{
    showAvatarCreateCompletedDialog(edited);
}

void AvatarMakingScene::showAvatarCreateCompletedDialog(const HunterDto& edited)
{
    _view->setHunterDto(edited);
    // The scene is about to be replaced, and a second press would replace it again.
    _view->changeEnterBtnEnable(false);
    gotoNameInputScene(edited);
}

void AvatarMakingScene::gotoNameInputScene(const HunterDto& edited)
{
    engine::director().replaceScene(NameInputScene::createScene(_phase, edited));
}

void AvatarMakingScene::showConfirmDialogFromShop(const HunterDto& edited)
{
    const auto* change = Model::ItemsModel::getInstance()->GetItem(Model::ItemId::AvatarChange);
    const int64_t price = change ? change->price : 0;
    const int64_t tickets = heldQuantity(Model::ItemId::AvatarChangeTicket);
    // Zero or less means that the crystals suffice: a price of 50 with 30 held gives 20, with 80
    // held -30. A single ticket makes the shortage irrelevant.
    const int64_t shortage = price - heldQuantity(Model::ItemId::Crystal);

    _view->changeEnterBtnEnable(false);
    // Enter is off while a dialog is open. Declining turns it on again through this callback,
    // accepting the change leaves it off for the request, and showCrystalShop turns it on itself.
    const Callback enableEnter = [this] { _view->changeEnterBtnEnable(true); };
    if (tickets <= 0 && shortage > 0) {
        showMessageDialog("クリスタル不足",
                          to_string(shortage) + "クリスタルが不足しています。\n今すぐクリスタルを購入しますか？",
                          enableEnter, [this] { showCrystalShop(); });
        return;
    }
    _view->playVoiceSelectPhrases(0);
    // A ticket goes before crystals: with 3 held, the text shows 3 becoming 2 and names no price.
    const std::string cost = tickets > 0 ? "アバター変更チケットを消費してアバターを変更します。\n" +
                                               to_string(tickets) + "枚 → " + to_string(tickets - 1) + "枚\n"
                                         : "クリスタルを " + to_string(price) + "個消費して外見を変更します。\n";
    showMessageDialog(ChangeTitle, cost + "よろしいですか？", enableEnter,
                      [this, edited] { sendAppearancesUpdateRequest(edited); });
}

void AvatarMakingScene::showCrystalShop()
{
    // The crystal shop opens on top and leads back to this editor, so Enter has to work again by
    // then.
    _view->changeEnterBtnEnable(true);
    SubDirector* director = getManagingSubDirector();
    director->pushSubScene(Routes::crystalShop(director, weakly(director, &SubDirector::popSubScene)));
}

void AvatarMakingScene::showConfirmDialogNotChanged()
{
    showMessageDialog("変更パーツなし",
                      "変更されたパーツはありませんでした。\n\nアバターを変更を中止します。\nよろしいですか？", {},
                      gotoShopScene);
}

void AvatarMakingScene::showConfirmDialogFromPrivilege(const HunterDto& edited)
{
    showMessageDialog("事前登録特典", "事前登録特典でのアバター変更を決定します。\nよろしいですか？", {},
                      [this, edited] { sendAppearancesUpdateRequest(edited); });
}

void AvatarMakingScene::sendAppearancesUpdateRequest(const HunterDto& edited)
{
    // A change given up leads to the shop, as any failure does, once what it did is settled.
    sendRequest(
        [this, edited](const RequestEnd& end) {
            // The flag before `this` is true for a reward and false for a paid change. The edited
            // record is captured by value, so that it is still there when the answer comes.
            _viewModel->requestHunterAppearances(
                [this, edited, end](bool ok, const Model::Dto::ErrorCodeDto& result) {
                    if (end(ok, result))
                        showAvatarChgangeCompletedDialog(edited);
                },
                HunterModel::getInstance()->GetHunterId(), edited.appearance, edited.gender,
                _phase != UnlockPhase::Change, this);
        },
        gotoShopScene);
}

void AvatarMakingScene::showAvatarChgangeCompletedDialog(const HunterDto& edited)
{
    namespace act = engine::act;
    _view->setHunterDto(edited);
    // The change has been made; the reward's dialog would otherwise offer it again during the pause.
    _view->changeEnterBtnEnable(false);
    _view->playAvatarJoy();
    const auto announce = [this] { showMessageDialogOkOnly(ChangeTitle, "外見を変更しました！", gotoShopScene); };
    // The pause gives the joy 1.5 seconds before the dialog covers it. It runs on the view, so no
    // dialog follows once the view is gone.
    _view->runAction(act::sequence({act::delay(JoySeconds), act::call(announce)}));
}

// Static, so that it can be handed over as a plain callback which does not depend on the scene
// still being there.
void AvatarMakingScene::gotoShopScene()
{
    engine::director().replaceScene(Routes::shop(Routes::ShopDialog::None));
}

} // namespace QVN
