/*
 * Runs the equipment inventory screen and the dialog that confirms a sale. The rows are loaded
 * first and the list layer is built once they are in; from then on the view model owns mode, picks
 * and drawing, while the scene handles questions, navigation and loading marks. Dialogs are pushed
 * on the scene's own sub-director, whereas opening a piece replaces the scene in the director that
 * manages it. `OneTouchKey` is taken before a question or a change of screen, and every way out of
 * a question must release it.
 */
#include "game/features/equipment/list/EquipListScene.h"

#include "game/base/sound/SoundController.h"
#include "game/features/equipment/list/EquipDetailScene.h"
#include "game/features/equipment/list/EquipListViewModel.h"
#include "game/model/contexts/SortFilterContext.h"
#include "game/ui/backgrounds/Backgrounds.h"
#include "game/ui/scenes/DialogScenes.h"
#include "platform/engine/scene/Director.h"

namespace QVN {

// Created here rather than in `init`, since `init` uses it straight away and `getViewModel`
// dereferences it without a test.
EquipListScene::EquipListScene() : _viewModel(ViewModel::EquipListViewModel::create()) {}

bool EquipListScene::init(bool, const Back& back)
{
    if (!BaseMenuScene::init(nullptr))
        return false;
    addBGLayer(View::BGCommon1::create());
    _back = back;
    // The stored order and filter go in before the load, because `reloadItems` arranges the items
    // as soon as the rows are there.
    _viewModel->setSortFilterParam(Model::SortFilterContext::getInstance()->getEquipSortFilterParam());
    _viewModel->onItemPressed = weakly(this, &EquipListScene::_openDetail);

    beginShortLoading();
    // On this first load the view model has no layer yet, so its own redraw does nothing. The
    // first picture comes from `_showList`, when `setTargetView` attaches the layer.
    _viewModel->reloadItems(weakly(this, [this] {
        endShortLoading();
        _showList();
    }));
    return true;
}

void EquipListScene::_showList()
{
    auto* layer = View::EquipListLayer::create();
    if (!layer)
        return;
    setTitle("装備一覧", callbackWrapper(_back), true, SideBlockType::Sort2,
             [this](BaseMenuScene*) { _openSortFilter(); });
    // Entering sell mode asks nothing because there are no picks to lose. The way back goes
    // through `_changeModeList`, which may have to ask first.
    layer->onPressChangeSell = weakly(this, [this] { _viewModel->changeModeSell(); });
    layer->onPressChangeList = weakly(this, &EquipListScene::_changeModeList);
    layer->onPressResetButtonSell = weakly(this, &EquipListScene::_resetSelection);
    layer->onPressSellButton = weakly(this, &EquipListScene::_confirmSale);
    _viewModel->setTargetView(layer);
    addContentLayer(layer);
}

void EquipListScene::_openDetail(unsigned hunterEquipId)
{
    SubDirector* director = getManagingSubDirector();
    // The director is tested first, so a missing one does not use up the key. After a successful
    // press the key stays taken, as this scene is about to be replaced.
    if (!director || !first(OneTouchKey))
        return;
    // Holds copies of the director and the back action instead of `this`, because this list has
    // already been replaced when the detail's back runs.
    const EquipDetailScene::Back detailBack = [director, back = _back](EquipDetailScene*) {
        director->replaceSubScene(EquipListScene::createSubScene(director, true, back));
    };
    director->replaceSubScene(EquipDetailScene::createSubScene(director, hunterEquipId, detailBack));
}

// The caller must already hold `OneTouchKey`; it is released here when the dialog closes or cannot
// be made.
void EquipListScene::_ask(const std::string& title, const std::string& body, std::function<void()> onOk)
{
    SubDirector* dialogs = getSubDirector();
    auto* dialog = SimpleDialogScene::createSubScene(
        dialogs, SimpleDialogLayer::TypeOkCancel, title, body,
        weakly(this, [this, dialogs, onOk](SimpleDialogScene*, SimpleDialogLayer::DialogButtonType button) {
            // Every other button just closes the dialog. The action runs while the dialog is still
            // on the stack, before the key is released.
            if (button == SimpleDialogLayer::ButtonOk)
                onOk();
            resetFirst(OneTouchKey);
            dialogs->popSubScene();
        }));
    // Without a dialog no button will ever release the key, so it is released here; otherwise the
    // guarded buttons would stop responding.
    if (dialog)
        dialogs->pushSubScene(dialog);
    else
        resetFirst(OneTouchKey);
}

void EquipListScene::_changeModeList()
{
    if (!first(OneTouchKey))
        return;
    // With no picks there is nothing to warn about, so the mode changes at once. No dialog
    // follows, so the key is released by hand.
    if (!_viewModel->anyItemSelected()) {
        resetFirst(OneTouchKey);
        _viewModel->changeModeList();
        return;
    }
    _ask("確認", "一覧に切り替えると選択中の装備はリセットされます。\nよろしいですか？",
         [this] { _viewModel->changeModeList(); });
}

void EquipListScene::_resetSelection()
{
    if (!first(OneTouchKey))
        return;
    _ask("選択全解除", "選択を全解除します。\nよろしいですか？", [this] {
        // `resetSelect` does not redraw, so without the next call the old badges and price would
        // stay on screen.
        _viewModel->resetSelect();
        _viewModel->updateTargetView();
    });
}

void EquipListScene::_confirmSale()
{
    if (!first(OneTouchKey))
        return;
    SubDirector* dialogs = getSubDirector();
    // Shared by both buttons of the sale dialog, which does not remove itself from the stack.
    const auto close = [this, dialogs] {
        resetFirst(OneTouchKey);
        dialogs->popSubScene();
    };
    auto* dialog = EquipSellDialogScene::createSubScene(dialogs, _viewModel->getPrice(), _viewModel->includesRareItem(),
                                                        _viewModel->includesMysetEquip(),
                                                        weakly(this,
                                                               [this, close](EquipSellDialogScene*) {
                                                                   close();
                                                                   // Closing the dialog leaves the picks alone, so the
                                                                   // request still finds them. The empty lambda is
                                                                   // needed because `sellRequest` calls `done`
                                                                   // directly, and calling an empty `std::function`
                                                                   // throws.
                                                                   sellRequest([](bool) {});
                                                               }),
                                                        weakly(this, [close](EquipSellDialogScene*) { close(); }));
    if (dialog)
        dialogs->pushSubScene(dialog);
    else
        resetFirst(OneTouchKey);
}

void EquipListScene::sellRequest(const std::function<void(bool)>& done)
{
    // Either end reloads, so the grid shows what the server holds now.
    const auto reloadThen = [this, done](bool sold) {
        beginShortLoading();
        _viewModel->reloadItems(weakly(this, [this, done, sold] {
            endShortLoading();
            done(sold);
        }));
    };
    sendRequest(
        [this, reloadThen](const RequestEnd& end) {
            // Each run builds the sale from the current picks. They are not cleared by sending,
            // only by the reload, so a failed sale leaves them in place.
            _viewModel->sellRequest(weakly(this,
                                           [end, reloadThen](bool ok, const Model::Dto::ErrorCodeDto& error) {
                                               // Only a true result from `end` leads to the reload
                                               // here. The reload for a sale that was given up
                                               // comes from the second callback below.
                                               if (end(ok, error))
                                                   reloadThen(true);
                                           }),
                                    end);
        },
        weakly(this, [reloadThen] { reloadThen(false); }));
}

void EquipListScene::_openSortFilter()
{
    openEquipSortFilterDialog(getSubDirector(), weakly(this, [this](const Model::SortFilterParam& chosen) {
                                  // Picks are indices of the source items, so a new order does not
                                  // move them to other pieces. The redraw applies the new setting,
                                  // because `makeParam` arranges the items again.
                                  _viewModel->setSortFilterParam(chosen);
                                  _viewModel->updateTargetView();
                              }));
}

bool EquipSellDialogScene::init(int price, bool includesRare, bool includesMyset, const Action& ok,
                                const Action& cancel)
{
    auto* layer = View::EquipSellDialogLayer::create();
    // A missing layer ends `init` before the base scene is set up.
    if (!layer || !BaseScene::init())
        return false;
    addBlackOut(getMainLayer());
    layer->updateView({std::to_string(price), includesRare, includesMyset});
    // The button only plays its sound and passes this scene on; closing the dialog is left to the
    // action.
    layer->onPressOk = weakly(this, [this, ok] {
        SoundController::ButtonSE();
        Maybe::call(ok, this);
    });
    layer->onPressCancel = weakly(this, [this, cancel] {
        SoundController::ButtonNegativeSE();
        Maybe::call(cancel, this);
    });
    getMainLayer()->addChild(layer, 0);
    return true;
}

} // namespace QVN
