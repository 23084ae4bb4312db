/*
 * Runs the shop menu, the crystal and Zeny lists opened over it, and the age dialog. Each scene
 * gives its layer's buttons weak callbacks and lets a view model fill the layer. Server work goes
 * through sendRequest, whose body reports its outcome to the end function before anything more is
 * shown; the body may run again for a retry. The two lists do not close themselves but call the
 * close callback they were given, which pops them from the sub-director.
 */
#include "game/features/shop/ShopScenes.h"

#include "game/features/shop/ExtendDialogViewModel.h"
#include "game/features/shop/ShopViewModels.h"
#include "game/model/PushPayHelper.h"
#include "game/model/tables/master/AvatarPartsModel.h"
#include "game/ui/backgrounds/Backgrounds.h"
#include "game/ui/dialogs/ConfirmDialogs.h"
#include "game/ui/scenes/DialogScenes.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/widgets/Text.h"

namespace QVN {

using namespace ViewModel;
using Model::Dto::ErrorCodeDto;

namespace {

/// Opens `T` over the screens of that sub-director; closing it shows them again.
template <class T>
void pushOver(SubDirector* director)
{
    // A scene that has no sub-director opens nothing.
    if (!director)
        return;
    // The closing callback is bound to the director, not to the menu scene, because the director
    // is what it pops from.
    director->pushSubScene(
        T::createSubScene(director, false, weakly(director, [director](T*) { director->popSubScene(); })));
}

} // namespace

// One view model serves all extension dialogs of this scene; its type and view are set anew each
// time one opens.
ShopScene::ShopScene() : _extend(std::make_shared<ExtendDialogViewModel>()) {}

ShopScene::~ShopScene() = default;

bool ShopScene::init(ShopSceneInitialDialog dialog)
{
    if (!BaseMenuScene::init(nullptr))
        return false;
    setTitle("ショップ", {}, true, SideBlockType::None);
    auto* layer = View::ShopLayer::create();
    if (!layer)
        return false;
    addContentLayer(layer);
    layer->onPressButtonCrystal = weakly(this, [this](View::ShopLayer*) { showCrystalShop(); });
    layer->onPressButtonAvatar = weakly(this, [this](View::ShopLayer*) { _changeAvatar(); });
    layer->onPressButtonEquip = weakly(this, [this](View::ShopLayer*) { _showExtendDialog(true); });
    layer->onPressButtonMaterial = weakly(this, [this](View::ShopLayer*) { _showExtendDialog(false); });
    layer->onPressButtonZeny = weakly(this, [this](View::ShopLayer*) { showZenyShop(); });
    addBGLayer(View::BGShop::create());

    // The shop is not pushed from within init but 0.1 seconds later, with the loading shown in
    // between. The callback ends the loading before it opens the list, and any value other than
    // Crystal and None leads to the Zeny shop.
    if (dialog != ShopSceneInitialDialog::None) {
        beginShortLoading();
        // One key for both shops.
        scheduleOnce("ShopScene::ShopSceneInitialDialog::Crystal", 0.1f, weakly(this, [this, dialog] {
                         endShortLoading();
                         if (dialog == ShopSceneInitialDialog::Crystal)
                             showCrystalShop();
                         else
                             showZenyShop();
                     }));
    }
    return true;
}

bool ShopScene::HandleEvent(const std::shared_ptr<const System::Event>& event)
{
    // The base class sees the event first, but its answer is not used: the result is true in any
    // case.
    BaseMenuScene::HandleEvent(event);
    return true;
}

void ShopScene::showCrystalShop()
{
    pushOver<ShopCrystalScene>(getManagingSubDirector());
}

void ShopScene::showZenyShop()
{
    pushOver<ShopZenyScene>(getManagingSubDirector());
}

void ShopScene::_changeAvatar()
{
    // Replaces the running scene instead of pushing over it, so closing the avatar screen does not
    // uncover this shop as it does with the two lists.
    engine::director().replaceScene(Routes::avatarMaking(int(Model::UnlockPhase::Change)));
}

void ShopScene::_showExtendDialog(bool equip)
{
    auto* dialog = View::ExtendDialogView::create();
    if (!dialog)
        return;
    getMainLayer()->addChild(dialog, 0);
    // The type goes before the view. The other way round, the dialog would open with the question
    // and price of the type used last.
    _extend->setExtendType(equip ? View::ExtendType::Equip : View::ExtendType::Material);
    _extend->setTargetView(dialog);
    dialog->cancelCallback = [](View::ExtendDialogView* self) { self->removeFromParent(); };
    dialog->okCallback = weakly(this, [this, equip](View::ExtendDialogView* self) {
        beginShortLoading();
        // One of the two callbacks runs, and each ends the loading begun above. A new branch here
        // must do the same, or the loading stays on the screen.
        _extend->checkExtendable(weakly(this,
                                        [this, equip] {
                                            endShortLoading();
                                            equip ? EquipeFrameExpandRequest() : MaterialFrameExpandRequest();
                                        }),
                                 weakly(this, [this](NotExtendableReason reason) {
                                     endShortLoading();
                                     // Only the shortage offers a way on, to the crystal shop; the
                                     // other reasons just get a message.
                                     if (reason == NotExtendableReason::CrystalShortage)
                                         showGuideToCrystalShopDialogBecauseShortage(
                                             weakly(this, [this] { showCrystalShop(); }), {});
                                     else if (reason == NotExtendableReason::ReachedMaximum)
                                         showMessageDialogOkOnly("エラー", "これ以上拡張できません。");
                                     else
                                         showMessageDialogOkOnly("エラー", "不明なエラーが発生しました。");
                                 }));
        // Kept last, because removing the dialog may free it together with this closure and its
        // captures. The dialog does not wait for the check, whose answer may come later.
        self->removeFromParent();
    });
}

// Sends without testing price or maximum; the dialog's OK button reaches it only after
// checkExtendable has agreed.
void ShopScene::EquipeFrameExpandRequest()
{
    _sendExtend(true);
}

void ShopScene::MaterialFrameExpandRequest()
{
    _sendExtend(false);
}

void ShopScene::_sendExtend(bool equip)
{
    // Made once, outside the body of sendRequest, so that a retry calls the same function and
    // repeats the same request. Made inside, each try would build a new request and could pay
    // twice.
    const auto send = _extend->inventoryExtension(equip ? View::ExtendType::Equip : View::ExtendType::Material);
    sendRequest([this, equip, send](const RequestEnd& end) {
        // The view model passes the answer on even after it is gone itself, so the guard for this
        // scene has to be added here.
        send(weakly(this, [this, end, equip](bool ok, unsigned maximum, const ErrorCodeDto& error) {
            // The end function takes the outcome first, and its result decides whether to go on.
            // For equipment and a new maximum of 55 the message reads "装備の所持枠が55枠に拡張されました。".
            if (end(ok, error))
                showMessageDialogOkOnly("拡張完了", std::string(equip ? "装備" : "素材") + "の所持枠が" +
                                                        std::to_string(maximum) + "枠に拡張されました。");
        }));
    });
}

ShopCrystalScene::ShopCrystalScene() : _viewModel(std::make_shared<ShopCrystalViewModel>()) {}

ShopCrystalScene::~ShopCrystalScene() = default;

bool ShopCrystalScene::init(bool, const Close& close)
{
    if (!BaseScene::init())
        return false;
    auto* layer = View::ShopCrystalLayer::create();
    if (!layer)
        return false;
    // Kept as a member because two paths use it: the cancel button, and giving up on the age
    // request.
    _close = close;
    layer->onPressButtonCancel = weakly(this, [this](View::ShopCrystalLayer*) { Maybe::call(_close, this); });
    layer->setSelectCallback(weakly(this, [this](int index) { _purchase(index); }));
    getMainLayer()->addChild(layer, 0);
    _viewModel->setTargetView(layer);
    addBlackOut(getMainLayer());
    // Asked last, when the list is already in place, so that the age dialog is added after it.
    _askAge();
    return true;
}

void ShopCrystalScene::_askAge()
{
    // Without the state nothing may be bought, so a failure that is not retried closes the list.
    const auto giveUp = weakly(this, [this] { Maybe::call(_close, this); });
    sendRequest(
        [this](const RequestEnd& end) {
            _viewModel->requestAgeVertification(
                weakly(this,
                       [this, end](const Model::Dto::AgeConfirmAllGetRequestResponseDto& state) {
                           // The end function stands first in the condition so that it is called
                           // for a confirmed account too; with the order swapped, the request
                           // would not be ended for such a player.
                           if (!end(true, {}) || state.is_confirmed)
                               return;
                           // The order of the three limits matters: the dialog ties the first to
                           // group 1, the second to group 2 and the third to group 3.
                           const auto& limits = state.billing_max;
                           if (auto* dialog =
                                   AgeVerificationDialogScene::create(limits.group_1, limits.group_2, limits.group_3))
                               addChild(dialog, 0);
                       }),
                [end](const ErrorCodeDto& error) { end(false, error); });
        },
        giveUp);
}

void ShopCrystalScene::_purchase(int index)
{
    // The limit is the account's, which may have to be fetched first: a failed fetch may be retried.
    sendRequest([this, index](const RequestEnd& end) {
        _viewModel->paymentMaxCheck(
            unsigned(index),
            weakly(this,
                   [this, index, end](bool reached) {
                       // The request is ended whether or not the limit is reached, since reaching
                       // it is an answer and not a failure to be retried.
                       if (!end(true, {}))
                           return;
                       // The product is looked up only after the answer. An index without a
                       // product is stopped with the same message as a reached limit, so the
                       // dereference below has a value.
                       const auto product = _viewModel->getProductIdAtIndex(unsigned(index));
                       if (reached || !product)
                           return showMessageDialogOkOnly(
                               "課金上限", "購入可能な金額の上限に達したため、購入いただくことができません。");
                       // From here the payment belongs to the helper; this scene neither waits for
                       // it nor shows its result.
                       Helper::PushPayHelper::getInstance()->PurchaseRequest(*product);
                   }),
            [end](const ErrorCodeDto& error) { end(false, error); });
    });
}

ShopZenyScene::ShopZenyScene() : _viewModel(std::make_shared<ShopZenyViewModel>()) {}

ShopZenyScene::~ShopZenyScene() = default;

bool ShopZenyScene::init(bool, const Close& close)
{
    if (!BaseScene::init())
        return false;
    auto* layer = View::ShopZenyLayer::create();
    if (!layer)
        return false;
    // The close callback is captured by value, since the reference given to init need not last
    // until the button is pressed.
    layer->onPressButtonCancel = weakly(this, [this, close](View::ShopZenyLayer*) { Maybe::call(close, this); });
    layer->setSelectCallback(weakly(this, [this](int index) { _onSelect(index); }));
    getMainLayer()->addChild(layer, 0);
    _viewModel->setTargetView(layer);
    addBlackOut(getMainLayer());
    return true;
}

void ShopZenyScene::_onSelect(int index)
{
    // An index without an item is ignored without a message.
    const auto item = _viewModel->GetItemDtoAtIndex(unsigned(index));
    if (!item)
        return;
    // Equal amounts are enough: a price of 100 passes with 100 crystals and stops with 99. This
    // spares the player a question that could not be carried out.
    if (_viewModel->AmountCrystal() < item->price)
        return showMessageDialogOkOnly("クリスタル不足", "Zeny購入に必要なクリスタルが不足しています。");
    // Only the id goes into the confirmation callback, which runs later and so does not depend on
    // the item still being there. Nothing is sent before the player confirms.
    const unsigned id = item->id;
    showMessageDialog("Zeny購入",
                      "クリスタルを" + std::to_string(item->price) + "個消費して\n" + item->name + "を購入しますか？",
                      {}, weakly(this, [this, id] { zenyBuyRequest(id); }));
}

void ShopZenyScene::zenyBuyRequest(unsigned itemId)
{
    // As with the extensions, the sending function is fetched once and shared by all tries of this
    // purchase.
    const auto send = _viewModel->zenyPurchase(itemId);
    sendRequest([this, send](const RequestEnd& end) {
        send(weakly(this, [this, end](bool ok, const ErrorCodeDto& error) {
            if (end(ok, error))
                showMessageDialogOkOnly("完了", "Zeny購入が完了しました。");
        }));
    });
}

AgeVerificationDialogScene::AgeVerificationDialogScene()
    : _viewModel(std::make_shared<AgeVerificationDialogViewModel>())
{
}

AgeVerificationDialogScene::~AgeVerificationDialogScene() = default;

AgeVerificationDialogScene* AgeVerificationDialogScene::create(const unsigned& limit1, const unsigned& limit2,
                                                               const unsigned& limit3)
{
    return engine::makeWithInit<AgeVerificationDialogScene>(limit1, limit2, limit3, Callback(), Callback(), Callback());
}

std::string AgeVerificationDialogScene::limitText(unsigned limit)
{
    // A limit of 5000 gives "1ヶ月 5000円まで".
    return "1ヶ月 " + std::to_string(limit) + "円まで";
}

bool AgeVerificationDialogScene::init(unsigned limit1, unsigned limit2, unsigned limit3, const Callback&,
                                      const Callback&, const Callback&)
{
    if (!BaseScene::init())
        return false;
    auto* layer = View::AgeVerificationDialogLayer::create();
    if (!layer)
        return false;
    _viewModel->setTargetView(layer);
    getMainLayer()->addChild(layer, 0);
    // Builds the handler for one age group. It sends the group number and takes the layer away at
    // once, without waiting for an answer; the removal comes last because it may free the closure
    // that is running.
    const auto report = [this](int group) {
        return weakly(this, [this, group](View::AgeVerificationDialogLayer* self) {
            _viewModel->sendAgeConfirmed(group);
            self->removeFromParent();
        });
    };
    // The numbers passed here must stay in step with the limits: the button for 15 reports group 1
    // and shows the first limit, the one for 19 reports group 2 and shows the second.
    layer->onPressAge15 = report(1);
    layer->onPressAge19 = report(2);
    layer->onPressAge20 = report(3);
    Maybe::setString(Maybe::getChildByName<engine::Text>(layer, "max_billing_age15"), limitText(limit1));
    Maybe::setString(Maybe::getChildByName<engine::Text>(layer, "max_billing_age19"), limitText(limit2));
    // A third limit of 0 stands for no limit, not for a ban on buying, and is therefore written
    // out in words instead of going through limitText.
    if (limit3 == 0)
        Maybe::setString(Maybe::getChildByName<engine::Text>(layer, "max_billing_age20"), "制限なし");
    return true;
}

} // namespace QVN
