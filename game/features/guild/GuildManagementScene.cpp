/*
 * Shows the management menu for the member's rank and carries out what the player picks. The rank
 * selects the rows, and a tapped index is looked up again in the menu of that same rank. A choice
 * either pushes a sub-screen or opens a dialog whose confirmation sends a request. Settings and
 * investment fetch the guild first, so their dialogs open with its current values. Leaving and
 * dissolving share one dialog path and differ in the three entries of `Farewell`.
 */
#include "game/features/guild/GuildManagementScene.h"

#include "game/features/guild/GuildCrystalScene.h"
#include "game/features/guild/GuildCrystalViewModel.h"
#include "game/features/guild/GuildCrystalViews.h"
#include "game/features/guild/GuildEntryScenes.h"
#include "game/features/guild/GuildMemberScenes.h"
#include "game/features/guild/GuildSettingEditLayer.h"
#include "game/features/guild/GuildViewModel.h"
#include "game/features/guild/JoinRequestListScene.h"
#include "game/ui/Routes.h"
#include "game/ui/backgrounds/Backgrounds.h"
#include "game/ui/buttons/ButtonView.h"
#include "game/ui/lists/UIListView.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Sprite.h"
#include "platform/engine/widgets/Text.h"

namespace QVN {

using Model::GuildManagementMenuTypes;
using Model::Dto::ErrorCodeDto;

namespace View {

ManagementListItem* ManagementListItem::create(const std::string& iconPath, const std::string& label)
{
    return engine::makeWithInit<ManagementListItem>(iconPath, label);
}

// Only the layout is required: a missing icon or title leaves that part of the row unfilled.
bool ManagementListItem::init(const std::string& iconPath, const std::string& label)
{
    engine::Node* layout = createLayout();
    if (!Widget::init() || !layout)
        return false;
    setContentSize(layout->getContentSize());
    engine::Node* frame = childOf(layout, "Sp_Frame");
    if (auto* icon = childOf<engine::Sprite>(frame, "IconSprite"))
        icon->setImage(iconPath);
    Maybe::setString(childOf<engine::Text>(frame, "Tx_MenuTitle"), label);
    addChild(layout);
    return true;
}

void GuildManagementListView::bind()
{
    _list = child<UIListView>("list");
    if (!_list)
        return;
    // Each row is built in advance for one menu entry and held in `_rows`, so the list must not
    // refill a row for another index.
    _list->setEnableReuse(false);
    _list->getItemNum = [this](UIListView*) { return unsigned(_rows.size()); };
    _list->getItemSize = [this](UIListView*, unsigned index) {
        // An index past the end gets an empty size here and a null item below, so the list can ask
        // without checking first.
        return index < _rows.size() ? _rows[index]->getContentSize() : engine::Size();
    };
    _list->createItem = [this](UIListView*, unsigned index) -> engine::Node* {
        return index < _rows.size() ? _rows[index].get() : nullptr;
    };
    _list->setOnTap([this](unsigned index) { Maybe::call(_onSelect, int(index)); });
}

void GuildManagementListView::setViewData(const Model::GuildMenuList& menu)
{
    lazyInit();
    _rows.clear();
    for (const auto& [label, icon, type] : menu)
        if (ManagementListItem* row = ManagementListItem::create(icon, label)) {
            // Lists place a row by its lower-left corner.
            row->setAnchorPoint({0, 0});
            _rows.emplace_back(row);
        }
    if (!_list)
        return;
    // The items of the former menu are dropped before the list asks for the new count and sizes.
    _list->resetAllItem();
    _list->updateView(true);
    _list->jumpToTop();
}

} // namespace View

/// What leaving and dissolving differ in.
struct GuildManagementScene::Farewell {
    // The dialog's layout, which must hold "PanelBack/SpriteBase" with the buttons under it.
    const char* layout;
    // A pointer to a member, so that either request can be called on the view model through the
    // same code.
    void (ViewModel::BaseGuildViewModel::*request)(uint32_t guildId, ViewModel::BaseGuildViewModel::Done);
    // Runs only once the request has ended well.
    void (GuildManagementScene::*completed)();
};

namespace {

constexpr const char* LeaveLayout = "Guild/Common/LeaveDialogLayer.csb";
constexpr const char* DissolutionLayout = "Guild/Common/DissolutionDialogLayer.csb";

void goToGuildEntry()
{
    // If the route yields no scene, the current one stays.
    if (engine::Scene* entry = Routes::guildSearchTop())
        engine::director().replaceScene(entry);
}

} // namespace

GuildManagementScene::GuildManagementScene() : _viewModel(std::make_shared<ViewModel::GuildViewModel>()) {}
GuildManagementScene::~GuildManagementScene() = default;

bool GuildManagementScene::init(const std::string& title, unsigned rank, std::function<void()> back)
{
    if (!BaseMenuScene::init(nullptr))
        return false;
    _rank = rank;
    _back = std::move(back);
    _setTitle(title);
    engine::Node* content = createLayout();
    if (!content)
        return false;
    addContentLayer(content);
    _contentPanel = childOf(content, "ContentPanel");
    addBGLayer(View::Common::BgCommonBasicLayer::createFromWidgetReader());
    // Needs `_rank` and `_contentPanel`, so it comes after both are set.
    makeMemuList();
    return true;
}

void GuildManagementScene::_setTitle(const std::string& title)
{
    // `_back` is read at the press, not here. The title can thus be set again after a renaming
    // without losing the way back.
    setTitle(title, weakly(this, [this](BaseMenuScene*) { Maybe::call(_back); }), true, SideBlockType::Icon);
}

void GuildManagementScene::makeMemuList()
{
    engine::Node* holder = childOf(_contentPanel, "CenterPanel/NodeListView");
    if (!holder)
        return;
    // A repeated call replaces the list instead of laying a second one over it.
    if (_list)
        _list->removeFromParent();
    _list = View::GuildManagementListView::create();
    if (!_list)
        return;
    holder->addChild(_list);
    // A negative index turns into a very large unsigned number, -1 into 4294967295, and the range
    // check in `moveNextScene` then drops it.
    _list->setSelectCallback(weakly(this, [this](int index) { moveNextScene(unsigned(index)); }));
    _list->setViewData(Model::guildMenuListOfRank(_rank));
}

template <class Screen>
void GuildManagementScene::_push()
{
    SubDirector* director = getManagingSubDirector();
    if (!director)
        return;
    // The pushed screen gets the director's pop as its way back, so it needs to know nothing of
    // this one.
    director->pushSubScene(Screen::createSubScene(director, weakly(director, &SubDirector::popSubScene)));
}

void GuildManagementScene::moveNextScene(unsigned index)
{
    const Model::GuildMenuList& menu = Model::guildMenuListOfRank(_rank);
    if (index >= menu.size())
        return;
    // Picks by the entry's type and not by its position, as the same position can mean something
    // else for another rank.
    switch (std::get<GuildManagementMenuTypes>(menu[index])) {
    case GuildManagementMenuTypes::Settings: return showGuildEditDialog();
    case GuildManagementMenuTypes::Investment: return OpenInverstmentDialog();
    case GuildManagementMenuTypes::Membership: return _push<JoinRequestListScene>();
    case GuildManagementMenuTypes::Appointment: return _push<SubMasterSelectScene>();
    case GuildManagementMenuTypes::Expulsion: return _push<GuildMemberRemoveScene>();
    case GuildManagementMenuTypes::Leave: return showWithDrawDialog();
    case GuildManagementMenuTypes::Dissolution: return showDissolutionDialog();
    }
}

// Fetches the own guild into the view model and then runs `then`, which gets no argument and reads
// the guild from there. After a failure `then` is not called, so no dialog opens on old values.
void GuildManagementScene::GetGuildDto(std::function<void()> then)
{
    sendRequest([this, then](const RequestEnd& end) {
        _viewModel->GuildGetRequest(_viewModel->GetMyGuildId(),
                                    weakly(this, [end, then](bool ok, const ErrorCodeDto& error) {
                                        if (end(ok, error))
                                            Maybe::call(then);
                                    }));
    });
}

void GuildManagementScene::showGuildEditDialog()
{
    GetGuildDto(weakly(this, [this] {
        auto* editor = GuildSettingEditLayer::create();
        if (!editor)
            return;
        editor->setData(_viewModel->GetGuildDto());
        // The close callback may run when the editor is already gone, so it holds the editor
        // weakly and looks before removing it.
        const Helper::ScopedWeakRef<engine::Node> shown(editor);
        editor->setCloseCallback(
            weakly(this, [this, shown](bool ok, const GuildSettingEditLayer::GuildEditDto& edited) {
                if (ok) {
                    // Filled by position, so the order must match the fields of `Pending`.
                    _pending = {edited.name,       edited.comment,   edited.joinState,
                                edited.activeTime, edited.playStyle, edited.acclaimState};
                    // The update is sent before the editor is removed. Closing without saving
                    // skips it and only removes the editor.
                    guildUpdate();
                }
                if (engine::Node* node = shown.get())
                    removeTopLayer(node);
            }));
        addTopLayer(editor);
    }));
}

void GuildManagementScene::guildUpdate()
{
    // This request works on its own copy, so a later edit that overwrites `_pending` cannot change
    // what it sends.
    const Pending settings = _pending;
    sendRequest(
        [this, settings](const RequestEnd& end) {
            // The arguments come in another order than the fields of `Pending`: the play style
            // goes before the active time, and the comment is last.
            _viewModel->GuildUpdate(_viewModel->GetMyGuildId(), settings.name, settings.playStyle, settings.activeTime,
                                    settings.acclaimState, settings.joinState, settings.comment,
                                    weakly(this, [this, end](bool ok, const ErrorCodeDto& error) {
                                        // The title is taken from the view model's guild and not
                                        // from the edited text.
                                        if (end(ok, error))
                                            _setTitle(_viewModel->GetGuildDto().name);
                                    }));
        },
        // Given up on, it may still have been renamed: the title shows the guild as the server has it.
        weakly(this, [this] { GetGuildDto(weakly(this, [this] { _setTitle(_viewModel->GetGuildDto().name); })); }));
}

void GuildManagementScene::OpenInverstmentDialog()
{
    GetGuildDto(weakly(this, [this] {
        auto* dialog = GuildInvestmentDialogLayer::create(_viewModel->GetGuildDto().funds.current_gold);
        if (!dialog)
            return;
        const Helper::ScopedWeakRef<engine::Node> shown(dialog);
        // Shared by both outcomes of the dialog, a chosen amount and a cancel. The weak reference
        // makes a second call harmless once the dialog is gone.
        const auto remove = [shown] {
            if (engine::Node* node = shown.get())
                node->removeFromParent();
        };
        dialog->setCallback(weakly(this,
                                   [this, remove](unsigned amount) {
                                       // The amount is passed on by value, so the confirmation no
                                       // longer needs this dialog, which is removed right after.
                                       DoInverstmentConfirmDialog(amount);
                                       remove();
                                   }),
                            remove);
        addTopLayer(dialog);
    }));
}

void GuildManagementScene::DoInverstmentConfirmDialog(unsigned zeny)
{
    // Declining has no action of its own. The amount is sent only through the confirming callback.
    showMessageDialog("確認", std::to_string(zeny) + "Zenyをギルド資金として投資しますか？", {},
                      weakly(this, [this, zeny] { DoInverstmentRequest(zeny); }));
}

void GuildManagementScene::DoInverstmentRequest(unsigned zeny)
{
    // `guildDonation` packs the amount into a `Payment`, which is then started with nothing but a
    // completion callback. `_invest` therefore knows neither the amount nor the kind of payment.
    _invest(ViewModel::guildDonation(*_viewModel, zeny));
}

void GuildManagementScene::_invest(const Payment& payment)
{
    sendRequest([this, payment](const RequestEnd& end) {
        payment(weakly(this, [this, end](bool ok, const ErrorCodeDto& error) {
            // This one error gets a message of its own. It is passed to `end` as a success, so the
            // request closes without the usual error handling, and the message follows. A real
            // success gives false here and shows nothing, and any other error reaches `end` as a
            // failure.
            const bool shortOfZeny = !ok && error.error_code == 40300003;
            if (end(ok || shortOfZeny, error) && shortOfZeny)
                showMessageDialogOkOnly("ゼニー不足", "ゼニーが不足しています。");
        }));
    });
}

void GuildManagementScene::_showFarewell(const Farewell& farewell)
{
    engine::Node* dialog = createLayout(farewell.layout);
    engine::Node* base = childOf(dialog, "PanelBack/SpriteBase");
    // Without the base there would be no buttons to answer with, so the dialog is not shown at
    // all.
    if (!base)
        return;
    const Helper::ScopedWeakRef<engine::Node> shown(dialog);
    const auto remove = weakly(this, [this, shown] {
        if (engine::Node* node = shown.get())
            removeTopLayer(node);
    });
    // Read once when the dialog opens. The request and the later check then speak of the same
    // guild, even if the hunter's guild has changed in between.
    const unsigned guild = _viewModel->GetMyGuildId();
    if (auto* ok = childOf<View::ButtonView>(base, "BtnOk"))
        ok->pressAction = weakly(this, [this, farewell, remove, guild] {
            sendRequest(
                [this, farewell, guild](const RequestEnd& end) {
                    ((*_viewModel).*
                     farewell.request)(guild, weakly(this, [this, farewell, end](bool done, const ErrorCodeDto& error) {
                                           // The completion step is a member pointer too, called
                                           // on this screen to show its own closing message.
                                           if (end(done, error))
                                               (this->*farewell.completed)();
                                       }));
                },
                // Given up on, the hunter may well have left the guild.
                [guild] { GuildTopScene::enterUnlessIn(guild); });
            // The dialog goes as soon as the request is sent, without waiting for the answer. The
            // completion message reports the result.
            remove();
        });
    if (auto* cancel = childOf<View::ButtonView>(base, "BtnCancel"))
        cancel->pressAction = remove;
    addTopLayer(dialog);
}

void GuildManagementScene::showWithDrawDialog()
{
    // The three values follow the order of the fields: layout, request, completion.
    _showFarewell({LeaveLayout, &ViewModel::BaseGuildViewModel::GuildLeaveRequest,
                   &GuildManagementScene::showWithDrawCompleteDialog});
}

void GuildManagementScene::showDissolutionDialog()
{
    _showFarewell({DissolutionLayout, &ViewModel::BaseGuildViewModel::GuildsDissolutionRequest,
                   &GuildManagementScene::showDissolutionCompleteDialog});
}

void GuildManagementScene::showWithDrawCompleteDialog()
{
    // The entry screen opens only after OK, so the player sees the confirmation before this screen
    // is replaced.
    showMessageDialogOkOnly("脱退完了", "ギルドの脱退処理が完了しました。", &goToGuildEntry);
}

void GuildManagementScene::showDissolutionCompleteDialog()
{
    showMessageDialogOkOnly("解散完了", "ギルドの解散処理が完了しました。", &goToGuildEntry);
}

} // namespace QVN
