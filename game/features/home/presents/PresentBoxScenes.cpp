/*
 * Runs the present box screen, the dialogs for receiving presents and the history screen. Each
 * init builds a view, hooks its buttons to callbacks and then hands it to a view model where there
 * is one. Taking out one present and taking out the whole page both lead to _receive, which sends
 * the ids, reports the result and then rebuilds the page. Dialogs and the history are pushed on
 * the sub-director, and the callbacks given to them by the present box do the popping. The present
 * box also keeps its back action, because the history screen needs it later.
 */
#include "game/features/home/presents/PresentBoxScenes.h"

#include "game/features/home/presents/PresentBoxViewModels.h"
#include "game/ui/backgrounds/Backgrounds.h"
#include "game/ui/buttons/ButtonView.h"
#include "game/ui/scenes/DialogScenes.h"
#include "platform/engine/scene/Director.h"

namespace QVN {

PresentBoxScene::PresentBoxScene() : _viewModel(std::make_shared<ViewModel::PresentBoxViewModel>()) {}
PresentBoxScene::~PresentBoxScene() = default;

// Returns false if either the base scene or the layer could not be made, before anything is wired
// up.
bool PresentBoxScene::init(const Back& back)
{
    auto* layer = View::PresentBoxLayer::create();
    if (!BaseMenuScene::init(nullptr) || !layer)
        return false;
    // Kept beyond init because _showHistory passes it to the history screen and sets the title
    // with it again.
    _back = back;
    addBGLayer(View::BGCommon2::create());
    setTitle("プレゼント", callbackWrapper(back), true);
    _historyButton.reset(layer->getSecondRightButton());

    layer->onTapPresent =
        weakly(this, [this](View::PresentBoxLayer*, unsigned stockId) { _sendReceivePresentBoxRequest(stockId); });
    // The dialog only reports the choice. On OK the request is started first and the dialog is
    // popped after it; on cancel it is just popped.
    layer->onPressReceiveAll = weakly(this, [this] {
        SubDirector* director = getManagingSubDirector();
        director->pushSubScene(PresentBoxReceiveAllDialogScene::createSubScene(
            director,
            weakly(this,
                   [this] {
                       _sendReceivePresentBoxAllRequest();
                       getManagingSubDirector()->popSubScene();
                   }),
            weakly(this, [this] { getManagingSubDirector()->popSubScene(); })));
    });
    layer->onPressPageLeft = weakly(this, [this] {
        // The page is unsigned and is 0 when the box is empty, so subtracting 1 without the test
        // would wrap to a huge number. Both 0 and 1 ask for page 1, and page 3 asks for 2.
        const unsigned page = _viewModel->getCurrentPage();
        _viewModel->updateTargetView(page <= 1 ? 1 : page - 1);
    });
    // No upper limit is needed here, since buildPresentBoxPage brings a page beyond the end back
    // to the last one.
    layer->onPressPageRight = weakly(this, [this] { _viewModel->updateTargetView(_viewModel->getCurrentPage() + 1); });
    layer->onPressHistory = weakly(this, &PresentBoxScene::_showHistory);

    addContentLayer(layer);
    // This already asks for page 1, so init makes no separate call for the first drawing. The
    // buttons are wired by then.
    _viewModel->setTargetView(layer);
    return true;
}

void PresentBoxScene::onExit()
{
    BaseMenuScene::onExit();
}

// The history screen gets two ways out: its back action runs this scene's own _back, leaving the
// box altogether, and its return action only pops the history.
void PresentBoxScene::_showHistory()
{
    SubDirector* director = getManagingSubDirector();
    director->pushSubScene(PresentBoxReceivedHistoryScene::createSubScene(
        director, weakly(this, [this] { Maybe::call(_back, this); }), weakly(this, [this] {
            // The history screen sets a title of its own, so the box's title and back action are
            // put in place again before the pop.
            setTitle("プレゼント", callbackWrapper(_back), false);
            getManagingSubDirector()->popSubScene();
        })));
}

void PresentBoxScene::_sendReceivePresentBoxRequest(unsigned stockId)
{
    // The braces make a list holding this one id, not a list of that length.
    _receive({stockId});
}

void PresentBoxScene::_sendReceivePresentBoxAllRequest()
{
    // "All" means the presents on the page last drawn, not the whole box; other pages need a
    // request of their own.
    _receive(_viewModel->getPageStockIds());
}

// The ids are copied into the request callback, so a page change while the request is running does
// not alter what was asked for.
void PresentBoxScene::_receive(std::vector<unsigned> stockIds)
{
    // A page that is not built yet has no ids: there is nothing to send, and nothing to wait for.
    if (stockIds.empty())
        return;
    sendRequest(
        [this, stockIds](const RequestEnd& end) {
            const auto answered = [this, end](bool ok, const Model::Dto::ErrorCodeDto& error,
                                              const std::vector<unsigned>& received,
                                              const std::vector<unsigned>& remaining) {
                // When end returns false the answer goes no further: no message is shown and the
                // page is left alone.
                if (!end(ok, error))
                    return;
                // The dialog for a single present looks its row up in the stocks table while it is
                // being built, so it is made before updateTargetView calls GetHunterStocks.
                _showReceiveMesssage(received, remaining);
                _viewModel->updateTargetView(1);
            };
            // The answer handler is wrapped in weakly, while end itself also serves as the handler
            // for system events.
            _viewModel->sendReceivePresentBoxRequest(stockIds, weakly(this, answered), end);
        },
        // Given up on, the presents may still have been taken out: the page shows the box as the table has it.
        weakly(this, [this] { _viewModel->updateTargetView(_viewModel->getCurrentPage()); }));
}

// Anything left behind takes precedence over success: with two received and one remaining, only
// the limit message appears and no count is given. If both lists are empty, nothing is shown.
void PresentBoxScene::_showReceiveMesssage(const std::vector<unsigned>& received,
                                           const std::vector<unsigned>& remaining)
{
    if (!remaining.empty())
        return showMessageDialogOkOnly("所持数上限エラー",
                                       received.empty() ? "所持数上限のため受け取りに失敗しました。"
                                                        : "所持数上限のため受け取れなかったアイテムが存在します。");
    // One present gets a dialog with its picture, whereas several get a plain message with the
    // number.
    if (received.size() == 1) {
        SubDirector* director = getManagingSubDirector();
        director->pushSubScene(PresentBoxReceiveResultDialogScene::createSubScene(
            director, received.front(), weakly(this, [this] { getManagingSubDirector()->popSubScene(); })));
    } else if (received.size() > 1) {
        showMessageDialogOkOnly("受け取り成功", std::to_string(received.size()) + "件のアイテムを受け取りました。");
    }
}

bool PresentBoxReceiveAllDialogScene::init(const Action& onOk, const Action& onCancel)
{
    auto* dialog = View::PresentBoxReceiveAllDialog::create();
    if (!BaseScene::init() || !dialog)
        return false;
    // Added before the dialog so that the dialog is drawn on top of it.
    addBlackOut(getMainLayer());
    dialog->onPressOk = weakly(this, [this, onOk] { Maybe::call(onOk, this); });
    dialog->onPressCancel = weakly(this, [this, onCancel] { Maybe::call(onCancel, this); });
    getMainLayer()->addChild(dialog);
    return true;
}

PresentBoxReceiveResultDialogScene::PresentBoxReceiveResultDialogScene()
    : _viewModel(std::make_shared<ViewModel::PresentBoxReceiveResultDialogViewModel>())
{
}
PresentBoxReceiveResultDialogScene::~PresentBoxReceiveResultDialogScene() = default;

bool PresentBoxReceiveResultDialogScene::init(unsigned stockId,
                                              const std::function<void(PresentBoxReceiveResultDialogScene*)>& close)
{
    auto* dialog = View::PresentBoxReceiveResultDialog::create();
    if (!BaseScene::init() || !dialog)
        return false;
    addBlackOut(getMainLayer());
    dialog->onPressOk = weakly(this, [this, close] { Maybe::call(close, this); });
    getMainLayer()->addChild(dialog);
    // The view model must know its dialog first; without one, updateTargetView does nothing.
    _viewModel->setTargetView(dialog);
    _viewModel->updateTargetView(stockId);
    return true;
}

PresentBoxReceivedHistoryScene::PresentBoxReceivedHistoryScene()
    : _viewModel(std::make_shared<ViewModel::PresentBoxReceivedHistoryViewModel>())
{
}
PresentBoxReceivedHistoryScene::~PresentBoxReceivedHistoryScene() = default;

// The back action belongs to the title and the return action to the view's receive button, so the
// two exits stay separate.
bool PresentBoxReceivedHistoryScene::init(const Action& back, const Action& onReturn)
{
    auto* view = View::PresentBoxReceivedHistoryView::create();
    if (!BaseMenuScene::init(nullptr) || !view)
        return false;
    addBGLayer(View::BGCommon2::create());
    setTitle("受け取り履歴", callbackWrapper(back), false);
    SetInfoBar(Model::InfoBarPageId::PresentHistory);
    view->onPressReceive = weakly(this, [this, onReturn] { Maybe::call(onReturn, this); });
    addContentLayer(view);
    _viewModel->setTargetView(view);
    _viewModel->updateTargetView();
    // The list has already been drawn from the cached history by now, so the player sees the
    // earlier entries while this runs; a successful answer draws it again.
    _viewModel->sendPresentBoxHistoryGetRequest();
    return true;
}

void PresentBoxReceivedHistoryScene::onExit()
{
    BaseMenuScene::onExit();
}

} // namespace QVN
