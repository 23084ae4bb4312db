/*
 * Drives the guild top screens and the invitation list that leads to one of them. Each top owns a
 * view model and a GuildTopPanel: init attaches the panel, binds its buttons and draws what the
 * view model holds, and a finished read draws it again. Taps open a dialog, push a sub-scene or
 * send a request. Requests go through sendRequest, whose end handle takes the outcome and tells
 * whether to go on. Callbacks that touch a screen are bound weakly, so an answer that arrives
 * after the screen is gone is dropped. After a join, application or acceptance the hunter's own
 * record, not the answer, decides which screen follows.
 */
#include "game/features/guild/GuildTopScenes.h"

#include "game/base/sound/SoundController.h"
#include "game/features/guild/GuildCrystalScene.h"
#include "game/features/guild/GuildCrystalViewModel.h"
#include "game/features/guild/GuildCrystalViews.h"
#include "game/features/guild/GuildEntryScenes.h"
#include "game/features/guild/GuildHelpers.h"
#include "game/features/guild/GuildListViews.h"
#include "game/features/guild/GuildManagementScene.h"
#include "game/features/guild/GuildMemberScenes.h"
#include "game/features/guild/GuildViewModel.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/records/HunterDto.h"
#include "game/render/avatar/AvatarTextureParam.h"
#include "game/render/avatar/AvatarView.h"
#include "game/ui/backgrounds/Backgrounds.h"
#include "game/ui/buttons/ButtonView.h"
#include "game/ui/hunters/FriendListItem.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Sprite.h"
#include "platform/engine/widgets/Text.h"

