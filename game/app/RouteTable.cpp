/*
 * Fills the function variables of Routes with the code that creates each screen, so that a feature
 * can open another's screen without including its header. answerRoutes runs once in
 * GameApplication::onLaunch, before the splash route is called; the answers stay in the variables
 * and run whenever a screen is asked for. Most of the lambdas only adapt arguments: they turn
 * plain numbers into a scene's own enums, and a Back without parameters into the callback that the
 * scene expects, which also receives the scene.
 */
#include "game/app/RouteTable.h"

#include "game/features/battle/hud/HUDCustomizeScene.h"
#include "game/features/battle/tutorial/TutorialBattleScene.h"
#include "game/features/chat/ChatControllers.h"
#include "game/features/chat/VoiceCommentView.h"
#include "game/features/equipment/EquipMenuScene.h"
#include "game/features/equipment/EquipScene.h"
#include "game/features/equipment/evolution/EquipEvolutionSelectScene.h"
#include "game/features/equipment/evolution/EquipEvolutionTopScene.h"
#include "game/features/equipment/list/EquipDetailScene.h"
#include "game/features/equipment/list/EquipListScene.h"
#include "game/features/equipment/material/MaterialScenes.h"
#include "game/features/equipment/sets/EquipMysetDialogScene.h"
#include "game/features/equipment/sets/EquipSubDialogScene.h"
#include "game/features/equipment/sets/SkillDetailScene.h"
#include "game/features/equipment/strengthen/EquipStrengthenSelectScenes.h"
#include "game/features/equipment/strengthen/EquipStrengthenTopScene.h"
#include "game/features/equipment/training/EquipRepairScene.h"
#include "game/features/friends/FriendListScene.h"
#include "game/features/friends/FriendTopScene.h"
#include "game/features/gacha/GachaTopScene.h"
#include "game/features/gacha/draw/GachaAnimationScene.h"
#include "game/features/guild/GuildEntryScenes.h"
#include "game/features/guild/GuildTopScenes.h"
#include "game/features/home/MypageScene.h"
#include "game/features/home/missions/MissionScenes.h"
#include "game/features/home/presents/PresentBoxScenes.h"
#include "game/features/library/LibraryTopScene.h"
#include "game/features/menu/messages/MessageScene.h"
#include "game/features/menu/other/MenuScene.h"
#include "game/features/menu/status/MyStatusScene.h"
#include "game/features/menu/status/OtherStatusScene.h"
#include "game/features/pvp/PvPBattleScene.h"
#include "game/features/pvp/PvPGameManager.h"
#include "game/features/pvp/PvPScene.h"
#include "game/features/pvp/PvPStateMachine.h"
#include "game/features/quest/QuestMapScene.h"
#include "game/features/quest/events/MaterialQuestScene.h"
#include "game/features/quest/result/QuestResultScene.h"
#include "game/features/shop/ShopScenes.h"
#include "game/features/title/TutorialScene.h"
#include "game/features/title/avatar/AvatarMakingScene.h"
#include "game/features/title/start/SplashScene.h"
#include "game/features/tutorial/TutorialModalLayer.h"
#include "game/features/tutorial/TutorialTalkingScene.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/ui/Routes.h"

