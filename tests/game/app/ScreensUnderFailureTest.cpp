// Every route, opened while the first request of its screen fails: the server down, slower than the time-out, in
// maintenance, or answering 500. Each shows a dialog, recovers once the server is back, and leaves neither a loading
// indicator up nor a black window. The routes come from the route table, so that a new one fails here until it is
// listed below: with how to open it, or why it cannot be opened alone.

#include "game/model/GlobalContext.h"
#include "game/model/tables/master/AvatarPartsModel.h"
#include "game/model/tables/master/MaterialsModel.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/model/tables/user/InventoryModels.h"
#include "game/records/GachaDtos.h"
#include "game/ui/Routes.h"
#include "game/ui/scenes/SubDirector.h"
#include "platform/engine/io/HttpClient.h"
#include "platform/engine/render/Window.h"
#include "platform/engine/scene/Director.h"
#include "server/api/World.h"
#include "tests/support/game/Game.h"
#include "tools/drive/Sight.h"

#include <gtest/gtest.h>

namespace QVN {
namespace {

using namespace std::chrono_literals;
using support::pushed;
using support::replaceWith;

/// How a route is opened in a test; null where it cannot be opened alone.
using Open = std::function<void()>;

struct Way {
    Open open;
    /// What the screen shows once its first answers are in, as a journey waits for it: "node PATH", "text TEXT".
    std::string filled;
    /// For a screen that sends no request as it opens, or that cannot be opened alone: why.
    std::string why;
    /// Shows what the tables hold: opened with the server down, it shows `filled` without a dialog.
    bool quietly = false;
    /// Where a failure that offers no retry leads, when that is not the screen itself.
    std::string afterFailure;
    /// Asks only for files, which the server goes on serving in maintenance.
    bool onlyFiles = false;
    /// What a failing answer strikes, where the screen's own requests are not the first to go out: a piece of their
    /// paths. A lookup that the game makes in passing, as of a chat line's hunter, shows no dialog of its own.
    std::string strikes;
};

Way opens(Open open, std::string filled)
{
    return {.open = std::move(open), .filled = std::move(filled)};
}

Way quietly(Open open, std::string shows, std::string why)
{
    return {.open = std::move(open), .filled = std::move(shows), .why = std::move(why), .quietly = true};
}

Way notAlone(std::string why)
{
    return {.why = std::move(why)};
}

unsigned ownedEquip()
{
    for (const auto& [id, equip] : Model::HunterEquipsModel::getInstance()->rows())
        return id;
    throw std::runtime_error("the hunter owns no equipment");
}

Model::Dto::HunterDto ownHunter()
{
    return Model::HunterModel::getInstance()->rows();
}

const Routes::Back stay = [] {};

/// One piece of equipment that the hunter owns, as a draw that has just been made.
Model::Dto::GachaDataDto aDraw()
{
    const auto& equips = Model::HunterEquipsModel::getInstance()->rows();
    if (equips.empty())
        throw std::runtime_error("the hunter owns no equipment");
    return {.results = {{.rarity = 3, .prizes = {{.id = equips.begin()->second.equip_id, .quantity = 1}}}}};
}

/// Found by the test from the server's world, before the route opens.
struct Others {
    Model::Dto::HunterLiteDto hunter;
    unsigned guildId = 0;
};

Others& others()
{
    static Others found;
    return found;
}

const std::map<std::string_view, Way>& ways()
{
    using namespace Routes;
    static const std::map<std::string_view, Way> all = {
        // Title
        {"splash",
         quietly(
             [] { replaceWith(splash()); }, "node TopScene",
             "the title, which asks only in passing; its login meets a failing server on the walks through the game")},
        {"avatarMaking",
         opens([] { replaceWith(avatarMaking(int(Model::UnlockPhase::Change))); }, "node AvatarMakingView")},
        {"tutorialRouter", opens([] { replaceWith(tutorialRouter()); }, "node MypageScene")},
        {"tutorialTalking", opens([] { replaceWith(tutorialTalking()); }, "text 貴様が今回の候補者か。")},
        {"tutorialBattle", opens([] { replaceWith(tutorialBattle()); }, "node Text_EnemyName")},
        {"singleTip", notAlone("a layer of tips over another screen, which asks nothing")},
        {"randomTip", notAlone("a layer of tips over another screen, which asks nothing")},
        {"tips", notAlone("a layer of tips over another screen, which asks nothing")},
        // Home
        {"home", opens([] { replaceWith(home()); }, "node MypageScene")},
        // Chat
        {"menuChat", notAlone("the chat's controller, which every menu screen holds: not a screen")},
        {"voiceBubble", notAlone("a speech bubble over another screen's node, which asks nothing")},
        // Quest
        {"questMap", quietly([] { replaceWith(questMap(0)); }, "node QuestMapScene",
                             "the others on the map are fetched in passing, and the map shows without them")},
        {"questResult", notAlone("the result of a quest won in a room, which takes minutes to play")},
        // Other menu
        {"otherMenu", quietly([] { replaceWith(otherMenu()); }, "node MenuScene", "a menu of links")},
        {"presentBox", quietly([] { replaceWith(presentBox(stay)); }, "node PresentBoxScene",
                               "reads the tables that the login fetched")},
        {"messages", quietly([] { replaceWith(messages(stay)); }, "node MessageScene",
                             "the partners are fetched in passing, and the list stays empty without them")},
        {"missionList", quietly([] { replaceWith(missionList(stay)); }, "node MissionListScene",
                                "reads the tables that the login fetched")},
        {"myStatus", opens([] { replaceWith(myStatus()); }, "text 暁の狩猟団")},
        {"otherStatus",
         opens([] { replaceWith(otherStatus(others().hunter, StatusCameFrom::List, stay)); }, "node codeText")},
        {"otherStatusById", opens([] { replaceWith(otherStatusById(others().hunter.id)); }, "node codeText")},
        // Equipment
        {"equipMenu", quietly([] { replaceWith(equipMenu()); }, "node EquipMenuScene", "a menu over the tables")},
        {"hunterEquip", quietly([] { replaceWith(hunterEquip(nullptr, stay)); }, "node EquipScene",
                                "reads the tables that the login fetched")},
        {"equipStrengthen", quietly([] { replaceWith(equipStrengthen(stay)); }, "node EquipStrengthenSelectScene",
                                    "reads the tables that the login fetched")},
        {"equipEvolution", quietly([] { replaceWith(equipEvolution(stay)); }, "node EquipEvolutionSelectScene",
                                   "reads the tables that the login fetched")},
        {"equipRepair", opens([] { replaceWith(equipRepair(stay)); }, "node RepairListItemView")},
        {"equipList", quietly([] { replaceWith(equipList(stay)); }, "node EquipListScene",
                              "reads the tables that the login fetched")},
        {"materialList", quietly([] { replaceWith(materialList(stay)); }, "node MaterialListScene",
                                 "reads the tables that the login fetched")},
        {"materialQuests",
         quietly(
             [] {
                 const unsigned material = Model::MaterialsModel::getInstance()->rows().begin()->first;
                 replaceWith(materialQuests(int(material), stay));
             },
             "node MaterialQuestScene", "the map's information is fetched in passing, and the list shows without it")},
        {"equipSubDialog",
         quietly([] { pushed([](SubDirector* director) { return equipSubDialog(director, ownHunter(), {}); }); },
                 "node EquipSubDialogScene", "edits the hunter that it is given")},
        {"equipSetDialog",
         quietly([] { pushed([](SubDirector* director) { return equipSetDialog(director, ownHunter(), {}); }); },
                 "node EquipMysetDialogScene", "reads the tables that the login fetched")},
        {"skillDetail", quietly([] { pushed([](SubDirector* director) { return skillDetail(director, true, stay); }); },
                                "node SkillDetailScene", "reads the masters")},
        {"equipDetail",
         quietly([] { pushed([](SubDirector* director) { return equipDetail(director, ownedEquip(), stay); }); },
                 "node EquipDetailScene", "reads the tables that the login fetched")},
        {"wornEquipDetail", quietly(
                                [] {
                                    pushed([](SubDirector* director) {
                                        return wornEquipDetail(director, uint16_t(Model::Dto::EquipType::Weapon), stay);
                                    });
                                },
                                "node EquipDetailScene", "reads the tables that the login fetched")},
        {"strengthenPiece",
         quietly([] { pushed([](SubDirector* director) { return strengthenPiece(director, ownedEquip(), stay); }); },
                 "node EquipStrengthenTopScene", "reads the tables that the login fetched")},
        {"evolvePiece",
         quietly([] { pushed([](SubDirector* director) { return evolvePiece(director, ownedEquip(), stay); }); },
                 "node EquipEvolutionTopScene", "reads the tables that the login fetched")},
        {"trainingSlots", opens([] { pushed([](SubDirector* director) { return trainingSlots(director, stay); }); },
                                "node RepairListItemView")},
        // Gacha and shop
        {"gachaTop", opens([] { replaceWith(gachaTop(0)); }, "node @gachabutton_3")},
        // A draw that cannot be shown offers no retry: the prizes are the player's, and its end leads back to the
        // gacha.
        {"gachaDraw",
         {.open = [] { replaceWith(gachaDraw(aDraw(), 0, [] { replaceWith(gachaTop(0)); })); },
          .filled = "node gacha_animation",
          .afterFailure = "node @gachabutton_3",
          .onlyFiles = true,
          .strikes = "/gacha_animation/"}},
        {"shop", quietly([] { replaceWith(shop(ShopDialog::None)); }, "node ShopScene", "a menu of the two shops")},
        {"crystalShop", opens([] { pushed([](SubDirector* director) { return crystalShop(director, stay); }); },
                              "node ShopCrystalItemView")},
        // Guild and friends
        {"friendList", opens([] { replaceWith(friendList(FriendTab::Friends, stay)); }, "node FriendListItem")},
        {"friendTop", quietly([] { replaceWith(friendTop()); }, "node FriendTopScene", "a menu of links")},
        {"guildSearchTop", opens([] { replaceWith(guildSearchTop()); }, "node BtnSearch")},
        {"myGuildTop", opens([] { replaceWith(myGuildTop(ownHunter().guild_id)); }, "node BtnAdmin")},
        {"ownGuild", opens([] { replaceWith(ownGuild()); }, "node BtnAdmin")},
        {"otherGuildTop", opens([] { replaceWith(otherGuildTop(others().guildId)); }, "node TxMasterName")},
        // Encyclopedia
        {"libraryTop", quietly([] { replaceWith(libraryTop()); }, "node LibraryTopScene", "a menu of links")},
        // Battle
        {"hudCustomize", quietly([] { replaceWith(hudCustomize(stay)); }, "node HUDCustomizeScene",
                                 "keeps the buttons' places on the device")},
        // Player versus player
        {"pvpEntrance", opens([] { replaceWith(pvpEntrance()); }, "text-in rate/text 1528")},
        {"pvpBattle", notAlone("the duel that a room has started for two matched players")},
        {"pvpResult", notAlone("the menus after a duel, which read the result that its room still holds")},
    };
    return all;
}

/// Nearly every pixel dark.
bool looksBlack()
{
    engine::director().repaint();
    const engine::Image picture = engine::director().getWindow()->readPixels();
    const int pixels = picture.getWidth() * picture.getHeight();
    int lit = 0;
    for (int y = 0; y < picture.getHeight(); y += 4)
        for (int x = 0; x < picture.getWidth(); x += 4) {
            const engine::Rgba pixel = picture.getPixel(x, y);
            lit += std::max({pixel.r, pixel.g, pixel.b}) > 24;
        }
    return lit * 16 < pixels / 50;
}

enum class Trouble { Down, Slow, Status500, Maintenance };

struct Trial {
    std::string_view route;
    Trouble trouble;
};

/// Every route that can be opened alone under every trouble, or once where it shows only what the tables hold.
std::vector<Trial> trials()
{
    std::vector<Trial> all;
    for (const std::string_view route : Routes::names()) {
        const auto found = ways().find(route);
        if (found == ways().end() || !found->second.open)
            continue;
        if (found->second.quietly)
            all.push_back({route, Trouble::Down});
        else
            for (const Trouble trouble : {Trouble::Down, Trouble::Slow, Trouble::Status500, Trouble::Maintenance})
                all.push_back({route, trouble});
    }
    return all;
}

std::string nameOf(const testing::TestParamInfo<Trial>& each)
{
    static const char* const names[] = {"ServerDown", "SlowerThanTheTimeOut", "Answer500", "Maintenance"};
    return std::string(each.param.route) + "_" + names[int(each.param.trouble)];
}

/// What the screen itself asks: neither a picture nor a background, which may be missed, nor the menu frame's chat
/// and news.
bool ownRequest(const std::string& path, const std::string&)
{
    return !path.ends_with(".png") && !path.starts_with("/res/") && !path.starts_with("/messages/") &&
           !path.starts_with("/api/get_news_api");
}

/// The path of the one request that a fault strikes, which the server's threads hand over.
class Struck {
public:
    bool take(const std::string& path)
    {
        const std::lock_guard lock(_mutex);
        _path = path;
        return true;
    }
    std::string path() const
    {
        const std::lock_guard lock(_mutex);
        return _path;
    }

private:
    mutable std::mutex _mutex;
    std::string _path;
};

void PrintTo(const Trial& trial, std::ostream* out)
{
    *out << trial.route;
}

class ScreensUnderFailure : public testing::TestWithParam<Trial>, public support::Game {
protected:
    // The client gives up on a silent server after its time-out, or a little later where the request's own body
    // still counts as progress; the test shortens the wait to a few seconds.
    ScreensUnderFailure() { engine::http().limitTimeouts(2s); }
    ~ScreensUnderFailure() override { engine::http().limitTimeouts(0s); }