namespace QVN {

using namespace Model;
using Dto::ErrorCodeDto;
using Dto::GuildDto;

namespace {

constexpr const char* MasterMotion = "wait";

engine::Text* textAt(engine::Node* parent, std::string_view path)
{
    return childOf<engine::Text>(parent, path);
}

// Replaces the whole scene instead of pushing over it, so the guild top is not kept underneath. It
// uses no screen, which is why it can be bound without a weak wrapper.
void openCrystalEffects()
{
    if (engine::Scene* scene = GuildCrystalScene::createScene())
        engine::director().replaceScene(scene);
}

/// Pushes the screen that `make` builds over the top, with a back function that pops it.
template <class Screen, class... Arguments>
void pushOver(SubDirector* director, Arguments... arguments)
{
    // The pushed screen keeps this function, so it refers to the director weakly and does nothing
    // once the director is gone.
    const auto back = weakly(director, &SubDirector::popSubScene);
    if (SubScene* subScene = Screen::createSubScene(director, arguments..., std::function<void()>([back] { back(); })))
        director->pushSubScene(subScene);
}

void pushMemberList(SubDirector* director, unsigned guildId)
{
    pushOver<GuildMemberListScene>(director, guildId);
}

void pushManagement(SubDirector* director, const std::string& name, unsigned rank)
{
    pushOver<GuildManagementScene>(director, name, rank);
}

} // namespace

// Has to succeed before the other methods are used, since they all look their nodes up under
// _panel. The layout joins the screen only after the panel is found, so a failure adds nothing to
// it.
bool GuildTopPanel::attach(BaseMenuScene* screen, GuildViewType type)
{
    engine::Node* layout = createLayout();
    _panel = childOf(layout, "PanelBase");
    if (!_panel)
        return false;
    screen->addContentLayer(layout);
    const bool own = type == GuildViewType::Own;
    // These three belong to the own guild; for Joinable and Inviting they are hidden, not removed.
    for (const char* name : {"SpFrameData/BtnPlus", "BtnAdmin", "BtnCrystal"}) {
        if (auto* button = childOf(_panel, name))
            button->setVisible(own);
    }
    // Inviting shows both this button and BtnReject, so it keeps its place from the layout. For
    // Joinable it moves to half the panel's width: on a panel 600 wide, x becomes 300.
    if (auto* join = childOf(_panel, "BtnJoin")) {
        join->setVisible(!own);
        // Alone, it takes the middle.
        if (type == GuildViewType::Joinable)
            join->setPositionX(_panel->getContentSize().width / 2);
    }
    if (auto* reject = childOf(_panel, "BtnReject"))
        reject->setVisible(type == GuildViewType::Inviting);
    return true;
}

// A path that the layout lacks is ignored. Binding the same button again replaces its earlier
// action.
void GuildTopPanel::bind(std::string_view path, std::function<void()> action)
{
    if (auto* button = childOf<View::ButtonView>(_panel, path))
        button->pressAction = [action = std::move(action)](View::ButtonView*) {
            SoundController::ButtonSE();
            action();
        };
}

// Runs once at init and again after each successful read, so it has to replace the figure rather
// than add a second one.
void GuildTopPanel::createMasterAvatar(const GuildDto& guild)
{
    const Dto::HunterLiteDto* master = Guild::masterOf(guild);
    engine::Node* holder = childOf(_panel, "NodeMasterAvatar");
    if (!master || !holder)
        return;
    // The old figure goes only after the master and the holder are known to exist; until then it
    // stays on display.
    if (_avatar)
        _avatar->removeFromParent();
    View::AvatarViewParam param;
    param.updateWeaponParam(master->weapon_type);
    param.updateTextureParam(master->gender, master->appearance, master->hunter_equips);
    auto* avatar = View::AvatarView::create(param);
    // Stored before the null check on purpose: if creation fails, _avatar becomes null and the
    // next call does not try to remove the figure that was just taken away.
    _avatar = avatar;
    if (!avatar)
        return;
    avatar->play(MasterMotion, 0, 0);
    holder->addChild(avatar);
}

// Works on a guild that is not loaded yet as well as on a full one. Each text is written on every
// call, and whatever the record lacks becomes blank, so no text from an earlier state is left
// behind.
void GuildTopPanel::createGuildInfo(BaseMenuScene* screen, const GuildDto& guild)
{
    screen->updateTitle(guild.name);
    engine::Node* masterFrame = childOf(_panel, "SpFrameMaster");
    const Dto::HunterLiteDto* master = Guild::masterOf(guild);
    Maybe::setString(textAt(masterFrame, "TxMasterName"), master ? master->name : "");
    Maybe::setString(textAt(masterFrame, "TxLvValue"), master ? std::to_string(master->level) : "");
    Maybe::setString(textAt(masterFrame, "TxTotalPowerValue"), master ? std::to_string(master->total_power) : "");
    // Without a master the icon keeps its present image, whereas the texts above are blanked.
    if (auto* icon = childOf<engine::Sprite>(masterFrame, "SpWeaponTypeIcon"); icon && master)
        icon->setImage(View::FriendListItem::weaponTypeImage(unsigned(master->weapon_type)));

    // The flag is set only when the frame exists, because the left side of the condition is tested
    // first. Without it each redraw would add another listener, and with two of them one tap would
    // hide the frame and show it again.
    engine::Node* commentFrame = childOf(_panel, "SpFrameComment");
    // One listener for the panel's life: a hidden frame still takes the tap that shows it again.
    if (commentFrame && !std::exchange(_commentToggles, true))
        Guild::onTapInside(commentFrame, [commentFrame] { commentFrame->setVisible(!commentFrame->isVisible()); });
    Maybe::setString(textAt(commentFrame, "TxComment"), guild.comment);

    engine::Node* data = childOf(_panel, "SpFrameData");
    // A missing member list gives a blank, while a list that is present but empty gives "0".
    Maybe::setString(textAt(data, "TxMemberCount"), guild.members ? std::to_string(guild.members->size()) : "");
    for (const auto& [type, label] : Guild::WeaponCountLabels)
        Maybe::setString(textAt(data, label), std::to_string(Guild::weaponCount(guild, type)));
    // The guild's profile is optional. Without it the four texts below are blank, not set to a
    // default choice.
    const auto& profile = guild.member_qualification;
    Maybe::setString(textAt(data, "TxGuildStyle"),
                     profile ? Guild::textOf(GuildPlayStyleTexts, profile->play_style) : "");
    Maybe::setString(textAt(data, "TxGuildExp"),
                     profile ? Guild::textOf(GuildAcclaimStatesTexts, profile->acclaim_state) : "");
    Maybe::setString(textAt(data, "TxGuildTimeArea"),
                     profile ? Guild::textOf(GuildTimeTexts, profile->active_time) : "");
    Maybe::setString(textAt(data, "TxGuildApproval"),
                     profile ? Guild::textOf(GuildApprovalTexts, profile->join_state) : "");
    // This is the total, a different figure from the current gold that the investment dialog is
    // given.
    Maybe::setString(textAt(data, "TxGuildMoney"), std::to_string(guild.funds.total_gold));
}

// Defined here because the header only declares GuildViewModel, and make_shared needs the full
// type.
MyGuildTopScene::MyGuildTopScene() : _viewModel(std::make_shared<ViewModel::GuildViewModel>()) {}
MyGuildTopScene::~MyGuildTopScene() = default;

const GuildDto& MyGuildTopScene::_guild() const
{
    return _viewModel->GetGuildDto();
}

// The title starts empty because the guild's name comes with the record; createGuildInfo sets it.
// This draws whatever the view model holds now, and the read itself waits for onEnter.
bool MyGuildTopScene::init(unsigned guildId, GuildViewType viewType, Back back)
{
    if (!BaseMenuScene::init(nullptr))
        return false;
    setTitle("", callbackWrapper(std::move(back)), true, SideBlockType::None);
    _guildId = guildId;
    _viewType = viewType;
    if (!_top.attach(this, viewType))
        return false;
    // Bound only after attach has found the panel; before that, bind would have no buttons to look
    // up. The join and reject buttons get no action here.
    _top.bind("BtnAdmin", weakly(this, &MyGuildTopScene::GotoGuildManagementScene));
    _top.bind("BtnCrystal", openCrystalEffects);
    _top.bind("SpFrameData/BtnMemberList",
              weakly(this, [this] { pushMemberList(getManagingSubDirector(), _guildId); }));
    _top.bind("SpFrameData/BtnPlus", weakly(this, &MyGuildTopScene::OpenInverstmentDialog));
    createMasterAvatar();
    createGuildInfo();
    addBGLayer(View::BGGuild::create());
    return true;
}

// Reads the guild each time the screen is entered, so changes made elsewhere in the meantime show
// up here.
void MyGuildTopScene::onEnter()
{
    MenuScreen::onEnter();
    GuildGetRequest();
}

// The view model stores the guild and the callback then redraws from it. When end returns false
// nothing is redrawn, so the panel keeps what it showed before.
void MyGuildTopScene::GuildGetRequest()
{
    sendRequest([this](const RequestEnd& end) {
        _viewModel->GuildGetRequest(_guildId, weakly(this, [this, end](bool ok, const ErrorCodeDto& error) {
                                        if (!end(ok, error))
                                            return;
                                        createMasterAvatar();
                                        createGuildInfo();
                                    }));
    });
}

// First step of an investment: the dialog gives an amount, a second dialog confirms it, and only
// then is a request sent. Choosing an amount or cancelling removes this dialog. The cancel handler
// touches nothing but the dialog, so it is not tied to the screen.
void MyGuildTopScene::OpenInverstmentDialog()
{
    auto* dialog = GuildInvestmentDialogLayer::create(_guild().funds.current_gold);
    if (!dialog)
        return;
    dialog->setCallback(weakly(this,
                               [this, dialog](unsigned amount) {
                                   dialog->removeFromParent();
                                   DoInverstmentConfirmDialog(amount);
                               }),
                        [dialog] { dialog->removeFromParent(); });
    addTopLayer(dialog);
}

// The amount is bound into the confirm action, so what is paid is the number shown: 500 reads
// "500Zeny..." and sends 500.
void MyGuildTopScene::DoInverstmentConfirmDialog(unsigned amount)
{
    showMessageDialog("確認", std::to_string(amount) + "Zenyをギルド資金として投資しますか？", {},
                      weakly(this, &MyGuildTopScene::DoInverstmentRequest, amount));
}

void MyGuildTopScene::DoInverstmentRequest(unsigned amount)
{
    // Every try sends the very same request, so that one whose answer was lost is paid once.
    const auto payment = ViewModel::guildDonation(*_viewModel, amount);
    // The lambda runs once per try and holds a copy of the payment built above. Building it inside
    // would make a new payment for each try.
    sendRequest(
        [this, payment](const RequestEnd& end) {
            // The new funds are not computed here; a successful payment reads the guild again, and
            // that redraws the panel.
            payment(weakly(this, [this, end](bool ok, const ErrorCodeDto& error) {
                if (end(ok, error))
                    GuildGetRequest();
            }));
        },
        // Given up on, it may still have been given: the guild is read again.
        weakly(this, &MyGuildTopScene::GuildGetRequest));
}

// Does nothing while the guild's id is 0. The name and rank are taken at the moment of the tap, so
// they come from the latest read.
void MyGuildTopScene::GotoGuildManagementScene()
{
    if (_guild().id != 0)
        pushManagement(getManagingSubDirector(), _guild().name, _viewModel->GetGuildRank());
}

OtherGuildTopScene::OtherGuildTopScene() : _viewModel(std::make_shared<ViewModel::GuildViewModel>()) {}
OtherGuildTopScene::~OtherGuildTopScene() = default;

const GuildDto& OtherGuildTopScene::_guild() const
{
    return _viewModel->GetGuildDto();
}

bool OtherGuildTopScene::init(unsigned guildId, const std::string&, GuildViewType viewType, Back back)
{
    if (!BaseMenuScene::init(nullptr))
        return false;
    // The callback below goes through the member, not the parameter, so a function set later with
    // setHeaderBackCallback is the one that runs. If none was given at init, setTitle gets an
    // empty callback.
    _back = std::move(back);
    SceneCallback onBack;
    if (_back)
        onBack = [this](BaseMenuScene*) { _back(this); };
    setTitle("", onBack, true, SideBlockType::None);
    _guildId = guildId;
    _viewType = viewType;
    if (!_top.attach(this, viewType))
        return false;
    // Actions are bound whatever the view type; attach has already decided which buttons can be
    // seen. What BtnJoin does is settled at the tap, in showJoinDialog.
    _top.bind("BtnJoin", weakly(this, &OtherGuildTopScene::showJoinDialog));
    _top.bind("BtnReject", weakly(this, &OtherGuildTopScene::showRejectDialog));
    _top.bind("SpFrameData/BtnMemberList",
              weakly(this, [this] { pushMemberList(getManagingSubDirector(), _guildId); }));
    _top.bind("BtnAdmin", weakly(this, &OtherGuildTopScene::GotoGuildManagementScene));
    _top.bind("SpFrameData/BtnPlus", weakly(this, &OtherGuildTopScene::GotoGuildManagementScene));
    _top.bind("BtnCrystal", openCrystalEffects);
    // This screen reads the guild from init, not on each entry. The calls below draw the panel
    // without waiting for the answer, which draws it again.
    GuildGetRequest();
    _top.createMasterAvatar(_guild());
    _top.createGuildInfo(this, _guild());
    addBGLayer(View::BGGuild::create());
    return true;
}

// The id is stored after the shared init has succeeded. That is early enough, because it is first
// used when the hunter confirms an answer.
bool OtherGuildTopScene::init(const Dto::GuildMemberInvitationDto& invitation, GuildViewType viewType, Back back)
{
    if (!init(invitation.guild_id, invitation.guild_name.value_or(""), viewType, std::move(back)))
        return false;
    _invitationId = invitation.id;
    return true;
}

void OtherGuildTopScene::GuildGetRequest()
{
    sendRequest([this](const RequestEnd& end) {
        _viewModel->GuildGetRequest(_guildId, weakly(this, [this, end](bool ok, const ErrorCodeDto& error) {
                                        if (!end(ok, error))
                                            return;
                                        _top.createMasterAvatar(_guild());
                                        _top.createGuildInfo(this, _guild());
                                    }));
    });
}

// The master is the member whose hunter_id equals the guild's hunter_id and whose hunter record
// came along. If the guild's hunter_id is 7 and member 7 is named A, the text begins "Aから"; if no
// such member is found, it begins with the guild.
std::string OtherGuildTopScene::_invitationText() const
{
    const GuildDto& guild = _guild();
    const Dto::HunterLiteDto* master = nullptr;
    if (guild.members) {
        for (const auto& member : *guild.members) {
            if (member.hunter_id == guild.hunter_id && member.hunter) {
                master = &*member.hunter;
                break;
            }
        }
    }
    const std::string about = "ギルド「" + guild.name + "」への入団依頼があります。";
    return master ? master->name + "から" + about : about;
}

// For a view type other than Joinable the button accepts the invitation. For Joinable it either
// joins or applies, depending on the guild's approval setting.
void OtherGuildTopScene::showJoinDialog()
{
    const GuildDto& guild = _guild();
    if (_viewType != GuildViewType::Joinable) {
        showMessageDialog(
            "ギルド勧誘", _invitationText() + "\n承認しますか？", {},
            weakly(this, &OtherGuildTopScene::invitationUpdateRequest, GuildMemberInvitationStates::Approve));
        return;
    }
    // A guild without a qualification counts as one that needs approval, so the hunter applies
    // instead of joining directly.
    const bool free =
        guild.member_qualification && guild.member_qualification->join_state == GuildApproval::NotRequired;
    const std::string text = "ギルド「" + guild.name + "」" + (free ? "に加入します。" : "に加入申請をします。");
    // Both the mode and the id are copied into the action. The guild reference points into the
    // view model, which a read may change while the dialog is open; the copies make the request
    // match the text that was confirmed.
    showMessageDialog("ギルド加入", text, {}, weakly(this, [this, free, id = guild.id] {
                          if (free)
                              joinRequest(id);
                          else
                              appliesJoinRequest(id);
                      }));
}

// Sends the same kind of update as an acceptance, with Refuse as the state; nothing is sent until
// the dialog is confirmed.
void OtherGuildTopScene::showRejectDialog()
{
    showMessageDialog("ギルド勧誘", _invitationText() + "\n拒否しますか？", {},
                      weakly(this, &OtherGuildTopScene::invitationUpdateRequest, GuildMemberInvitationStates::Refuse));
}

// The title and text are copied into the lambdas because the references may be gone by the time
// the answer arrives. On a failure end returns false and neither the dialog nor onOk runs;
// onGiveUp is left to sendRequest.
void OtherGuildTopScene::_answer(std::function<void(ViewModel::BaseGuildViewModel::Done)> send,
                                 const std::string& title, const std::string& text, Callback onOk, Callback onGiveUp)
{
    sendRequest(
        [this, send, title, text, onOk](const RequestEnd& end) {
            send(weakly(this, [this, end, title, text, onOk](bool ok, const ErrorCodeDto& error) {
                if (end(ok, error))
                    showMessageDialogOkOnly(title, text, onOk);
            }));
        },
        std::move(onGiveUp));
}

// Looks at the hunter's guild_id: 12 replaces the scene with the own top of guild 12, while 0 runs
// the fallback and leaves this screen up. If the screen is gone before the record arrives, neither
// happens.
void OtherGuildTopScene::_showMembership(Callback otherwise)
{
    // From the current rows, which the answer has just raised.
    HunterModel::getInstance()->GetHunter(weakly(this, [otherwise](const Dto::HunterDto& hunter) {
        if (hunter.guild_id == 0)
            return Maybe::call(otherwise);
        if (engine::Scene* scene = MyGuildTopScene::createScene(hunter.guild_id))
            engine::director().replaceScene(scene);
    }));
}

// Once the hunter confirms the success dialog, the membership is looked up. The fallback is empty,
// so a hunter whose record still shows no guild stays on this screen. The give-up action uses
// nothing of the screen and needs no weak wrapper.
void OtherGuildTopScene::joinRequest(unsigned guildId)
{
    _answer([this, guildId](auto done) { _viewModel->GuildJoinRequest(guildId, done); }, "ギルド加入完了",
            "ギルドへの加入処理が完了しました。", weakly(this, [this] { _showMembership({}); }),
            // Given up on, the hunter may well have joined.
            [] { GuildTopScene::enterUnlessIn(0); });
}

// Success means that the application was sent, not that the hunter is a member. With guild_id
// still 0 the join button is hidden; otherwise the hunter is taken to the guild.
void OtherGuildTopScene::appliesJoinRequest(unsigned guildId)
{
    // A guild may take the hunter at once. Otherwise it holds the application, which is not offered again: no read
    // tells an applicant that, so after a give-up the button stays, and a second application is answered as sent.
    _answer([this, guildId](auto done) { _viewModel->GuildAppliesJoinRequest(guildId, done); }, "完了",
            "入団申請を送信しました。",
            weakly(this,
                   [this] { _showMembership([this] { Maybe::setVisible(childOf(_top.panel(), "BtnJoin"), false); }); }),
            [] { GuildTopScene::enterUnlessIn(0); });
}

// Needs _invitationId, which the invitation overload of init or setInvitationId supplies.
void OtherGuildTopScene::invitationUpdateRequest(GuildMemberInvitationStates state)
{
    // Answered, the invitation is gone: an accepting hunter is led to the guild, a refusing one back to the list,
    // which reads the invitations again; as is a refusal given up on, whose outcome only that read tells.
    const Callback toTheList = weakly(this, [this] { Maybe::call(_back, this); });
    // Picks both follow-ups at once. Approve looks up the membership on success; another state
    // goes back through _back, on success and on give-up alike.
    const bool accepts = state == GuildMemberInvitationStates::Approve;
    _answer([this, state](auto done) { _viewModel->InvitationsUpdateRequest(_invitationId, state, done); }, "完了",
            "入団依頼に返信しました。", accepts ? weakly(this, [this] { _showMembership({}); }) : toTheList,
            accepts ? Callback([] { GuildTopScene::enterUnlessIn(0); }) : toTheList);
}

// The same rule as on the own top: an id of 0 opens nothing.
void OtherGuildTopScene::GotoGuildManagementScene()
{
    if (_guild().id != 0)
        pushManagement(getManagingSubDirector(), _guild().name, _viewModel->GetGuildRank());
}

engine::Node* JoinSolicitationListScene::createBackground()
{
    return View::Common::BgCommonBasicLayer::createFromWidgetReader();
}

// Passes done straight on, so the list screen learns the outcome from the view model itself.
void JoinSolicitationListScene::requestGuilds(ViewModel::BaseGuildViewModel::Done done)
{
    _viewModel->GuildInvitationsAllGetRequest(std::move(done));
}

// The rows follow the order of this vector, and openGuildAt relies on that when it turns a row
// index back into an invitation.
void JoinSolicitationListScene::showGuilds(View::GuildListView& list) const
{
    list.setViewData(_viewModel->GetGuildInvitations());
}

// The index is checked against the invitations held now, before the sound plays, so a row that no
// longer has an entry is ignored silently.
void JoinSolicitationListScene::openGuildAt(size_t index)
{
    const auto& invitations = _viewModel->GetGuildInvitations();
    if (index >= invitations.size())
        return;
    SoundController::ButtonSE();
    SubDirector* director = getManagingSubDirector();
    const auto back = weakly(director, &SubDirector::popSubScene);
    // The invitation brings both the guild's id and its own, which the answer needs. Inviting
    // makes the pushed top show the join and reject buttons, and its back function pops it to
    // return to this list.
    if (SubScene* subScene = OtherGuildTopScene::createSubScene(director, invitations[index], GuildViewType::Inviting,
                                                                [back](OtherGuildTopScene*) { back(); }))
        director->pushSubScene(subScene);
}

} // namespace QVN
