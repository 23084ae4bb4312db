/*
 * Fetches one page of quest partners and shows it as a list. When the scene is entered it asks its
 * view model for the rows; the view model stores the answer first, and the scene then hands the
 * stored rows to the list view, whose items fill themselves from one hunter each. A tap comes back
 * as an index into the view model's rows, so the list and those rows must stay in step. The
 * title's back action replaces the scene with the friend search.
 */
#include "game/features/friends/VezuLogListScene.h"

#include "game/base/TimeHelper.h"
#include "game/base/sound/SoundController.h"
#include "game/features/friends/FriendSearchScene.h"
#include "game/features/menu/status/OtherStatusScene.h"
#include "game/model/api/FriendRequests.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/model/tables/user/SocialModels.h"
#include "game/ui/backgrounds/Backgrounds.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/widgets/Text.h"

namespace QVN {

using Model::Dto::ErrorCodeDto;
using Model::Dto::HunterLiteDto;

namespace View {

bool VezuLogListItem::init()
{
    engine::Node* layout = createLayout();
    if (!Widget::init() || !layout)
        return false;
    _root = holdHunterRow(*this, layout);
    return _root != nullptr;
}

bool VezuLogListItem::init(const HunterLiteDto& hunter)
{
    // The plain init has to come first, because it sets the _root that setAvatarInfo fills.
    if (!init())
        return false;
    setAvatarInfo(hunter);
    return true;
}

// Writes the icons and quest texts whatever the hunter's data holds: an absent quest name or date
// becomes an empty string. An item filled again for another hunter therefore keeps nothing of the
// one before.
void VezuLogListItem::setAvatarInfo(const HunterLiteDto& hunter)
{
    fillHunterPlate(_root, _thumbnail, hunter);
    bool isNewest = false;
    Maybe::setVisible(childOf(_root, "icon_friend"),
                      Model::HunterFriendsModel::getInstance()->IsFriended(hunter.id, isNewest));
    // Without a guild of the player's own, nobody shares it, not even those who have none either.
    const uint32_t guildId = Model::HunterModel::getInstance()->GetHunter().guild_id;
    Maybe::setVisible(childOf(_root, "icon_guild"), guildId != 0 && guildId == hunter.guild_id);
    Maybe::setString(childOf<engine::Text>(_root, "QuestPanel/TxQuestName"), hunter.quest_name.value_or(""));
    Maybe::setString(childOf<engine::Text>(_root, "QuestPanel/TxQuestDate"),
                     hunter.quested_at ? Helper::TimeHelper::Strftime(*hunter.quested_at, Helper::TimeHelper::DateTime)
                                       : "");
}

} // namespace View

namespace ViewModel {

unsigned VezuLogListViewModel::_ownId()
{
    // 0 stands for "not asked yet". Once a real id is found it is kept for the life of this view
    // model; while the model still answers 0, the next call asks again.
    if (_hunterId == 0)
        _hunterId = Model::HunterModel::getInstance()->GetHunterId();
    return _hunterId;
}

void VezuLogListViewModel::RequestAllVezuHistory(Done done, engine::Node* owner)
{
    const Helper::ScopedWeakRef<engine::Node> screen(owner);
    Model::API::HunterVezuLogAllGetRequest(_ownId(), 0, Limit)
        .send(weakly(this, [this, done, screen](const ErrorCodeDto& error, std::vector<HunterLiteDto>& rows, bool&) {
            // The rows are replaced before the callback runs, since the callback reads them back
            // through GetAllList.
            if (error.succeeded())
                _rows = std::move(rows);
            // An answer that arrives after the owner is gone still updates the rows, but done is
            // not called, as it would work on a screen that no longer exists.
            if (screen.lock())
                Maybe::call(done, error.succeeded(), error);
        }));
}

} // namespace ViewModel

namespace {

void openFriendSearch()
{
    if (engine::Scene* scene = FriendSearchScene::createScene())
        engine::director().replaceScene(scene);
}

} // namespace

VezuLogListScene::VezuLogListScene() : _viewModel(std::make_shared<ViewModel::VezuLogListViewModel>()) {}
VezuLogListScene::~VezuLogListScene() = default;

bool VezuLogListScene::init()
{
    if (!BaseMenuScene::init(nullptr))
        return false;
    setTitle(
        "ＣＯＯＰ履歴", [](BaseMenuScene*) { openFriendSearch(); }, true, SideBlockType::Icon);
    engine::Node* content = HoldsLayout<VezuLogListScene>::createLayout();
    if (!content)
        return false;
    addContentLayer(content);
    _centerPanel = childOf(content, "ContentPanel/CenterPanel");
    addBGLayer(View::Common::BgCommonBasicLayer::createFromWidgetReader());
    engine::Node* host = childOf(_centerPanel, "NodeListView");
    _list = View::VezuLogListView::create();
    if (host && _list) {
        _list->setSelectCallback(weakly(this, &VezuLogListScene::_openStatus));
        host->addChild(_list);
    }
    return true;
}

void VezuLogListScene::onEnter()
{
    // The request starts here and not in init, so the history is fetched again on every entry.
    MenuScreen::onEnter();
    RequestAllList();
}

void VezuLogListScene::RequestAllList()
{
    sendRequest([this](const RequestEnd& end) {
        _viewModel->RequestAllVezuHistory(weakly(this,
                                                 [this, end](bool ok, const ErrorCodeDto& error) {
                                                     // The list is refilled only when end returns true;
                                                     // otherwise it goes on showing what it had.
                                                     if (end(ok, error))
                                                         updateVezuLogList();
                                                 }),
                                          this);
    });
}

void VezuLogListScene::updateVezuLogList()
{
    if (_list)
        _list->setViewData(_viewModel->GetAllList());
}

void VezuLogListScene::_openStatus(int index)
{
    SoundController::ButtonSE();
    // A negative index is turned away before the cast to unsigned, and one past the rows yields
    // null. The pointer leads into the view model's rows, which the next successful answer
    // replaces, so don't keep it.
    const HunterLiteDto* hunter = index >= 0 ? _viewModel->GetHunterLiteDto(unsigned(index)) : nullptr;
    SubDirector* director = getManagingSubDirector();
    if (!hunter || !director)
        return;
    director->pushSubScene(OtherStatusScene::createSubScene(
        director, *hunter, true, [director] { director->popSubScene(); }, OtherStatusScene::CameFrom::List));
}

} // namespace QVN
