/*
 * Builds screens around one dialog each and passes the dialog's buttons on to callbacks that also
 * receive the screen. The screens do not close themselves; whoever gets the callback pops them, as
 * `openEquipSortFilterDialog` does through its director. Each `init` checks its dialogs before it
 * runs `BaseScene::init`, and uses the main layer only after both have succeeded. Callbacks are
 * bound weakly to the screen, so a dialog that outlives it calls nothing.
 */
#include "game/ui/scenes/DialogScenes.h"

#include "game/base/sound/SoundController.h"
#include "game/ui/backgrounds/Backgrounds.h"
#include "game/ui/dialogs/SortFilterDialogs.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/scene/Director.h"

namespace QVN {
namespace {

// Below the default order 0, so the veil lies behind the dialog although it is added after it.
constexpr int BlackOutZOrder = -10;

} // namespace

void addBlackOut(engine::Node* layer)
{
    if (auto* blackOut = View::BGBlackOut::create()) {
        blackOut->setContentSize(engine::director().getWinSize());
        layer->addChild(blackOut, BlackOutZOrder);
    }
}

bool DialogScene::init(View::DialogLayer::DialogType type, engine::Node* content,
                       std::function<void(DialogScene*)> onClose)
{
    auto* dialog = View::DialogLayer::create(type);
    if (!dialog || !BaseScene::init())
        return false;
    getMainLayer()->addChild(dialog);
    dialog->closeCallback = weakly(this, [this, onClose] { Maybe::call(onClose, this); });
    dialog->addContent(content);
    addBlackOut(getMainLayer());
    return true;
}

bool DialogScene::init(View::DialogLayer* dialog)
{
    if (!dialog || !BaseScene::init())
        return false;
    // Unseen for the frame in which it binds its children.
    dialog->setScale(0);
    dialog->runAction(engine::act::scaleTo(0, 1));
    getMainLayer()->addChild(dialog);
    addBlackOut(getMainLayer());
    return true;
}

// Passes on whatever `create` returns, since `initWithDialog` refuses a null dialog.
bool SimpleDialogScene::init(SimpleDialogLayer::DialogType type, const std::string& title, const std::string& body,
                             ButtonFunction onButton)
{
    return initWithDialog(SimpleDialogLayer::create(type, title, body), std::move(onButton));
}

bool SimpleDialogScene::initWithDialog(SimpleDialogLayer* dialog, ButtonFunction onButton)
{
    if (!dialog || !BaseScene::init())
        return false;
    // The dialog stays in place when a button is pressed; `onButton` gets the screen and decides
    // what follows.
    dialog->setCloseCallback(
        weakly(this, [this, onButton](DialogButtonType button) { Maybe::call(onButton, this, button); }));
    getMainLayer()->addChild(dialog);
    return true;
}

bool SortFilterDialogScene::init(const Model::SortFilterParam& param, DecideFunction onDecide, CloseFunction onClose)
{
    auto* sort = View::SortDialogLayer::create();
    auto* filter = View::FilterDialogLayer::create();
    if (!sort || !filter || !BaseScene::init())
        return false;
    // These references keep both pages alive, although just one is in the scene at a time; without
    // them a page taken out by `_switchPage` could be destroyed along with its choices.
    _sortPage = sort;
    _filterPage = filter;
    sort->updateView({int(param.sortType)});
    filter->updateView(param.filter);

    // Generic because the two pages are different types that share the same callback names.
    // Closing and cancelling are the same thing here: neither reports the choices made.
    const auto wire = [&](auto* page) {
        page->onOk = weakly(this, &SortFilterDialogScene::_decide, onDecide);
        page->onClose = page->onCancel = weakly(this, [this, onClose] {
            SoundController::ButtonNegativeSE();
            Maybe::call(onClose, this);
        });
        // Resets only the page whose button was pressed, and reports nothing until the player
        // decides.
        page->onReset = [](auto* pressed) {
            SoundController::ButtonNegativeSE();
            pressed->updateView({});
        };
    };
    wire(sort);
    wire(filter);
    sort->onFilter = weakly(this, &SortFilterDialogScene::_switchPage, sort, filter);
    filter->onSort = weakly(this, &SortFilterDialogScene::_switchPage, filter, sort);

    getMainLayer()->addChild(sort);
    addBlackOut(getMainLayer());
    return true;
}

// Reads both pages whichever is showing, so a filter chosen before switching back to the sort page
// is part of the result.
void SortFilterDialogScene::_decide(const DecideFunction& onDecide)
{
    SoundController::ButtonSE();
    Maybe::call(onDecide, this,
                Model::SortFilterParam{uint32_t(_sortPage->getSortType()), _filterPage->getFilterParam()});
}

void SortFilterDialogScene::_switchPage(engine::Node* from, engine::Node* to)
{
    SoundController::ButtonSE();
    from->removeFromParent();
    getMainLayer()->addChild(to);
}

// Does nothing without a director. Cancelling closes the dialog and leaves the shared setting as
// it was.
void openEquipSortFilterDialog(SubDirector* director, std::function<void(const Model::SortFilterParam&)> apply)
{
    if (!director)
        return;
    auto* context = Model::SortFilterContext::getInstance();
    const auto close = weakly(director, &SubDirector::popSubScene);
    director->pushSubScene(SortFilterDialogScene::createSubScene(
        director, context->getEquipSortFilterParam(),
        [context, apply = std::move(apply), close](SortFilterDialogScene*, const Model::SortFilterParam& param) {
            // Stored before `apply` runs, so a list that reads the shared setting while it redraws
            // finds the new one.
            context->setEquipSortFilterParam(param);
            Maybe::call(apply, param);
            close();
        },
        [close](SortFilterDialogScene*) { close(); }));
}

} // namespace QVN
