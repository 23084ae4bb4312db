/*
 * Runs the material list, the sale's confirmation and the detail screen, and leads from one to the
 * other. The list scene loads its stacks before it creates a layer, then connects the layer's
 * callbacks to its view model. Questions and the sale dialog are pushed over the list, while the
 * detail and the quest screen replace what was there and carry along the callback that leads back.
 * OneTouchKey lets one such step start at a time: first claims it, and closing a dialog gives it
 * back.
 */
#include "game/features/equipment/material/MaterialScenes.h"

#include "game/base/sound/SoundController.h"
#include "game/features/equipment/material/MaterialListViewModel.h"
#include "game/features/quest/events/MaterialQuestScene.h"
#include "game/ui/backgrounds/Backgrounds.h"
#include "game/ui/scenes/DialogScenes.h"
#include "game/ui/status/MaterialDetailView.h"
#include "platform/engine/scene/Director.h"

namespace QVN {

using ViewModel::MaterialListViewModel;

// The list

MaterialListScene::MaterialListScene() : _viewModel(std::make_shared<MaterialListViewModel>()) {}

bool MaterialListScene::init(bool, const Back& back)
{
    if (!BaseMenuScene::init(nullptr))
        return false;
    setTitle("素材一覧", callbackWrapper(back), true, SideBlockType::Icon);
    addBGLayer(View::BGCommon1::create());

    _viewModel->onItemPressed = weakly(this, [this, back](unsigned materialId) {
        // The key is not given back here, because this screen is about to be replaced and the new
        // list starts afresh.
        if (!first(OneTouchKey))
            return;
        // On the way back the list is built anew with the same `back`, so it still leads to where
        // the first one did. A null detail has no sub-director left to work on, so the list then
        // replaces the whole scene.
        createSubSceneAndReplace<MaterialDetailScene>(materialId, [back](MaterialDetailScene* detail) {
            if (detail)
                detail->createSubSceneAndReplace<MaterialListScene>(true, back);
            else
                engine::director().replaceScene(MaterialListScene::createScene(true, back));
        });
    });

    startShortLoading();
    // The layer is created only when the items are there, so no empty grid is shown. This runs for
    // the first load only; later reloads bring their own callback and reach the same layer through
    // the view model.
    _viewModel->reloadItems(weakly(this, [this] {
        stopShortLoading();
        auto* layer = View::MaterialListLayer::create();
        if (!layer)
            return;
        layer->changeSellCallback = weakly(this, [this] { _viewModel->changeModeSell(); });
        layer->changeListCallback = weakly(this, &MaterialListScene::_onChangeList);
        layer->resetSellCallback = weakly(this, &MaterialListScene::_onResetSelection);
        layer->sellCallback = weakly(this, &MaterialListScene::_onSell);
        // Fills the layer at once, which is why the items must already be loaded.
        _viewModel->setTargetView(layer);
        addContentLayer(layer);
    }));
    return true;
}

void MaterialListScene::_confirm(const std::string& title, const std::string& message, Callback onOk)
{
    if (!first(OneTouchKey))
        return;
    SubDirector* director = getSubDirector();
    director->pushSubScene(SimpleDialogScene::createSubScene(
        director, SimpleDialogLayer::TypeOkCancel, title, message,
        weakly(this, [this, director, onOk](SimpleDialogScene*, DialogButtonType button) {
            // Either answer frees the key and closes the question before onOk runs, so the action
            // finds the list on top and could open a dialog of its own.
            resetFirst(OneTouchKey);
            director->popSubScene();
            if (button == DialogButtonType::ButtonOk)
                Maybe::call(onOk);
        })));
}

void MaterialListScene::_onChangeList()
{
    // With nothing picked there is nothing to lose, so the mode changes without a question.
    if (!_viewModel->anyItemSelected())
        return _viewModel->changeModeList();
    _confirm("確認", "一覧に切り替えると選択中の素材はリセットされます。\nよろしいですか？",
             weakly(this, [this] { _viewModel->changeModeList(); }));
}

void MaterialListScene::_onResetSelection()
{
    _confirm("選択全解除", "選択を全解除します。\nよろしいですか？", weakly(this, [this] {
                 _viewModel->resetSelect();
                 // Clearing the picks does not redraw the cells, so the badges, price and count
                 // need this refresh.
                 _viewModel->updateTargetView();
             }));
}

void MaterialListScene::_onSell()
{
    if (!first(OneTouchKey))
        return;
    SubDirector* director = getSubDirector();
    const auto close = [this, director] {
        resetFirst(OneTouchKey);
        director->popSubScene();
    };
    // The price and the caution are worked out from the picks at this moment and handed over as
    // plain values.
    director->pushSubScene(MaterialSellDialogScene::createSubScene(director, _viewModel->getPrice(),
                                                                   _viewModel->includesRareItem(),
                                                                   weakly(this,
                                                                          [this, close] {
                                                                              // The dialog goes first and the key is freed, so the
                                                                              // request and its loading display run over the list
                                                                              // itself.
                                                                              close();
                                                                              sellRequest([](bool) {});
                                                                          }),
                                                                   weakly(this, close)));
}

void MaterialListScene::sellRequest(const std::function<void(bool)>& done)
{
    // A failure that is given up still reloads, so that the list shows what the server holds.
    const auto reload = [this, done](bool sold) {
        beginShortLoading();
        // `done` is told the result only after the list has been rebuilt, when the sold picks are
        // already gone.
        _viewModel->reloadItems(weakly(this, [this, done, sold] {
            endShortLoading();
            Maybe::call(done, sold);
        }));
    };
    // Both ways out end in a reload: an answer that `end` accepts reports true, and the last
    // function reports false. If `end` turns an answer down, this callback does nothing more and
    // leaves the next step to sendRequest.
    sendRequest(
        [this, reload](const RequestEnd& end) {
            _viewModel->sellRequest(weakly(this, [end, reload](bool ok, const Model::Dto::ErrorCodeDto& error) {
                if (end(ok, error))
                    reload(true);
            }));
        },
        weakly(this, [reload] { reload(false); }));
}

// The sale's confirmation

bool MaterialSellDialogScene::init(int price, bool includesRare, const Action& ok, const Action& cancel)
{
    if (!BaseScene::init())
        return false;
    addBlackOut(getMainLayer());
    auto* layer = View::MaterialSellDialogLayer::create();
    if (!layer)
        return false;
    layer->updateView({std::to_string(price), includesRare});
    // The dialog plays its sound and reports the press but does not close itself; whoever opened
    // it must pop it in both actions, as the list does.
    layer->okCallback = weakly(this, [this, ok] {
        SoundController::ButtonSE();
        Maybe::call(ok, this);
    });
    layer->cancelCallback = weakly(this, [this, cancel] {
        SoundController::ButtonNegativeSE();
        Maybe::call(cancel, this);
    });
    getMainLayer()->addChild(layer, 0);
    return true;
}

// The detail

bool MaterialDetailScene::init(unsigned materialId, const Back& back)
{
    if (!BaseMenuScene::init(nullptr))
        return false;
    setTitle("素材詳細", callbackWrapper(back), true);
    addBGLayer(View::Common::BgCommonBasicLayer::createFromWidgetReader());

    _viewModel = std::make_shared<ViewModel::MaterialDetailViewModel>(materialId);
    auto* view = View::MaterialDetailView::create();
    if (!view)
        return false;
    _viewModel->setTargetView(view);
    view->obtainingPressCallback = weakly(this, [this, materialId, back] {
        if (!first(OneTouchKey))
            return;
        // Works like the list's way back: a live quest screen puts the detail in its own place,
        // and a null one means that the detail replaces the whole scene. The id and `back` are
        // both carried along, so the rebuilt detail shows the same material and keeps its way out.
        createSubSceneAndReplace<MaterialQuestScene>(materialId, [materialId, back](MaterialQuestScene* quests) {
            if (quests)
                quests->createSubSceneAndReplace<MaterialDetailScene>(materialId, back);
            else
                engine::director().replaceScene(MaterialDetailScene::createScene(materialId, back));
        });
    });
    addContentLayer(view);
    return true;
}

} // namespace QVN
