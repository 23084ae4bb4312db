/*
 * Builds the screens that show a guild's members and lets the player act on a tapped row. init
 * sets up the title and the shared frame; onEnter then asks the server for the guild, and an
 * accepted answer puts a new list into the frame. A tap comes back as a bare row index, so the
 * handler must look it up in the same vector, in the same order, that was handed to the list.
 * Expulsion and change of rank go through a confirmation dialog to Guild::changeThenRead, together
 * with the screen's own guild request, whose answer builds the list again.
 */
#include "game/features/guild/GuildMemberScenes.h"

#include "game/base/sound/SoundController.h"
#include "game/features/guild/GuildChange.h"
#include "game/features/guild/GuildMemberDialogs.h"
#include "game/features/guild/GuildMemberListView.h"
#include "game/features/guild/GuildViewModel.h"
#include "game/features/menu/status/OtherStatusScene.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/ui/backgrounds/Backgrounds.h"
#include "platform/engine/widgets/Text.h"

#include <algorithm>

namespace QVN {

using Model::Dto::ErrorCodeDto;
using Model::Dto::GuildMemberDto;
using Model::Dto::HunterLiteDto;
namespace GuildRank = Model::GuildRank;

namespace ViewModel {

void GuildMemberListViewModel::DoSortGuildMember()
{
    // Cleared first because a guild record may come without members; the rows of an earlier sort
    // would otherwise stay. The copy leaves the order inside the guild record as it was.
    _sorted.clear();
    if (const auto& members = GetGuildDto().members)
        _sorted = *members;
    // The class name is needed: this method hides the base overload that takes a vector, so a
    // plain call with an argument would not compile.
    BaseGuildViewModel::DoSortGuildMember(_sorted);
}

// `index` counts in the sorted order, which is the order of the rows on screen. The record is
// returned by value, so a later sort cannot change what the caller holds. A list index of -1,
// turned into unsigned by the caller, becomes a huge number and ends in the empty record too.
HunterLiteDto GuildMemberListViewModel::GetHunterLiteDtoAtIndex(unsigned index) const
{
    if (index < _sorted.size() && _sorted[index].hunter)
        return *_sorted[index].hunter;
    return {};
}

} // namespace ViewModel

namespace {

// Twelve members of at most thirty give "12/30".
std::string countOf(size_t current, uint32_t max)
{
    return std::to_string(current) + "/" + std::to_string(max);
}

/// Shows a dialog on the screen's top layer, and gives the function that takes it away while it is there.
std::function<void()> addRemovable(BaseMenuScene& screen, engine::Node* dialog)
{
    screen.addTopLayer(dialog);
    // The dialog is held weakly because it may be gone by the time the returned function runs; the
    // lookup then gives null and nothing is removed.
    const Helper::ScopedWeakRef<engine::Node> shown(dialog);
    return weakly(&screen, [&screen, shown] {
        if (engine::Node* node = shown.get())
            screen.removeTopLayer(node);
    });
}

/// Another hunter's status over the screen; the own row opens nothing.
void pushStatus(SubDirectorManaged& screen, const HunterLiteDto& hunter)
{
    // Id 0 marks an empty record, as a row without hunter data gives, and there is no status to
    // show for it. The test stands before the sound, so a tap that opens nothing stays silent.
    SubDirector* director = screen.getManagingSubDirector();
    if (!director || hunter.id == 0 || hunter.id == Model::HunterModel::getInstance()->GetHunterId())
        return;
    SoundController::ButtonSE();
    director->pushSubScene(OtherStatusScene::createSubScene(
        director, hunter, true, weakly(director, &SubDirector::popSubScene), Routes::StatusCameFrom::List));
}

} // namespace

// Must run before setCount and newList, which both look below the centre panel found here. False
// means that the layout or its centre panel is missing, and the screens then fail their own init.
bool GuildMemberFrame::buildFrame(BaseMenuScene& screen, const char* layout)
{
    engine::Node* content = engine::loadLayoutAs<engine::Node>(layout);
    if (!content)
        return false;
    screen.addContentLayer(content);
    _centerPanel = childOf(content, "ContentPanel/CenterPanel");
    // Stands until a list with members sets the real numbers.
    setCount("0/0");
    screen.addBGLayer(View::Common::BgCommonBasicLayer::createFromWidgetReader());
    return _centerPanel != nullptr;
}

void GuildMemberFrame::setCount(const std::string& text)
{
    Maybe::setString(childOf<engine::Text>(_centerPanel, "SpFriendCount/TxFriendCount"), text);
}

View::GuildMemberListView* GuildMemberFrame::newList()
{
    if (_list)
        _list->removeFromParent();
    // Reset before the early returns below, so that a failure leaves null here and not a pointer
    // to the list just taken away.
    _list = nullptr;
    engine::Node* holder = childOf(_centerPanel, "NodeListView");
    if (!holder)
        return nullptr;
    _list = View::GuildMemberListView::create();
    if (!_list)
        return nullptr;
    _list->setIsMyGuild(true);
    holder->addChild(_list);
    // The list is still empty here; the caller gives it the tap callback and the rows.
    return _list;
}

GuildMemberListScene::GuildMemberListScene() : _viewModel(std::make_shared<ViewModel::GuildMemberListViewModel>()) {}
GuildMemberListScene::~GuildMemberListScene() = default;

bool GuildMemberListScene::init(unsigned guildId, std::function<void()> back)
{
    if (!BaseMenuScene::init(nullptr))
        return false;
    _guildId = guildId;
    setTitle(
        "メンバー一覧", [back](BaseMenuScene*) { Maybe::call(back); }, true, SideBlockType::Sort,
        weakly(this, [this](BaseMenuScene*) { showMemberSortDialog(); }));
    if (!buildFrame(*this, Layout))
        return false;
    // Decided once, here, and read by onEnter to choose the info bar page.
    _isMyGuild = _viewModel->GetMyGuildId() == guildId;
    return true;
}

// The page depends on whose guild is listed, so it is chosen here at run time, while the other two
// screens declare a fixed Page. The guild is requested again on each entry.
void GuildMemberListScene::onEnter()
{
    BaseMenuScene::onEnter();
    showFrame(_isMyGuild ? Model::InfoBarPageId::GuildMembers : Model::InfoBarPageId::OtherGuildMembers);
    GetGuildRequest();
}

void GuildMemberListScene::GetGuildRequest()
{
    sendRequest([this](const RequestEnd& end) {
        _viewModel->GuildGetRequest(_guildId, weakly(this, [this, end](bool ok, const ErrorCodeDto& error) {
                                        // `end` takes the outcome of the request and tells whether
                                        // to go on. On false the rows and the count stay as they
                                        // were.
                                        if (!end(ok, error))
                                            return;
                                        // Must come before createMemberList, which shows the
                                        // sorted copy and not the guild record.
                                        _viewModel->DoSortGuildMember();
                                        createMemberList();
                                    }));
    });
}

void GuildMemberListScene::createMemberList()
{
    // The numbers come from the guild record's own counter, not from the number of rows as on the
    // other two screens.
    setCount(countOf(_viewModel->GetCurrentMemberCount(), _viewModel->GetMaxMemberCount()));
    View::GuildMemberListView* list = newList();
    if (!list)
        return;
    list->setSelectCallback(weakly(this, [this](int index) { openStatusView(unsigned(index)); }));
    list->setViewData(_viewModel->GetSortedGuildMember());
}

void GuildMemberListScene::showMemberSortDialog()
{
    auto* dialog = MemberSortLayer::create();
    if (!dialog)
        return;
    const auto remove = addRemovable(*this, dialog);
    dialog->setCloseCallback(weakly(this, [this, remove](bool changed) {
        // A new order needs no request: the members already held are copied and sorted again, and
        // a new list shows them.
        if (changed) {
            _viewModel->DoSortGuildMember();
            createMemberList();
        }
        // Runs for both answers, so the dialog also leaves when the settings stayed the same.
        remove();
    }));
}

void GuildMemberListScene::openStatusView(unsigned index)
{
    pushStatus(*this, _viewModel->GetHunterLiteDtoAtIndex(index));
}

// The header only declares GuildViewModel; creating one needs the full type, which is included
// here.
GuildMemberRemoveScene::GuildMemberRemoveScene() : _viewModel(std::make_shared<ViewModel::GuildViewModel>()) {}
GuildMemberRemoveScene::~GuildMemberRemoveScene() = default;

bool GuildMemberRemoveScene::init(std::function<void()> back)
{
    if (!BaseMenuScene::init(nullptr))
        return false;
    setTitle(
        "メンバー除名", [back](BaseMenuScene*) { Maybe::call(back); }, true);
    if (!buildFrame(*this, Layout))
        return false;
    // Builds the list before the first answer. While the view model holds no members, it stays
    // empty under "0/0".
    createVezuLogList();
    return true;
}

void GuildMemberRemoveScene::onEnter()
{
    MenuScreen::onEnter();
    RequestGetGuild();
}

void GuildMemberRemoveScene::RequestGetGuild()
{
    sendRequest([this](const RequestEnd& end) {
        _viewModel->GuildGetRequest(_viewModel->GetMyGuildId(),
                                    weakly(this, [this, end](bool ok, const ErrorCodeDto& error) {
                                        if (end(ok, error))
                                            createVezuLogList();
                                    }));
    });
}

// Shows the members in the order of the guild record, without sorting. This is why a row index can
// be used directly on that record's vector.
void GuildMemberRemoveScene::createVezuLogList()
{
    View::GuildMemberListView* list = newList();
    if (!list)
        return;
    const unsigned ownId = _viewModel->GetMyHunterId();
    list->setSelectCallback(weakly(this, [this, ownId](int index) {
        SoundController::ButtonSE();
        const auto& members = _viewModel->GetGuildDto().members;
        // The members are read at the time of the tap and may differ from those the list was built
        // with, so the index is checked again. The sign is tested first, since -1 as size_t would
        // be a huge number.
        if (!members || index < 0 || size_t(index) >= members->size())
            return;
        const GuildMemberDto& member = (*members)[size_t(index)];
        // The player's own row makes the sound but opens no dialog, so nobody can expel themselves
        // here. A member without a hunter record can still be chosen and appears with an empty
        // name.
        if (member.hunter_id != ownId)
            showMemberRemoveConfrimDialog(member.hunter_id, member.hunter ? member.hunter->name : "");
    }));
    const auto& guild = _viewModel->GetGuildDto();
    // Without members the count keeps its earlier text and the new list stays blank.
    if (guild.members && !guild.members->empty()) {
        setCount(countOf(guild.members->size(), guild.max_member_count));
        list->setViewData(*guild.members);
    }
}

// The name serves the dialog's text alone; the request identifies the member by `hunterId`, which
// the callback keeps by value.
void GuildMemberRemoveScene::showMemberRemoveConfrimDialog(unsigned hunterId, const std::string& name)
{
    auto* dialog = GuildManagementConfrimLayer::create("メンバー除名確認", name, "さんを", "ギルドから除名します。");
    if (!dialog)
        return;
    const auto remove = addRemovable(*this, dialog);
    dialog->setCloseCallback(weakly(this, [this, remove, hunterId](bool ok) {
        if (ok)
            GuildsMembersExpelRequest(hunterId);
        remove();
    }));
}

// The row is not taken out locally. RequestGetGuild is handed over as the read that follows the
// change, and its answer brings both the rows and the count up to date.
void GuildMemberRemoveScene::GuildsMembersExpelRequest(unsigned hunterId)
{
    Guild::changeThenRead(
        this,
        [this, hunterId](const Guild::ChangeDone& done) {
            _viewModel->GuildsMembersExpelRequest(_viewModel->GetMyGuildId(), hunterId, done);
        },
        &GuildMemberRemoveScene::RequestGetGuild);
}

SubMasterSelectScene::SubMasterSelectScene() : _viewModel(std::make_shared<ViewModel::GuildViewModel>()) {}
SubMasterSelectScene::~SubMasterSelectScene() = default;

// Makes no list yet; the first one appears when the request sent by onEnter is answered.
bool SubMasterSelectScene::init(std::function<void()> back)
{
    if (!BaseMenuScene::init(nullptr))
        return false;
    setTitle(
        "サブマスター任命", [back](BaseMenuScene*) { Maybe::call(back); }, true);
    return buildFrame(*this, Layout);
}

void SubMasterSelectScene::onEnter()
{
    MenuScreen::onEnter();
    GetGuildRequest();
}

void SubMasterSelectScene::GetGuildRequest()
{
    sendRequest([this](const RequestEnd& end) {
        _viewModel->GuildGetRequest(_viewModel->GetMyGuildId(),
                                    weakly(this, [this, end](bool ok, const ErrorCodeDto& error) {
                                        if (end(ok, error))
                                            createVezuLogList();
                                    }));
    });
}

void SubMasterSelectScene::createVezuLogList()
{
    View::GuildMemberListView* list = newList();
    if (!list)
        return;
    // Sorts before the rows are read below. _onSelect uses the same sorted vector, so any other
    // sort of it must be followed by a new list, or a tap would reach the wrong member.
    _viewModel->DoSortWithSubMaster();
    list->setSelectCallback(weakly(this, [this](int index) { _onSelect(unsigned(index)); }));
    const auto& rows = _viewModel->GetSortedGuildMember();
    if (!rows.empty()) {
        setCount(countOf(rows.size(), _viewModel->GetGuildDto().max_member_count));
        list->setViewData(rows);
    }
}

void SubMasterSelectScene::_onSelect(unsigned index)
{
    SoundController::ButtonSE();
    const auto& rows = _viewModel->GetSortedGuildMember();
    if (index >= rows.size())
        return;
    const GuildMemberDto& member = rows[index];
    const std::string name = member.hunter ? member.hunter->name : "";
    // Counted over the rows at each tap. With three sub-masters, a tap on an ordinary member finds
    // 3 < 3 false and gets the error dialog, while a tap on a sub-master still offers the release.
    // Members of other ranks get the sound and nothing more.
    const auto subMasters = std::ranges::count(rows, uint32_t{GuildRank::SubMaster}, &GuildMemberDto::rank);
    if (member.rank == GuildRank::Member) {
        // The count is signed and the limit unsigned; the cast keeps the comparison signed.
        if (subMasters < long(MaxSubMasters))
            showSelectSubMasterConfrimDialog(member.hunter_id, name);
        else
            showErrorDialog();
    } else if (member.rank == GuildRank::SubMaster) {
        showReleaseSubMasterConfrimDialog(member.hunter_id, name);
    }
}

void SubMasterSelectScene::showSelectSubMasterConfrimDialog(unsigned hunterId, const std::string& name)
{
    _confirm(hunterId, name, true);
}

void SubMasterSelectScene::showReleaseSubMasterConfrimDialog(unsigned hunterId, const std::string& name)
{
    _confirm(hunterId, name, false);
}

// One dialog serves both directions: `appoint` picks the texts now and is kept for the callback,
// where it picks the rank to send.
void SubMasterSelectScene::_confirm(unsigned hunterId, const std::string& name, bool appoint)
{
    auto* dialog =
        GuildManagementConfrimLayer::create(appoint ? "サブマスター任命" : "サブマスター解除", name, "さんを",
                                            appoint ? "サブマスターに任命します。" : "サブマスターから解除します。");
    if (!dialog)
        return;
    const auto remove = addRemovable(*this, dialog);
    dialog->setCloseCallback(weakly(this, [this, remove, hunterId, appoint](bool ok) {
        if (ok)
            _appoint(hunterId, appoint);
        remove();
    }));
}

void SubMasterSelectScene::_appoint(unsigned hunterId, bool appoint)
{
    // Release is no request of its own: it is the same appointment, with the rank of an ordinary
    // member.
    const uint32_t rank = appoint ? GuildRank::SubMaster : GuildRank::Member;
    Guild::changeThenRead(
        this,
        [this, hunterId, rank](const Guild::ChangeDone& done) {
            _viewModel->GuildsMembersAppointRequest(_viewModel->GetMyGuildId(), hunterId, rank, done);
        },
        &SubMasterSelectScene::GetGuildRequest);
}

void SubMasterSelectScene::showErrorDialog()
{
    // The text spells out the limit of three, so it has to change together with MaxSubMasters.
    auto* dialog = GuildErrorLayer::create("サブマスター任命エラー", "サブマスターが３名設定されています。");
    if (!dialog)
        return;
    const auto remove = addRemovable(*this, dialog);
    // Needs no guard for the screen, because it touches only `remove`, which has its own.
    dialog->setCloseCallback([remove](bool) { remove(); });
}

} // namespace QVN
