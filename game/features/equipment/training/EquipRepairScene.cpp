/*
 * Runs the screen of training slots: it reads the slots into a list view and turns each kind of
 * press into a screen change, a dialog or a request. A press on a vacant slot replaces this scene
 * with the piece picker. The shortcut and extension dialogs run a check first and send only when
 * it passes, while a finished slot is sent at once. These sends all go through _sendAndReload, so
 * the list is redrawn from a new reading and not patched by hand.
 */
#include "game/features/equipment/training/EquipRepairScene.h"

#include "game/features/equipment/training/RepairEquipSelectionScene.h"
#include "game/features/equipment/training/RepairViewModels.h"
#include "game/features/shop/ExtendDialogViewModel.h"
#include "game/ui/Routes.h"
#include "game/ui/backgrounds/Backgrounds.h"
#include "game/ui/dialogs/ConfirmDialogs.h"

namespace QVN {

using namespace ViewModel;
using Model::Dto::ErrorCodeDto;

EquipRepairScene::EquipRepairScene()
    : _list(std::make_shared<RepairListViewModel>()), _shortcut(std::make_shared<RepairShortcutDialogViewModel>()),
      _extend(std::make_shared<ExtendDialogViewModel>())
{
}

bool EquipRepairScene::init(bool, const Back& back)
{
    if (!BaseMenuScene::init(nullptr))
        return false;
    setTitle("鍛錬", callbackWrapper(back), true, SideBlockType::Icon);
    addBGLayer(View::Common::BgCommonBasicLayer::createFromWidgetReader());

    auto* view = View::RepairListView::create();
    if (!view)
        return false;
    _list->setTargetView(view);
    // The view joins the scene only when show runs, after the request, so this reference keeps it
    // alive until then.
    const engine::Ref<View::RepairListView> held = view;
    // A failed first reading offers its retry: an empty list would tell the player that there are no slots.
    const auto show = weakly(this, [this, held] { addContentLayer(held.get()); });
    sendRequest(
        [this, show](const RequestEnd& end) {
            // The result goes to end first, and the list is shown only if end returns true.
            // Otherwise the request helper decides what follows, and show can still run as its
            // second argument.
            _list->requestRepairs(weakly(this, [show, end](bool ok, const ErrorCodeDto& error) {
                if (end(ok, error))
                    show();
            }));
        },
        show);

    // The picker takes this scene's place, so its way back builds a new EquipRepairScene, whose
    // init reads the slots again. That is how a training just begun appears in the list. The same
    // back is carried through both screens, so leaving the new one leads where leaving this one
    // would have led.
    view->emptyPressCallback = weakly(this, [this, back](View::RepairListView*, unsigned slot) {
        createSubSceneAndReplace<RepairEquipSelectionScene>(true, slot, [back](RepairEquipSelectionScene* screen) {
            screen->createSubSceneAndReplace<EquipRepairScene>(false, back);
        });
    });
    view->repairPressCallback =
        weakly(this, [this](View::RepairListView*, unsigned slot, unsigned endAt) { _onPressRepair(slot, endAt); });
    view->completePressCallback = weakly(this, [this](View::RepairListView*, unsigned slot) { sendComplete(slot); });
    view->extensionPressCallback =
        weakly(this, [this](View::RepairListView*, unsigned slot) { _onPressExtension(slot); });
    return true;
}

// Shared by both dialogs for a lack of crystals. The director is looked up only when the player
// accepts, and it may be null by then. The shop is pushed on top and not put in this scene's
// place, so closing it pops back here.
void EquipRepairScene::_showCrystalShopGuide()
{
    showGuideToCrystalShopDialogBecauseShortage(
        weakly(this,
               [this] {
                   SubDirector* director = getManagingSubDirector();
                   if (director)
                       director->pushSubScene(
                           Routes::crystalShop(director, weakly(director, &SubDirector::popSubScene)));
               }),
        {});
}

// Opens the dialog for finishing a running slot early. The same endAt goes to the dialog, to the
// check and to the request, so all three work from one end time.
void EquipRepairScene::_onPressRepair(unsigned slot, unsigned endAt)
{
    auto* dialog = View::RepairShortcutDialogView::create();
    if (!dialog)
        return;
    getMainLayer()->addChild(dialog, 0);
    _shortcut->setTargetView(dialog, endAt);
    dialog->cancelPressCallback = [](View::RepairShortcutDialogView* self) { self->removeFromParent(); };
    dialog->okPressCallback = weakly(this, [this, slot, endAt](View::RepairShortcutDialogView* self) {
        // The indicator starts before the check and both of its outcomes stop it. An outcome added
        // here has to do the same, or the indicator stays up.
        startShortLoading();
        _shortcut->checkAbleToShortcut(endAt,
                                       weakly(this,
                                              [this, slot, endAt] {
                                                  stopShortLoading();
                                                  sendShortcut(slot, endAt);
                                              }),
                                       weakly(this, [this](NotAbleToShortcutReason reason) {
                                           stopShortLoading();
                                           if (reason == NotAbleToShortcutReason::Shortage)
                                               _showCrystalShopGuide();
                                           else if (reason == NotAbleToShortcutReason::NotTraining)
                                               showMessageDialogOkOnly("エラー", "鍛錬中の装備ではありません。");
                                           else
                                               showMessageDialogOkOnly("エラー", "不明なエラーが発生しました。");
                                       }));
        // The dialog closes as soon as the check has been started, without waiting for its answer.
        // The outcomes above therefore use the scene and never self, which may be gone by then.
        self->removeFromParent();
    });
}

// Follows the same course as _onPressRepair: dialog, check, then either the request or a message.
// The extension type is set before the view is attached, so the model already knows its kind when
// it receives the view.
void EquipRepairScene::_onPressExtension(unsigned slot)
{
    auto* dialog = View::ExtendDialogView::create();
    if (!dialog)
        return;
    getMainLayer()->addChild(dialog, 0);
    _extend->setExtendType(View::ExtendType::Training);
    _extend->setTargetView(dialog);
    dialog->cancelCallback = [](View::ExtendDialogView* self) { self->removeFromParent(); };
    dialog->okCallback = weakly(this, [this, slot](View::ExtendDialogView* self) {
        startShortLoading();
        _extend->checkExtendable(weakly(this,
                                        [this, slot] {
                                            stopShortLoading();
                                            sendExtend(slot);
                                        }),
                                 weakly(this, [this](NotExtendableReason reason) {
                                     stopShortLoading();
                                     if (reason == NotExtendableReason::CrystalShortage)
                                         _showCrystalShopGuide();
                                     else if (reason == NotExtendableReason::ReachedMaximum)
                                         showMessageDialogOkOnly("エラー", "これ以上拡張できません。");
                                     else
                                         showMessageDialogOkOnly("エラー", "不明なエラーが発生しました。");
                                 }));
        self->removeFromParent();
    });
}

// Wraps a change in a request followed by a new reading. The caller's send receives a completion
// callback, which passes the result to end and reloads if end returns true. For sendComplete(3),
// the list model sends slot 3, its answer reaches end, and reload then asks for the slots.
void EquipRepairScene::_sendAndReload(std::function<void(std::function<void(bool, const ErrorCodeDto&)>)> send)
{
    // The list is drawn from the server's slots again, under the indicator until they are there: after the answer,
    // and after a give-up too, since the lost request may well have changed them.
    const auto reload = weakly(this, [this] {
        // Both outcomes of this reading end the indicator; its error is dropped without a message
        // from here.
        beginShortLoading();
        _list->requestRepairs(weakly(this, [this](bool, const ErrorCodeDto&) { endShortLoading(); }));
    });
    sendRequest(
        [this, send, reload](const RequestEnd& end) {
            send(weakly(this, [end, reload](bool ok, const ErrorCodeDto& error) {
                if (end(ok, error))
                    reload();
            }));
        },
        reload);
}

void EquipRepairScene::sendComplete(unsigned slot)
{
    _sendAndReload([list = _list, slot](auto done) { list->sendComplete(slot, done); });
}

void EquipRepairScene::sendShortcut(unsigned slot, unsigned endAt)
{
    // requestRepairShortcut takes endAt before slot, the reverse of this method. Both are
    // unsigned, so swapping them would still compile.
    _sendAndReload(
        [shortcut = _shortcut, slot, endAt](auto done) { shortcut->requestRepairShortcut(done, endAt, slot); });
}

void EquipRepairScene::sendExtend(unsigned slot)
{
    // repairExtension runs once, while the lambda is being built. Only the function it returned is
    // called when the request starts.
    _sendAndReload([send = _extend->repairExtension(slot)](auto done) { send(done); });
}

} // namespace QVN