    void findOthers()
    {
        const unsigned self = Model::context().hunterId;
        server().edit([&](server::api::World& world) {
            for (const auto& hunter : world.summaries())
                if (hunter.id != self && hunter.guild_id != 0 && hunter.guild_id != ownHunter().guild_id)
                    others() = {hunter, hunter.guild_id};
        });
    }

    void expectShown(const std::string& filled)
    {
        play("wait-no-node SimpleDialogLayer\nwait-" + filled + "\nwait-no-node ShortLoadingLayer\nframes 20");
        EXPECT_FALSE(looksBlack());
    }

    /// Takes whatever each dialog offers once the server is back, until the screen has what it asked for.
    void recover(const Way& way, const std::string& serverBack)
    {
        play("wait-node SimpleDialogLayer/BtnOk\nframes 10\n" + serverBack);
        // A screen that asked several things at once may show a dialog for each.
        for (int shown = 0; shown < 5 && !drive::findByPath("SimpleDialogLayer/BtnOk").empty(); ++shown)
            play("tap SimpleDialogLayer/BtnOk\nframes 10");
        expectShown(way.afterFailure.empty() ? way.filled : way.afterFailure);
    }
};

TEST_P(ScreensUnderFailure, ShowADialogAndRecover)
{
    const Way& way = ways().at(GetParam().route);
    playAs();
    findOthers();
    show(engine::Scene::create());

    if (way.quietly) {
        play("server down");
        way.open();
        play("frames 60");
        return expectShown(way.filled);
    }
    switch (GetParam().trouble) {
    case Trouble::Down:
        play("server down");
        way.open();
        return recover(way, "server up");
    case Trouble::Slow:
        // Frames pass in real time only while requests are outstanding, so the wait is counted generously.
        play("patience 120\nserver slow 12000");
        way.open();
        return recover(way, "server slow 0\npatience 30");
    case Trouble::Status500: {
        const auto struck = std::make_shared<Struck>();
        // Whatever the dialog offers is taken once, with the server back: the screen it leaves is usable, and opening
        // the route again works.
        server().addFault(
            {.path = way.strikes, .status = 500, .when = [struck](const std::string& path, const std::string& body) {
                 return ownRequest(path, body) && struck->take(path);
             }});
        way.open();
        const auto where = [struck] { return "; the answer of 500 went to " + struck->path(); };
        try {
            play("wait-node SimpleDialogLayer/BtnOk\nframes 10\ntap SimpleDialogLayer/BtnOk\nwait-no-node "
                 "SimpleDialogLayer\nframes 60\nwait-no-node ShortLoadingLayer");
            EXPECT_FALSE(looksBlack()) << "after giving up";
            show(engine::Scene::create());
            way.open();
            expectShown(way.filled);
        } catch (const std::exception& error) {
            FAIL() << error.what() << where();
        }
        return;
    }
    case Trouble::Maintenance:
        // The server's own words, and the way back to the title. The maintenance ends while the dialog shows: the
        // title asks the server at once, and a request on a kept connection may well be answered before the next step.
        play("server maintenance 只今メンテナンス中です。");
        way.open();
        if (way.onlyFiles)
            return expectShown(way.filled);
        play("wait-text 只今メンテナンス中です。\nserver up\ntap SimpleDialogLayer/BtnOk\nwait-scene TopScene\nframes "
             "60\nwait-no-node ShortLoadingLayer");
        EXPECT_FALSE(looksBlack());
    }
}

INSTANTIATE_TEST_SUITE_P(, ScreensUnderFailure, testing::ValuesIn(trials()), nameOf);

TEST(ScreensUnderFailureList, HoldsEveryRouteAndOnlyRoutes)
{
    for (const std::string_view route : Routes::names())
        EXPECT_TRUE(ways().contains(route))
            << "say in the list how to open " << route << ", or why it cannot be opened alone";
    for (const auto& [route, way] : ways()) {
        EXPECT_NE(std::ranges::find(Routes::names(), route), Routes::names().end()) << route << " is no route";
        EXPECT_TRUE(way.open || !way.why.empty()) << route << " says neither how to open it nor why it cannot be";
    }
}

} // namespace
} // namespace QVN