namespace QVN {
namespace {

// Gives the tip routes one way to build their layer. `fill` runs only when the layer could be
// created, and before this returns, so the lambdas passed in may capture their arguments by
// reference. When creation fails the null goes on to the caller as the answer.
engine::Node* tipsLayer(const std::function<void(View::TutorialModalLayer&)>& fill)
{
    View::TutorialModalLayer* layer = View::TutorialModalLayer::create();
    if (layer)
        fill(*layer);
    return layer;
}

} // namespace

// A null answer is a screen that the game does not have: the route logs, and the player stays where they are.
void answerRoutes()
{
    using namespace Routes;

    // Title
    splash = SplashScene::createScene;
    // The phase arrives as a plain number and is cast without a range check, so the caller must
    // pass a value that UnlockPhase has.
    avatarMaking = [](int phase) { return AvatarMakingScene::createScene(Model::UnlockPhase(phase)); };
    tutorialRouter = TutorialScene::createScene;
    tutorialBattle = TutorialBattleScene::createSelfLoadingScene;
    tutorialTalking = TutorialTalkingScene::createScene;
    singleTip = [](const auto& tip) { return tipsLayer([&](auto& layer) { layer.setSingleModalView(tip); }); };
    randomTip = [](auto group) { return tipsLayer([&](auto& layer) { layer.setSingleModalViewRandom(group); }); };
    // The group is set before the end callback, and both before the layer is handed out, so a
    // caller never gets a half-prepared layer.
    tips = [](auto group, Back onEnd) {
        return tipsLayer([&](auto& layer) {
            layer.setModalViewGroup(group, false, true);
            layer.setEndCallback(onEnd);
        });
    };

    // Home
    home = MypageScene::createScene;

    // Chat
    menuChat = [] { return GlobalChatViewController::create(); };
    // Returns nothing, unlike the screen routes: the bubble is hung on `anchor`, which must not be
    // null. It is added before popAndRemoveFromParent is called, so that it has a parent to be
    // removed from. When no bubble can be created, nothing is shown.
    voiceBubble = [](engine::Node* anchor, unsigned voiceId, unsigned phraseId) {
        if (auto* bubble = View::VoiceCommentView::create()) {
            anchor->addChild(bubble);
            bubble->popAndRemoveFromParent(voiceId, phraseId, View::VoiceCommentViewType::RightToLeft);
        }
    };

    // Quest
    questMap = [](int type) { return QuestMapScene::createScene(QuestMapScene::ViewType(type)); };
    questResult = QuestResultScene::createScene;

    // Other menu
    otherMenu = MenuScene::createScene;
    // `back` is captured by copy because the scene calls it long after this route has returned.
    // The scene that it is given as a parameter is of no use to a Back and is dropped.
    presentBox = [](Back back) { return PresentBoxScene::createScene([back](auto*) { Maybe::call(back); }); };
    messages = [](Back back) { return MessageScene::createScene([back](auto*) { Maybe::call(back); }); };
    missionList = [](Back back) { return MissionListScene::createScene([back](auto*) { Maybe::call(back); }); };
    myStatus = [] { return MyStatusScene::createScene(); };
    // The place that the player came from is used twice: to decide whether the footer is shown,
    // and as an argument for the scene itself.
    otherStatus = [](const Model::Dto::HunterLiteDto& hunter, StatusCameFrom cameFrom, Back back) {
        return OtherStatusScene::createScene(hunter, OtherStatusScene::showsFooter(cameFrom), back, cameFrom);
    };
    // With only an id there is no caller to return to, so the footer is fixed to shown, the Back
    // is empty and the origin counts as a list.
    otherStatusById = [](unsigned hunterId) {
        return OtherStatusScene::createScene(hunterId, true, Back(), StatusCameFrom::List);
    };

    // Equipment
    equipMenu = [] { return EquipMenuScene::createScene(nullptr, EquipMenuScene::Back()); };
    // The avatar comes as a plain node, which spares the callers the view's type. The cast gives
    // null for a null node and for one that is not an AvatarView.
    hunterEquip = [](engine::Node* avatar, Back back) {
        return EquipScene::createScene(dynamic_cast<View::AvatarView*>(avatar), std::nullopt,
                                       [back](EquipScene*) { Maybe::call(back); });
    };
    equipStrengthen = [](Back back) {
        // Generic in its parameter so that the same lambda serves as the Back of the list and of
        // the strengthening screen, which pass different scene types.
        const auto backToMenu = [back](auto*) { Maybe::call(back); };
        const auto chosen = [backToMenu](EquipStrengthenSelectScene* list, unsigned id) {
            // The strengthening screen takes the place of the list and gets the list's own way
            // back, so leaving it runs the caller's `back` and does not return to the list.
            list->createSubSceneAndReplace<EquipStrengthenTopScene>(id, EquipStrengthenTopScene::Back(backToMenu));
        };
        return EquipStrengthenSelectScene::createScene(std::vector<unsigned>(),
                                                       EquipStrengthenSelectScene::Back(backToMenu),
                                                       EquipStrengthenSelectScene::Select(chosen));
    };
    equipEvolution = [](Back back) {
        // Only the way back is wrapped here. What happens to a chosen piece is left to
        // EquipEvolutionTopScene, whose function is passed as it stands.
        return EquipEvolutionSelectScene::createScene([back](EquipEvolutionSelectScene*) { Maybe::call(back); },
                                                      EquipEvolutionTopScene::selectToEvolve);
    };
    equipRepair = [](Back back) {
        return EquipRepairScene::createScene(true, [back](EquipRepairScene*) { Maybe::call(back); });
    };
    equipList = [](Back back) {
        return EquipListScene::createScene(true, EquipListScene::Back([back](EquipListScene*) { Maybe::call(back); }));
    };
    materialList = [](Back back) {
        return MaterialListScene::createScene(true, [back](MaterialListScene*) { Maybe::call(back); });
    };
    materialQuests = [](int materialId, Back back) {
        // The cast takes a negative id without complaint: -1 would become 4294967295 with a 32-bit
        // unsigned, so callers must pass a real id.
        return MaterialQuestScene::createScene(unsigned(materialId),
                                               [back](MaterialQuestScene*) { Maybe::call(back); });
    };
    // The edited hunter is handed back through `closed`, which is called without a test and so
    // must be set.
    equipSubDialog = [](SubDirector* director, const Model::Dto::HunterDto& hunter, EditedHunter closed) {
        return EquipSubDialogScene::createSubScene(
            director, hunter, [closed](EquipSubDialogScene*, const Model::Dto::HunterDto& edited) { closed(edited); });
    };
    equipSetDialog = [](SubDirector* director, const Model::Dto::HunterDto& hunter, EditedHunter loadedOrClosed) {
        // One report is passed for two of the dialog's three events and the middle one is left
        // empty. The caller gets the worn hunter either way and cannot tell from the call which of
        // the two events it was. As above, the callback must be set.
        const EquipMysetDialogScene::Report report =
            [loadedOrClosed](EquipMysetDialogScene*, const Model::Dto::HunterDto& worn) { loadedOrClosed(worn); };
        return EquipMysetDialogScene::createSubScene(director, hunter, report, EquipMysetDialogScene::Report(), report);
    };
    skillDetail = [](SubDirector* director, bool active, Back back) {
        return SkillDetailScene::createSubScene(
            director, active ? SkillDetailScene::SkillDetailType::Active : SkillDetailScene::SkillDetailType::Passive,
            [back](SkillDetailScene*) { Maybe::call(back); });
    };
    // Makes the Back for both detail routes below. They capture it by copy, since it is a local of
    // answerRoutes and the routes are called after that has returned.
    const auto detailBack = [](Back back) { return [back](EquipDetailScene*) { Maybe::call(back); }; };
    equipDetail = [detailBack](SubDirector* director, unsigned id, Back back) {
        return EquipDetailScene::createSubScene(director, id, detailBack(back));
    };
    wornEquipDetail = [detailBack](SubDirector* director, uint16_t type, Back back) {
        // The cast to EquipType selects the overload that looks up a piece by its type. Left as a
        // number, the type would fit the unsigned parameter of the route above and be taken for
        // the id of a piece.
        return EquipDetailScene::createSubScene(director, Model::Dto::EquipType(type), detailBack(back));
    };
    strengthenPiece = [](SubDirector* director, unsigned id, Back back) {
        return EquipStrengthenTopScene::createSubScene(director, id,
                                                       [back](EquipStrengthenTopScene*) { Maybe::call(back); });
    };
    evolvePiece = [](SubDirector* director, unsigned id, Back back) {
        return EquipEvolutionTopScene::createSubScene(director, id, [back](SubDirectorManaged*) { Maybe::call(back); });
    };
    trainingSlots = [](SubDirector* director, Back back) {
        return EquipRepairScene::createSubScene(director, true, [back](EquipRepairScene*) { Maybe::call(back); });
    };

    // Gacha and shop
    gachaTop = [](unsigned category) { return GachaTopScene::createScene(category); };
    // The return type is written out because the two returns, a null and a scene pointer, would
    // not deduce to one type. `onEnd` is called without a test when the animation ends, so it must
    // be set.
    gachaDraw = [](const Model::Dto::GachaDataDto& draw, unsigned category, Back onEnd) -> engine::Scene* {
        const GachaParam param = GachaDataDtoHelper::createGachaParam(draw, category);
        // A draw without items has nothing to animate. The answer is then null and `onEnd` is not
        // called, so a caller that waits for it has to look at the answer too.
        if (param.items.empty())
            return nullptr;
        return GachaAnimationScene::createScene(param, [onEnd](GachaAnimationScene*) { onEnd(); });
    };
    shop = ShopScene::createScene;
    crystalShop = [](SubDirector* director, Back back) {
        return ShopCrystalScene::createSubScene(director, false, [back](ShopCrystalScene*) { Maybe::call(back); });
    };

    // Guild and friends
    friendList = [](FriendTab tab, Back back) {
        // Stays empty when the caller gave no Back, so that the scene can tell that there is none.
        // Wrapping an empty `back` regardless would give the scene a callback that looks set.
        FriendListScene::Back leave;
        if (back)
            leave = [back](FriendListScene*) { back(); };
        // The tab is converted by its number, so FriendTab and FriendListType must keep the same
        // values in the same order; a tab added to one alone would open the wrong list or none.
        return FriendListScene::createScene(FriendListType(int(tab)), std::move(leave));
    };
    friendTop = FriendTopScene::createScene;
    guildSearchTop = GuildSearchTopScene::createScene;
    myGuildTop = [](unsigned guildId) { return MyGuildTopScene::createScene(guildId); };
    ownGuild = []() -> engine::Scene* {
        // Read on each call and not when the table is filled, so joining or leaving a guild shows
        // the next time the route is used. An id of 0 stands for no guild: 0 leads to the guild
        // search, 7 to the top screen of guild 7.
        const unsigned joined = Model::HunterModel::getInstance()->GetHunter().guild_id;
        if (joined != 0)
            return MyGuildTopScene::createScene(joined);
        return GuildSearchTopScene::createScene();
    };
    otherGuildTop = OtherGuildTopScene::createScene;

    // Encyclopedia
    libraryTop = LibraryTopScene::createScene;

    // Battle
    hudCustomize = HUDCustomizeScene::createScene;

    // Player versus player
    pvpEntrance = PvP::PvPEntranceLoadingScene::createScene;
    // The answer is a function of the state machine and not of a scene, so a duel starts through
    // it and not by creating the battle scene directly.
    pvpBattle = PvP::StateMachine::beginDuel;
    // Not a route: this runs at once, while the table is being filled, so it happens at launch and
    // before any duel can be opened through the routes.
    PvP::GameManager::install();
    pvpResult = [] { return PvP::PvPScene::createWithResultScene(); };
}

} // namespace QVN
