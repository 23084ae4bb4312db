/*
 * Shows the applications to the player's guild and sends the answer to each. init builds the
 * screen and its list, onEnter requests the applications, and an accepted reply goes through
 * createVezuLogList, which fills the existing list. A tapped row opens a dialog, whose answer goes
 * to appliesUpdateRequest and from there back to a new request. Rows are found by their index in
 * the view model's results, so list and results have to change together.
 */
#include "game/features/guild/JoinRequestListScene.h"

#include "game/base/sound/SoundController.h"
#include "game/features/guild/GuildChange.h"
#include "game/features/guild/GuildMemberDialogs.h"
#include "game/features/guild/GuildMemberListView.h"
#include "game/features/guild/GuildViewModel.h"
#include "game/features/menu/status/OtherStatusScene.h"
#include "game/ui/backgrounds/Backgrounds.h"

namespace QVN {

using Model::Dto::ErrorCodeDto;
using Model::Dto::GuildMemberApplyDto;

// make_shared needs the complete GuildViewModel, which the header only declares, so the
// constructor has to stand here.
JoinRequestListScene::JoinRequestListScene() : _viewModel(std::make_shared<ViewModel::GuildViewModel>()) {}
JoinRequestListScene::~JoinRequestListScene() = default;

bool JoinRequestListScene::init(std::function<void()> back)
{
    if (!BaseMenuScene::init(nullptr))
        return false;
    setTitle(
        "入団管理", [back](BaseMenuScene*) { Maybe::call(back); }, true, SideBlockType::Icon);
    engine::Node* content = createLayout();
    if (!content)
        return false;
    addContentLayer(content);
    // Must be set before createVezuLogList runs, which looks for the list's holder inside this
    // panel.
    _centerPanel = childOf(content, "ContentPanel/CenterPanel");
    addBGLayer(View::Common::BgCommonBasicLayer::createFromWidgetReader());
    createVezuLogList();
    return true;
}

void JoinRequestListScene::onEnter()
{
    MenuScreen::onEnter();
    // Requested on entering and not in init, so that entering the scene again also renews the
    // list.
    requestAppliesList();
}

void JoinRequestListScene::requestAppliesList()
{
    sendRequest([this](const RequestEnd& end) {
        _viewModel->AppliesAllGetRequest(_viewModel->GetMyGuildId(),
                                         weakly(this, [this, end](bool ok, const ErrorCodeDto& error) {
                                             // The list is refilled only if end accepts the reply;
                                             // otherwise the rows stay as they were.
                                             if (end(ok, error))
                                                 createVezuLogList();
                                         }));
    });
}

void JoinRequestListScene::createVezuLogList()
{
    // The list and its callbacks are made on the first call; later calls only hand it new data.
    if (!_list) {
        engine::Node* holder = childOf(_centerPanel, "NodeListView");
        _list = View::GuildMemberListView::create();
        if (!_list || !holder)
            return;
        _list->changeNoDataLabel("入団依頼はありません。");
        holder->addChild(_list);
        _list->setSelectCallback(weakly(this, [this](int index) {
            SoundController::ButtonSE();
            const auto& applications = _viewModel->GetAppliesAllGetResults();
            // The index is checked against the results as they are at the tap, which may differ
            // from those the row was drawn from.
            if (index >= 0 && size_t(index) < applications.size())
                showMemberRemoveConfrimDialog(applications[size_t(index)]);
        }));
        _list->avatarTapCallback = weakly(this, [this](unsigned index) {
            const auto& applications = _viewModel->GetAppliesAllGetResults();
            SubDirector* director = getManagingSubDirector();
            // An application without its hunter has nobody to show.
            if (index >= applications.size() || !applications[index].hunter || !director)
                return;
            SoundController::ButtonSE();
            director->pushSubScene(OtherStatusScene::createSubScene(director, *applications[index].hunter, true,
                                                                    weakly(director, &SubDirector::popSubScene),
                                                                    Routes::StatusCameFrom::List));
        });
    }
    _list->setViewData(_viewModel->GetAppliesAllGetResults());
}

void JoinRequestListScene::showMemberRemoveConfrimDialog(const GuildMemberApplyDto& application)
{
    // An application without its hunter shows an empty name but can still be answered, since the
    // answer goes by the application's id.
    auto* dialog = GuildJoinRequestConfrimLayer::create("入団承認", application.hunter ? application.hunter->name : "",
                                                        "さんの", "入団申請を承認しますか？");
    if (!dialog)
        return;
    addTopLayer(dialog);
    const Helper::ScopedWeakRef<engine::Node> shown(dialog);
    // Only the id is copied, because the application refers into results that a new reply may
    // replace while the dialog is open. The dialog itself is held weakly, as it may be gone before
    // it is removed here.
    dialog->setCloseCallback(
        weakly(this, [this, shown, applyId = application.id](GuildJoinRequestConfrimLayerCloseType type) {
            // Closing sends nothing. Of the other outcomes only Approve approves, and the rest
            // count as a refusal; the dialog is removed in each case.
            if (type != GuildJoinRequestConfrimLayerCloseType::Close)
                appliesUpdateRequest(type == GuildJoinRequestConfrimLayerCloseType::Approve, applyId);
            if (engine::Node* node = shown.get())
                removeTopLayer(node);
        }));
}

void JoinRequestListScene::appliesUpdateRequest(bool approve, unsigned applyId)
{
    // The answer's reply does not update the stored applications, so requestAppliesList is passed
    // along as the reading that follows the change.
    Guild::changeThenRead(
        this,
        [this, approve, applyId](const Guild::ChangeDone& done) {
            _viewModel->AppliesUpdateRequest(_viewModel->GetMyGuildId(), applyId, approve, done);
        },
        &JoinRequestListScene::requestAppliesList);
}

} // namespace QVN
