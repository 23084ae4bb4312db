// The screen that the player sends each row from, for the lost-answer trial's cancel, and how it reads its own figures
// once what was given up is settled; or why a row has none, where the trial's own screen shows the header alone.

#include "game/features/guild/GuildManagementScene.h"
#include "game/features/guild/GuildMemberScenes.h"
#include "game/records/ItemId.h"
#include "game/records/SynthesisDtos.h"
#include "game/rules/EquipLogic.h"
#include "game/ui/Routes.h"
#include "game/ui/scenes/SubDirector.h"
#include "game/ui/thumbnails/ThumbnailViews.h"
#include "platform/engine/scene/Director.h"
#include "server/api/Accounts.h"
#include "server/api/Tables.h"
#include "server/api/World.h"
#include "server/api/social/Guild.h"
#include "tests/support/game/LostAnswers.h"

namespace support::lost {
namespace {

using namespace QVN;
using namespace QVN::Model;
using E = EndpointId;
using Lines = OnScreen::Lines;
namespace table = server::api::table;
namespace master = server::api::master;

const Routes::Back stay = [] {};
/// Scrolls a guild's members to the last, who joined last.
const std::string ToTheLastMember = "until text ツバキ do drag 320 300 320 900\nframes 30\n";
constexpr server::api::Table<Dto::HunterRepairDto> Trainings{"trainings"};
constexpr server::api::Table<int32_t> BattleShopPurchases{"battle_shop_purchases"}; ///< By offer.

/// Taps the cell of a list that holds the piece, wherever the list's order puts it.
std::string tapPiece(uint32_t piece)
{
    return "tap " + View::Common::pieceCellName(piece);
}

/// Opens the screen and waits for what shows once it is filled, after the tip that a first visit shows is read and
/// closed.
std::function<void(Trying&, const Prepared&)> opens(std::function<void(const Prepared&)> open, std::string filled)
{
    return [open = std::move(open), filled = std::move(filled)](Trying& game, const Prepared& prepared) {
        open(prepared);
        game.play("frames 30\nuntil no-node CustomPageView do tap-text OK\nwait-" + filled + "\nframes 30");
    };
}

Lines always(std::string lines)
{
    return [lines = std::move(lines)](World&, Player&, const Prepared&) { return lines; };
}

OnScreen none(std::string why)
{
    return {.why = std::move(why)};
}

const OnScreen chatLine = none("a chat line, which the chat sends with no retry or cancel: one whose answer is lost "
                               "leaves the chat, which is read again at once and shows it as the server has it");

/// A mission of either kind, made ready to receive: received, it leaves the list of those under way for that of the
/// received ones; otherwise it is still offered.
OnScreen missionList(bool daily)
{
    const auto name = [daily](World& world, const Prepared& mission) {
        return daily ? world.masters
                           .get(master::DailyMissions,
                                world.store.get(table::HunterDailyMissions, me(), mission.id).daily_mission_id)
                           .name
                     : world.masters.get(master::Missions, mission.id).name;
    };
    const std::string tab = daily ? "tap button_daily_off_right\nwait-node MissionListItemView\nframes 10\n" : "";
    return {.open = opens([](const Prepared&) { replaceWith(Routes::missionList(stay)); }, "node MissionListItemView"),
            .send = [name, tab](World& world, Player&,
                                const Prepared& mission) { return tab + "tap-text " + name(world, mission); },
            .shows =
                [name, daily](World& world, Player& hunter, const Prepared& mission) {
                    const bool received =
                        daily ? world.store.get(table::HunterDailyMissions, hunter.id(), mission.id).state ==
                                    Dto::MissionProgressDto::Received
                              : world.store.get(table::HunterMissions, hunter.id(), mission.id).state ==
                                    Dto::MissionProgressDto::Received;
                    const std::string shown = name(world, mission);
                    if (!received)
                        return "expect-text " + shown;
                    // A daily mission received stays in its list, where a tap sends nothing more; a mission moves
                    // to the tab of those received.
                    return daily ? "tap-text " + shown +
                                       "\nframes 10\nexpect-no-node MissionReceivedDialogView\nexpect-no-node "
                                       "SimpleDialogLayer"
                                 : "expect-no-text " + shown + "\ntap button_achieved_off\nwait-text " + shown;
                }};
}

/// A list of the hunter's pieces or materials in sell mode, after a sale: the count held of the room, no picks, and
/// what was prepared gone from the list and from the server, which sold that and no other in its place.
template <class Row>
Lines holds(Dto::InventoryCapacityDto Dto::InventoriesDto::*kind, server::api::Table<Row> rows,
            std::string (*cellName)(unsigned))
{
    return [kind, rows, cellName](World& world, Player& hunter, const Prepared& sold) {
        EXPECT_FALSE(world.store.has(rows, hunter.id(), sold.id)) << "the screen sold another";
        const Dto::InventoryCapacityDto& room = hunter.hunter.inventories.*kind;
        return "expect-text " + std::to_string(room.used) + "/" + std::to_string(room.max) +
               "\nexpect-text 0/10\nexpect-no-node " + cellName(sold.id);
    };
}

/// The training's slots, where the first is in training or done, or a slot may be bought: each slot of the server's
/// stands as it has it, a training in its slot and the others vacant, once the screen that sent it has led back to
/// them (`back`: what shows there).
OnScreen trainingSlots(Lines send, std::string back = {})
{
    return {.open = opens([](const Prepared&) { replaceWith(Routes::equipRepair(stay)); }, "node RepairListItemView"),
            .send = std::move(send),
            .shows = [back](World& world, Player& hunter, const Prepared& piece) {
                // A piece prepared to train is the one that the first slot trains.
                if (piece.id != 0) {
                    EXPECT_EQ(world.store.get(Trainings, hunter.id(), 1).hunter_equip_id, piece.id)
                        << "the screen trains another";
                }
                std::string lines = back;
                for (uint32_t slot = 1; slot <= hunter.hunter.max_autoupgrades; ++slot) {
                    const std::string row = "RepairListItemView[" + std::to_string(slot - 1) + "]";
                    lines +=
                        world.store.find(Trainings, hunter.id(), slot)
                            ? "expect-node " + row + "/frame_repair\nexpect-no-node " + row + "/frame_repair_vacancy\n"
                            : "expect-node " + row + "/frame_repair_vacancy\n";
                }
                return lines;
            }};
}

/// Another hunter's status, sent from with the taps: its buttons offer what the two hunters' relation on the server
/// allows, and the status of a hunter the player blocks is not shown at all.
OnScreen statusOf(std::string filled, std::string send)
{
    return {.open =
                opens([](const Prepared& other) { replaceWith(Routes::otherStatusById(other.id)); }, std::move(filled)),
            .send = always(std::move(send)),
            .shows = [](World& world, Player& hunter, const Prepared& other) -> std::string {
                if (world.store.has(table::Blocks, hunter.id(), other.id))
                    return "wait-text ステータスを参照出来ません。\ntap SimpleDialogLayer/BtnOk\nwait-no-node "
                           "SimpleDialogLayer";
                const auto relation = world.store.find(table::HunterFriends, hunter.id(), other.id);
                const char* offered = !relation                                          ? "button_friend_application"
                                      : relation->state == Dto::HunterFriendDto::Friends ? "button_friend_release"
                                      : relation->hunter_id == hunter.id() ? "button_friend_application_release"
                                                                           : "button_friend_application";
                std::string lines = "wait-node " + std::string(offered) + "\n";
                for (const char* button :
                     {"button_friend_application", "button_friend_release", "button_friend_application_release"})
                    if (button != std::string_view(offered))
                        lines += "expect-no-node " + std::string(button) + "\n";
                return lines + "expect-node button_block";
            }};
}

/// The name of the hunter who made the application, which its guild keeps.
std::string applicantOf(World& world, const Prepared& application)
{
    return world.player(world.store.get(table::Applications, application.other, application.id).hunter_id).hunter.name;
}

/// That many of the rows shown, and no more.
std::string rowsOf(const std::string& row, size_t count)
{
    return (count ? "wait-node " + row + "[" + std::to_string(count - 1) + "]\n" : std::string()) + "expect-no-node " +
           row + "[" + std::to_string(count) + "]";
}

/// The set dialog, opened from the equip screen as a player opens it, up to what shows once it is `filled`.
std::function<void(Trying&, const Prepared&)> setDialog(const std::string& filled)
{
    return opens([](const Prepared&) { replaceWith(Routes::hunterEquip(nullptr, stay)); },
                 "node deck/weapon\nframes 30\ntap myset\nwait-" + filled + "\nframes 30");
}

/// The first two sets of the dialog as the server keeps them: a place that holds a piece shows it in its frame, and
/// an empty one, or one whose piece is gone, shows the mark to add one without a frame. Then the dialog is closed, and
/// the equip screen shows the power of what the server has the hunter wear.
std::string setsAsStored(World& world, Player& hunter, const Prepared&)
{
    static constexpr std::pair<const char*, Dto::EquipType> Places[] = {
        {"@weapon", Dto::EquipType::Weapon}, {"@head", Dto::EquipType::Head}, {"@body", Dto::EquipType::Body},
        {"@leg", Dto::EquipType::Feet},      {"@back", Dto::EquipType::Back}, {"@acce", Dto::EquipType::Accessory}};
    const auto decks = world.store.find(table::HunterDecks, hunter.id(), hunter.id()).value_or(Dto::HunterDeckDto());
    std::string lines;
    for (size_t set = 0; set < 2; ++set) {
        const std::string card = "EquipMysetItemView[" + std::to_string(set) + "]";
        lines += "wait-text-in " + card + "/@title " + decks.decks[set].name + "\n";
        for (const auto& [place, type] : Places) {
            const bool held = EquipLogic::isExists(*decks.decks[set].equips.hunterEquipDtoByEquipType(type));
            lines += std::string(held ? "wait-node " : "wait-no-node ") + card + "/" + place + "/frame\n";
        }
    }
    return lines + "tap +button_close\nwait-no-node EquipMysetLayer\nwait-scene EquipScene\nframes 30\nexpect-text " +
           std::to_string(hunter.hunter.total_power);
}

/// A set's button on the set dialog, pressed, and the question that it asks accepted.
OnScreen setConfirmed(const std::string& button, const std::string& question)
{
    return {.open = setDialog("node EquipMysetItemView"),
            .send = always("tap " + button + "\nwait-text " + question + "\nframes 20\ntap SimpleDialogLayer/BtnOk"),
            .shows = setsAsStored};
}

/// A founding or a join, sent with the taps from the button `offered`: a hunter who is in a guild now is led to its
/// top, and one who is not is offered the button still.
OnScreen joining(std::function<void(const Prepared&)> open, std::string filled, std::string send, std::string offered)
{
    return {.open = opens(std::move(open), std::move(filled)),
            .send = always(std::move(send)),
            .shows = [offered](World&, Player& hunter, const Prepared&) {
                return hunter.hunter.guild_id != 0 ? "wait-scene MyGuildTopScene" : "expect-node " + offered;
            }};
}

/// The guild's management, where the hunter of `rank` leaves or dissolves the guild with the entry `entry`. Given up, a
/// hunter who is in no guild now is led to the search for one.
OnScreen farewell(GuildRank::Enum rank, const std::string& entry)
{
    const std::string confirm = "PanelBack/SpriteBase/";
    return {.open = opens([rank](const Prepared&) { replaceWith(GuildManagementScene::createScene("", rank, stay)); },
                          "text " + entry),
            .send =
                always("tap-text " + entry + "\nwait-node " + confirm + "BtnOk\nframes 20\ntap " + confirm + "BtnOk"),
            .shows = [](World&, Player& hunter, const Prepared&) {
                return hunter.hunter.guild_id == 0 ? "wait-scene GuildSearchTopScene\nwait-node BtnCreate\nframes 30\n"
                                                     "until no-node NewsWebview do tap-text OK\nframes 30\n"
                                                     "until no-node CustomPageView do tap-text OK"
                                                   : "expect-scene GuildManagementScene";
            }};
}

} // namespace

const std::map<EndpointId, OnScreen>& screens()
{
    static const std::map<EndpointId, OnScreen> all = {
        // Account and hunter
        {E::UserRegister, none("the title's, before the player has a hunter or a header")},
        {E::UserLogin, none("the title's, which leaves for the home")},
        {E::HunterCreate, none("the hunter creator's last step, which leaves for the tutorial")},
        {E::UserInvitationRegister, none("the invitation code of the web pages, which shows no figures")},
        {E::UserSettingsUpdate,
         {.open = opens([](const Prepared&) { replaceWith(Routes::otherMenu()); },
                        "node MenuListRow\ndrag 320 300 320 600\nframes 30\ntap-text オプション\n"
                        "wait-node OptionDialogView\nframes 20"),
          // The guild chat turned the other way from the server's.
          .send =
              [](World& world, Player& hunter, const Prepared&) {
                  const bool active =
                      world.store.get(table::AccountStates, hunter.id(), hunter.id()).setting.guild_chat_active;
                  return std::string("tap ") + (active ? "GuildChatOffButton" : "GuildChatOnButton") +
                         "\ntap CloseButton";
              },
          // The dialog stays with the choice, which is the server's now: closing it sends nothing more, where a
          // send would meet a failure and keep the dialog.
          .shows = always("expect-node OptionDialogView\nserver fail /user/settings/update 500\ntap CloseButton\n"
                          "wait-no-node OptionDialogView\nframes 20\nexpect-no-node SimpleDialogLayer")}},
        // The other gender, paid for. Given up, the avatar maker leads to the shop's menu, which shows no look: the
        // crystals paid are its header's.
        {E::HuntersAppearancesUpdate,
         {.open = opens([](const Prepared&) { replaceWith(Routes::shop(Routes::ShopDialog::None)); },
                        "node button_avatar\nframes 30\ntap button_avatar\nwait-node AvatarMakingView\n"
                        "wait-no-node ShortLoadingLayer"),
          .send = always("tap BtnChangeGender\nframes 30\ntap BtnEnter\nwait-text よろしいですか？\nframes 20\n"
                         "tap SimpleDialogLayer/BtnOk"),
          .shows = always("wait-scene ShopScene\nwait-node button_avatar\nframes 30")}},
        // Saved, as the server has it, the profile leads back to the status as a save does, which shows the name,
        // as the header does; otherwise it stays with what the player typed.
        {E::HuntersProfileUpdate,
         {.open = opens([](const Prepared&) { replaceWith(Routes::myStatus()); },
                        "node BtnProfileChange\nframes 30\ntap BtnProfileChange\nwait-scene ProfileScene\n"
                        "wait-node BtnConfirm"),
          .send = always("tap NodeNameInput/EditBox\nerase 10\ntype ハンター\ntap BtnConfirm"),
          .shows =
              [](World&, Player& hunter, const Prepared&) {
                  if (hunter.hunter.name == "ハンター")
                      return std::string("wait-scene MyStatusScene\nwait-text ハンター");
                  return "expect-scene ProfileScene\nexpect-text-in NodeNameInput " + hunter.hunter.name +
                         "\nexpect-text-in NodeCommentInput " + hunter.hunter.introduction;
              }}},
        {E::HuntersTutorialUpdate,
         none("a step of the tutorial, sent as it plays: given up, the tutorial leaves for the title")},
        {E::HuntersIncentive,
         none("the review's question after a quest, which closes once answered or given up: the gift that it brings "
              "waits in the present box")},
        {E::HuntersRecordsEquipsAllGet,
         none("the encyclopedia's read as it opens, which offers no retry or cancel: a failure leaves its grids "
              "empty")},
        {E::HuntersRecordsMonstersAllGet,
         none("the encyclopedia's read as it opens, which offers no retry or cancel: a failure leaves its grids "
              "empty")},
        {E::HuntersHome,
         none("the home's summary, read as the home opens: given up, the home stays without it, and the rewards "
              "that it claims for a quest left unclaimed wait in the present box")},
        {E::ClientDifferencesAllGet, none("the tables' own fetch, which no screen sends")},
        {E::Logger, none("a line of the log, which no screen shows")},
        {E::NewArrivalsReset, none("clears a page's mark of what is new as the page opens")},
        {E::CommunityTokenCreate, none("a token for the web pages, which shows no figures")},
        {E::TestHuntersCrystalAdd, none("a test's own request")},
        {E::TestHuntersGoldAdd, none("a test's own request")},
        // Equipment
        {E::HuntersEquipsUpdate,
         {.open = opens([](const Prepared&) { replaceWith(Routes::hunterEquip(nullptr, stay)); }, "node deck/weapon"),
          // The spare sword.
          .send =
              [](World&, Player&, const Prepared& piece) {
                  return "tap deck/weapon\nwait-scene EquipChangeScene\nframes 60\n" + tapPiece(piece.id) +
                         "\nwait-node EquipChangeDialogLayer\nframes 30\ntap +ok_button";
              },
          // The hunter's power with what the server has them wear.
          .shows =
              [](World&, Player& hunter, const Prepared& piece) {
                  EXPECT_EQ(hunter.hunter.hunter_equips.weapon.id, piece.id) << "the screen put on another";
                  return "wait-scene EquipScene\nframes 30\nexpect-text " + std::to_string(hunter.hunter.total_power);
              }}},
        // Loaded, as the server has it, the set dialog hands the equip screen the hunter as a load does, and closes.
        {E::HuntersDecksLoad,
         {.open = setDialog("node EquipMysetItemView"),
          .send =
              always("tap EquipMysetItemView[0]/+equip_button\nwait-text "
                     "マイセット1に登録されている装備をハンターに装備します。\nframes 20\ntap SimpleDialogLayer/BtnOk"),
          .shows =
              [](World& world, Player& hunter, const Prepared& prepared) {
                  const auto decks = world.store.get(table::HunterDecks, hunter.id(), hunter.id());
                  if (hunter.hunter.hunter_equips.weapon.id != decks.decks[0].equips.weapon.id)
                      return setsAsStored(world, hunter, prepared);
                  return "wait-no-node EquipMysetLayer\nwait-scene EquipScene\nframes 30\nexpect-text " +
                         std::to_string(hunter.hunter.total_power);
              }}},
        // The second set, overwritten with what the hunter wears.
        {E::HuntersDecksRegister, setConfirmed("EquipMysetItemView[1]/+register_button",
                                               "ハンターの現在の装備・サブ装備でマイセット2を上書きします。")},
        // The first set's weapon was sold: the dialog resets the set after its notice as it opens.
        {E::HuntersDecksReset,
         {.open = setDialog("text マイセット1に登録されている武器が存在しません。"),
          .send = always("tap SimpleDialogLayer/BtnOk"),
          .shows = setsAsStored}},
        {E::SynthesisEquipsLock,
         {.open = opens(
              [](const Prepared& piece) {
                  pushed([&piece](SubDirector* director) { return Routes::equipDetail(director, piece.id, stay); });
              },
              "node button_unlock"),
          .send = always("tap button_unlock"),
          .shows =
              [](World&, Player& hunter, const Prepared& piece) {
                  const uint32_t state = hunter.equip(piece.id).state;
                  const bool locked =
                      state == Dto::HunterEquipDto::Locked || state == Dto::HunterEquipDto::LockedAndRepairing;
                  return locked ? "expect-node button_lock\nexpect-no-node button_unlock"
                                : "expect-node button_unlock\nexpect-no-node button_lock";
              }}},
        {E::SynthesisEquipsUpgrade,
         {.open = opens(
              [](const Prepared& pieces) {
                  pushed(
                      [&pieces](SubDirector* director) { return Routes::strengthenPiece(director, pieces.id, stay); });
              },
              "node StrengthenStatusView"),
          // The spare piece set up to feed it.
          .send =
              [](World&, Player&, const Prepared& pieces) {
                  return "tap +resource_1\nwait-scene EquipStrengthenSelectResourceScene\nwait-node BaseEquipItemView\n"
                         "frames 30\n" +
                         tapPiece(pieces.other) +
                         "\nframes 10\ntap footer/strengthen_footer/+decide_button\n"
                         "wait-scene EquipStrengthenTopScene\nframes 30\ntap +strengthen_button\n"
                         "wait-node StrengthenConfirmDialogLayer\nframes 30\n"
                         "tap StrengthenConfirmDialogLayer/panel/buttons/+ok";
              },
          // The target at the level it has now, the piece fed gone from the materials, and nothing left to send:
          // 強化する takes no touch.
          .shows =
              [](World& world, Player& hunter, const Prepared& pieces) {
                  EXPECT_FALSE(world.store.has(table::HunterEquips, hunter.id(), pieces.other))
                      << "the screen fed another";
                  return "expect-text-in @level_before " + std::to_string(hunter.equip(pieces.id).level) +
                         "\nexpect-text-in @zeny_cost 0\ntap-at 320 200\nframes 20\n"
                         "expect-no-node StrengthenConfirmDialogLayer\nexpect-no-node SimpleDialogLayer";
              }}},
        {E::SynthesisEquipsEvolve,
         {.open = opens(
              [](const Prepared& piece) {
                  pushed([&piece](SubDirector* director) { return Routes::evolvePiece(director, piece.id, stay); });
              },
              "node +evolve_button"),
          .send = always("tap +evolve_button\nwait-node Panel/+ok\nframes 20\ntap Panel/+ok"),
          // Evolved, the piece begins again at level 1 with nothing to evolve yet: the screen asks no zeny and
          // 進化する takes no touch.
          .shows =
              [](World& world, Player& hunter, const Prepared& piece) {
                  const auto kept = world.store.find(table::HunterEquips, hunter.id(), piece.id);
                  if (kept && kept->level > 1)
                      return std::string("expect-no-text-in @zeny_cost 0");
                  return std::string(
                      "expect-text-in @zeny_cost 0\ntap-at 472 190\nframes 20\nexpect-no-node Panel/+ok\n"
                      "expect-no-node SimpleDialogLayer");
              }}},
        {E::SynthesisEquipsSell,
         {.open =
              opens([](const Prepared&) { replaceWith(Routes::equipList(stay)); }, "node EquipListScene\nframes 60"),
          .send =
              [](World&, Player&, const Prepared& piece) {
                  return "tap navigation/+change_sell\nwait-node footer/sell_footer/+sell_button\n" +
                         tapPiece(piece.id) +
                         "\nframes 10\ntap footer/sell_footer/+sell_button\nwait-node EquipSellDialogLayer\nframes 20\n"
                         "tap panel/buttons/+ok";
              },
          .shows = holds(&Dto::InventoriesDto::equip, table::HunterEquips, View::Common::pieceCellName)}},
        {E::SynthesisMaterialsSell,
         {.open = opens([](const Prepared&) { replaceWith(Routes::materialList(stay)); }, "node MaterialListLayer"),
          .send =
              [](World&, Player&, const Prepared& material) {
                  return "tap +change_sell\nframes 20\ntap " + View::Common::materialCellName(material.id) +
                         "\nframes 10\ntap +sell_button\nwait-node MaterialSellDialogLayer\nframes 20\n"
                         "tap MaterialSellDialogLayer/+ok";
              },
          .shows = holds(&Dto::InventoriesDto::material, table::HunterMaterials, View::Common::materialCellName)}},
        // Training
        {E::HuntersAutoupgradesExtend, trainingSlots(always("tap frame_repair_extension\nwait-node ExtendDialogView\n"
                                                            "tap ExtendDialogView/button_ok"))},
        // The spare piece.
        {E::HuntersAutoupgradesStart,
         trainingSlots(
             [](World&, Player&, const Prepared& piece) {
                 return "tap RepairListItemView[0]/frame_repair_vacancy\nwait-scene RepairEquipSelectionScene\n"
                        "wait-node BaseEquipItemView\nframes 30\n" +
                        tapPiece(piece.id) + "\nframes 10\ntap +decide_repair_select";
             },
             // Begun, as the server has it, the training leads back to the slots as a success does, where a
             // second tap would be refused.
             "wait-scene EquipRepairScene\nwait-node RepairListItemView\nframes 10\n")},
        {E::HuntersAutoupgradesComplete, trainingSlots(always("tap frame_repair"))},
        {E::HuntersAutoupgradesShortcut, trainingSlots(always("tap frame_repair\nwait-node RepairShortcutDialogView\n"
                                                              "tap RepairShortcutDialogView/button_ok"))},
        {E::HuntersAutoupgradesCancel, none("sent by no screen: a training ends by its time or its shortcut")},
        // Rewards
        {E::HuntersStocksReceive,
         {.open = opens([](const Prepared&) { replaceWith(Routes::presentBox(stay)); }, "node PresentBoxItemView"),
          .send =
              [](World& world, Player& hunter, const Prepared& stock) {
                  return "tap-text " + world.store.get(table::HunterStocks, hunter.id(), stock.id).description;
              },
          // The box's count, and the present gone from the page once it was received.
          .shows =
              [](World& world, Player& hunter, const Prepared& stock) {
                  const auto box = world.store.all(table::HunterStocks, hunter.id());
                  const auto waiting =
                      std::ranges::count(box, uint16_t(Dto::HunterStockDto::Waiting), &Dto::HunterStockDto::state);
                  // A present received leaves the box for the history; its text is that of the gift for a review.
                  const bool kept = world.store.find(table::HunterStocks, hunter.id(), stock.id).has_value();
                  std::string text;
                  for (const auto& [id, gift] : world.masters.rows(master::Gifts))
                      if (gift.occasion == "review")
                          text = gift.description;
                  return "expect-text " + std::to_string(waiting) + "/200\n" +
                         (kept ? "expect-text " : "expect-no-text ") + text;
              }}},
        {E::MissionsReceive, missionList(false)},
        {E::DailyMissionsReceive, missionList(true)},
        // Gacha and shops
        // The gacha prepared, found by its id among those of its category.
        {E::GachasPlay,
         {.open = opens([](const Prepared&) { replaceWith(Routes::gachaTop(1)); }, "node @gachabutton_3"),
          .send =
              [](World&, Player&, const Prepared& gacha) {
                  return "tap gacha-" + std::to_string(gacha.id) +
                         "/@gachabutton_3\nwait-node SimpleDialogLayer\ntap SimpleDialogLayer/BtnOk";
              },
          // The next draw's question counts the crystals that are left.
          .shows =
              [](World&, Player& hunter, const Prepared& gacha) {
                  return "tap gacha-" + std::to_string(gacha.id) + "/@gachabutton_3\nwait-text クリスタル : " +
                         std::to_string(hunter.itemCount(ItemId::Crystal)) +
                         " →\ntap SimpleDialogLayer/BtnCancel\nwait-no-node SimpleDialogLayer";
              }}},
        {E::ShopsItemPurchase, none("the zeny shop, whose rows show only each pack's name and price: the crystals paid "
                                    "and the zeny bought are the header's")},
        {E::ShopsInventoriesEquipsExtend,
         none("the shop's menu and the extension's question, which show no room: the list of pieces counts it, and "
              "the crystals paid are the header's")},
        {E::ShopsInventoriesMaterialsExtend,
         none("the shop's menu and the extension's question, which show no room: the list of materials counts it, "
              "and the crystals paid are the header's")},
        {E::ShopsCrystalsCredit,
         none("the store's, not a screen's: it sends a credit again until it is answered, with no dialog to cancel, "
              "and the crystals credited are the header's")},
        {E::ShopsAgeConfirm, none("the age question, which closes as it is sent and waits for no answer")},
        {E::ShopsAgeAllGet,
         none("the crystal shop's read as it opens, which closes the shop once given up: the month's spending that "
              "it begins anew shows nowhere")},
        {E::BattleshopsItemPurchase,
         {.open = opens([](const Prepared&) { replaceWith(Routes::pvpEntrance()); },
                        "node button_shop\nframes 30\ntap button_shop\nwait-node PvPShopListItemView"),
          .send =
              [](World&, Player&, const Prepared& offer) {
                  return "tap offer-" + std::to_string(offer.id) +
                         "\nwait-text 交換しますか？\nframes 20\ntap PvPShopConfirmDialog/ok";
              },
          // The medals that are left, from the offer prepared.
          .shows =
              [](World& world, Player& hunter, const Prepared& offer) {
                  EXPECT_EQ(world.store.find(BattleShopPurchases, hunter.id(), offer.id), 1)
                      << "the screen exchanged another";
                  return "expect-text-in medal/text " + std::to_string(hunter.state.medals);
              }}},
        // Quests
        {E::QuestsHelpersAllGet,
         none("the helpers' read as the deck opens, which offers no retry or cancel: it keeps only which helpers "
              "were offered, for the quest's start to check")},
        {E::QuestsIdgen, none("a room's id, which no screen shows")},
        {E::QuestsGameStart, none("the start of a room's quest, which leaves for the battle")},
        {E::QuestsGameEnd, none("the end of a room's quest, which leaves for the result")},
        // Player versus player
        {E::PvPIdgen, none("a room's id, which no screen shows")},
        // Between hunters
        {E::HuntersFriendsRequestCreate,
         statusOf("node button_friend_application",
                  "tap button_friend_application\nwait-node SimpleDialogLayer\ntap SimpleDialogLayer/BtnOk")},
        {E::HuntersFriendsRequestUpdate,
         {.open = opens([](const Prepared&) { replaceWith(Routes::friendList(Routes::FriendTab::Received, stay)); },
                        "node FriendListItem"),
          .send =
              [](World& world, Player&, const Prepared& other) {
                  return "tap-text " + world.player(other.id).hunter.name +
                         "\nwait-node FriendApprovalLayer\nframes 20\ntap FriendApprovalLayer/BtnOk";
              },
          // Accepted, the request leaves the received ones.
          .shows =
              [](World& world, Player& hunter, const Prepared& other) {
                  const auto relation = world.store.find(table::HunterFriends, hunter.id(), other.id);
                  const bool asked = relation && relation->state == Dto::HunterFriendDto::Pending;
                  return (asked ? "expect-text " : "expect-no-text ") + world.player(other.id).hunter.name;
              }}},
        {E::HuntersFriendsDelete, statusOf("node button_friend_release", "tap button_friend_release")},
        {E::HuntersBlocksRegister,
         statusOf("node button_block", "tap button_block\nwait-node SimpleDialogLayer\ntap SimpleDialogLayer/BtnOk")},
        {E::HuntersBlocksRemove,
         {.open = opens([](const Prepared&) { replaceWith(Routes::otherMenu()); },
                        "node MenuListRow\nframes 30\ntap-text ブロックリスト\nwait-scene BlockListScene\n"
                        "wait-node FriendListItem"),
          .send =
              [](World& world, Player&, const Prepared& other) {
                  return "tap-text " + world.player(other.id).hunter.name +
                         "\nwait-node SpriteBase/BtnOk\nframes 20\ntap SpriteBase/BtnOk";
              },
          // The list read again: as many rows as the server has blocks, and the hunter lifted gone from them.
          .shows =
              [](World& world, Player& hunter, const Prepared& other) {
                  const bool still = world.store.has(table::Blocks, hunter.id(), other.id);
                  return rowsOf("FriendListItem", world.store.all(table::Blocks, hunter.id()).size()) + "\n" +
                         (still ? "expect-text " : "expect-no-text ") + world.player(other.id).hunter.name;
              }}},
        {E::MessagesWorldCreate, chatLine},
        {E::MessagesGuildCreate, chatLine},
        {E::MessagesPrivateCreate, chatLine},
        {E::GuildsCreate,
         joining([](const Prepared&) { replaceWith(Routes::guildSearchTop()); },
                 "node BtnCreate\nframes 30\nuntil no-node NewsWebview do tap NewsWebview/BtnOk",
                 "tap BtnCreate\nwait-node GuildCrystalUseConfrimLayer\ntap GuildCrystalUseConfrimLayer/BtnOk",
                 "BtnCreate")},
        // The management's title, which names the guild as the server has it once a renaming is given up.
        {E::GuildsUpdate,
         {.open = opens([](const Prepared& guild) { replaceWith(Routes::myGuildTop(guild.id)); },
                        "node BtnAdmin\nframes 30\ntap BtnAdmin\nwait-scene GuildManagementScene\n"
                        "wait-text ギルド情報編集"),
          .send = always("tap-text ギルド情報編集\nwait-node GuildSettingEditLayer\nframes 20\ntap TextField[0]\n"
                         "erase 20\ntype 新しい名前\ntap BtnOk"),
          .shows =
              [](World& world, Player&, const Prepared& guild) {
                  return "wait-text-in SecondHeaderView " + server::api::Guild(world, guild.id).record.name;
              }}},
        {E::GuildsLeave, farewell(GuildRank::SubMaster, "ギルド脱退")},
        {E::GuildsDissolution, farewell(GuildRank::Master, "ギルド解散")},
        // The member's rank as the server has it: a sub-master is offered the release.
        {E::GuildsMembersAppoint,
         {.open = opens([](const Prepared&) { replaceWith(SubMasterSelectScene::createScene(stay)); }, "text ベテラン"),
          .send = always(ToTheLastMember + "tap-text ツバキ\nwait-text サブマスターに任命します。\nframes 20\n"
                                           "tap GuildManagementConfrimLayer/BtnOk"),
          .shows =
              [](World& world, Player&, const Prepared& member) {
                  const bool appointed =
                      server::api::Guild(world, member.other).member(member.id).rank == GuildRank::SubMaster;
                  return ToTheLastMember + "tap-text ツバキ\nwait-text " +
                         (appointed ? "サブマスターから解除します。" : "サブマスターに任命します。") +
                         "\ntap GuildManagementConfrimLayer/BtnCancel\nwait-no-node GuildManagementConfrimLayer";
              }}},
        // The members to expel, read again once it is given up: their count, and the member still there if kept.
        {E::GuildsMembersExpel,
         {.open =
              opens([](const Prepared&) { replaceWith(GuildMemberRemoveScene::createScene(stay)); }, "text ベテラン"),
          .send = always(ToTheLastMember + "tap-text ツバキ\nwait-text ギルドから除名します。\nframes 20\n"
                                           "tap GuildManagementConfrimLayer/BtnOk"),
          .shows =
              [](World& world, Player&, const Prepared& member) {
                  const server::api::Guild guild(world, member.other);
                  const bool kept = std::ranges::any_of(*guild.record.members,
                                                        [&](const auto& each) { return each.hunter_id == member.id; });
                  return "wait-text-in TxFriendCount " + std::to_string(guild.record.members->size()) + "/" +
                         std::to_string(guild.record.max_member_count) + "\n" +
                         (kept ? ToTheLastMember + "expect-text ツバキ" : std::string());
              }}},
        {E::GuildsMembersDonate,
         {.open = opens([](const Prepared& guild) { replaceWith(Routes::myGuildTop(guild.id)); }, "node BtnPlus"),
          .send = always("tap BtnPlus\nwait-node GuildInvestmentDialogLayer\ntap GuildInvestmentDialogLayer/BtnOk\n"
                         "wait-text Zenyをギルド資金として投資しますか？\ntap SimpleDialogLayer/BtnOk"),
          // The guild's funds, with what was given.
          .shows =
              [](World& world, Player&, const Prepared& guild) {
                  return "expect-text-in TxGuildMoney " +
                         std::to_string(server::api::Guild(world, guild.id).record.funds.total_gold);
              }}},
        {E::GuildsMembersCrystalOffer,
         {.open = opens([](const Prepared& guild) { replaceWith(Routes::myGuildTop(guild.id)); },
                        "node BtnCrystal\nframes 30\ntap BtnCrystal\nwait-scene GuildCrystalScene\nwait-node "
                        "GuildCrystalItem"),
          .send =
              [](World&, Player&, const Prepared& offering) {
                  return "tap crystal-" + std::to_string(offering.other) +
                         "/BtnInvest\nwait-node GuildCrystalUseConfrimLayer\nframes 20\n"
                         "tap GuildCrystalUseConfrimLayer/BtnOk";
              },
          // As many effects lit as the guild has running, that of the crystal prepared among them.
          .shows =
              [](World& world, Player&, const Prepared& offering) {
                  const auto& effects = server::api::Guild(world, offering.id).record.effects;
                  EXPECT_TRUE(std::ranges::any_of(effects, [&](const auto& effect) {
                      return effect.item_id == offering.other;
                  })) << "the screen offered another";
                  return rowsOf("SpActivate", effects.size());
              }}},
        {E::GuildsJoin,
         joining([](const Prepared& guild) { replaceWith(Routes::otherGuildTop(guild.id)); }, "node BtnJoin",
                 "tap BtnJoin\nwait-text に加入します。\ntap SimpleDialogLayer/BtnOk", "BtnJoin")},
        // A hunter kept out of the guild cannot read whether it holds the application: the top offers it still,
        // and a second one is answered as sent.
        {E::GuildsMembersAppliesCreate,
         joining([](const Prepared& guild) { replaceWith(Routes::otherGuildTop(guild.id)); }, "node BtnJoin",
                 "tap BtnJoin\nwait-text に加入申請をします。\ntap SimpleDialogLayer/BtnOk", "BtnJoin")},
        {E::GuildsMembersAppliesUpdate,
         {.open = opens([](const Prepared& application) { replaceWith(Routes::myGuildTop(application.other)); },
                        "node BtnAdmin\nframes 30\ntap BtnAdmin\nwait-scene GuildManagementScene\ntap-text 入団管理\n"
                        "wait-scene JoinRequestListScene\nwait-node GuildMemberListItem"),
          .send =
              [](World& world, Player&, const Prepared& application) {
                  return "tap-text " + applicantOf(world, application) +
                         "\nwait-node GuildJoinRequestConfrimLayer\nframes 20\ntap GuildJoinRequestConfrimLayer/BtnOk";
              },
          // Approved, the application leaves the list: as many rows as the guild has applications.
          .shows =
              [](World& world, Player&, const Prepared& application) {
                  return rowsOf("GuildMemberListItem", world.store.all(table::Applications, application.other).size());
              }}},
        {E::GuildsMembersInvitationsSend,
         none("the invitation from another hunter's status, which shows nothing of it: the status offers to invite "
              "while the hunter is in no guild, invited or not")},
        // Accepted from the invitation's guild top: a hunter who is in that guild now is led to its top, where
        // nothing offers to answer again; one who is not is offered the invitation still.
        {E::HuntersGuildsMembersInvitationsUpdate,
         {.open = opens([](const Prepared&) { replaceWith(Routes::guildSearchTop()); },
                        "node BtnCreate\nframes 30\nuntil no-node NewsWebview do tap NewsWebview/BtnOk\n"
                        "tap BtnSolicitation\nwait-scene JoinSolicitationListScene\nwait-node GuildListItem"),
          .send = always("tap GuildListItem[0]\nwait-scene OtherGuildTopScene\nwait-node BtnReject\nframes 20\n"
                         "tap BtnJoin\nwait-text 承認しますか？\nframes 20\ntap SimpleDialogLayer/BtnOk"),
          .shows =
              [](World& world, Player& hunter, const Prepared&) {
                  return hunter.hunter.guild_id != 0
                             ? "wait-scene MyGuildTopScene\nwait-text-in SecondHeaderView " +
                                   server::api::Guild(world, hunter.hunter.guild_id).record.name +
                                   "\nwait-node BtnAdmin\nexpect-no-node BtnReject\nexpect-no-node BtnJoin"
                             : std::string("expect-scene OtherGuildTopScene\nexpect-node BtnReject");
              }}},
    };
    return all;
}

} // namespace support::lost
