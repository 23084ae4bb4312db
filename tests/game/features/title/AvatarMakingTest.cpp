/*
 * Plays scripted taps on the avatar making, name input and opening scenes, then checks the result
 * in three places: the nodes and texts on screen, the client's models, and the requests counted by
 * the local server. The fixture replaces the shop route with a flag, so leaving for the shop can
 * be observed without building it. A test that needs money first sets the item counts on the
 * server, then opens the scene in an unlock phase and plays its script. Comparisons with an
 * earlier state need a copy taken before the script runs, because the models are read live.
 */
#include "game/base/sound/SoundController.h"
#include "game/features/title/avatar/AvatarDraft.h"
#include "game/features/title/avatar/AvatarMakingScene.h"
#include "game/features/title/avatar/NameInputScene.h"
#include "game/features/title/story/OpeningScene.h"
#include "game/model/GlobalContext.h"
#include "game/model/api/ServiceRequests.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/model/tables/user/InventoryModels.h"
#include "game/records/HunterRequestDtos.h"
#include "game/records/ItemId.h"
#include "game/render/avatar/AvatarView.h"
#include "game/ui/Routes.h"
#include "platform/engine/widgets/TextInput.h"
#include "server/api/Player.h"
#include "server/api/World.h"
#include "server/local/LocalServer.h"
#include "tests/support/game/Game.h"
#include "tools/drive/Sight.h"

#include <gtest/gtest.h>

using namespace QVN;
using Model::UnlockPhase;
namespace ItemId = Model::ItemId;

namespace {

class AvatarMaking : public testing::Test, public support::Game {
protected:
    AvatarMaking()
    {
        playAs();
        // The route answers with an empty scene, so the making scene has something to switch to
        // and the test only has to look at the flag.
        Routes::shop = [this](Routes::ShopDialog) {
            leftForShop = true;
            return engine::Scene::create();
        };
    }

    void open(UnlockPhase phase)
    {
        // Cleared here because some tests open the scene twice; otherwise the departure of the
        // first round would satisfy the check of the second.
        leftForShop = false;
        show(AvatarMakingScene::createScene(phase));
        play("wait-node AvatarMakingView\nframes 20");
    }

    // Hands out the live row, not a snapshot. Tests copy the gender or appearance with a plain
    // auto before they play, or they would compare the row with itself.
    static const Model::Dto::HunterDto& hunter() { return Model::HunterModel::getInstance()->rows(); }
    // The lookup's result is dereferenced unchecked, so an item spent down to nothing is still
    // expected to yield a row, with quantity 0.
    static unsigned held(unsigned item)
    {
        return Model::HunterItemsModel::getInstance()->GetHunterItem(item)->quantity;
    }

    // Sets the count instead of adding to it: the player first pays whatever is there, then gains
    // the wanted quantity, so hold(item, 7) ends at 7 from any starting count.
    void hold(unsigned item, unsigned quantity)
    {
        server().edit([&](server::api::World& world) {
            server::api::Player& player = world.player(Model::context().hunterId);
            player.payItem(item, player.itemCount(item));
            player.gainItem(item, quantity);
        });
        // The edit above touches the server's world alone. The ping and the frames after it let
        // the client take the new count over before a scene reads it.
        Model::API::PingRequest().send({});
        frames(5);
    }

    /// The textures of the large figure.
    std::set<const engine::Texture*> figure()
    {
        auto* avatar = dynamic_cast<View::AvatarView*>(drive::findByPath("NodeAvatar/AvatarViewImpl").at(0));
        // A changed part is loaded over several frames; reading the textures earlier could still
        // return those of the previous look.
        EXPECT_TRUE(runUntil([&] { return !avatar->isLoading(); }));
        std::vector<engine::Texture*> textures;
        avatar->getInnerSsPlayer()->getUsedTexture(textures);
        _seen.insert(_seen.end(), textures.begin(), textures.end());
        // A set, so that neither the order of the parts nor a texture used twice affects the
        // comparison.
        return {textures.begin(), textures.end()};
    }

    bool leftForShop = false;

private:
    std::vector<engine::Ref<engine::Texture>> _seen; ///< So that no address is used twice.
};

TEST_F(AvatarMaking, EveryControlChangesTheLiveFigure)
{
    open(UnlockPhase::Creation);
    std::vector<std::string> edits{"tap BtnChangeGender"};
    // Row index 3 is the fourth, which is the last hair colour in the Creation phase. Waiting for
    // the list to disappear keeps the next group's button from being tapped while the list is
    // still there.
    for (const std::string group : {"BtnSkin", "BtnFace", "BtnEye", "BtnHairShape", "BtnHairColor"})
        edits.push_back("tap " + group + "\ntap AvatarPartsListItem[3]\ntap BtnClose\nwait-no-node PartsListLayer");
    edits.push_back("tap BtnOmakase_Making");
    for (const std::string& edit : edits) {
        // Taken anew for each edit: the scene stays open, so the edits build on one another and
        // each must differ from the one just before it.
        const auto before = figure();
        play(edit);
        EXPECT_NE(figure(), before) << edit;
    }
}

TEST_F(AvatarMaking, ATicketIsSpentBeforeCrystals)
{
    // One ticket and ten crystals pay for exactly two changes. The first round must show the
    // ticket going from 1 to 0, the second the price of 10 crystals.
    hold(ItemId::AvatarChangeTicket, 1);
    hold(ItemId::Crystal, 10);
    for (const std::string price : {"1枚 → 0枚", "クリスタルを 10個消費して"}) {
        const auto gender = hunter().gender;
        open(UnlockPhase::Change);
        // The price dialog is cancelled once before it is confirmed. The second BtnEnter works on
        // the same choice, so cancelling has to keep the edited look and must not pay.
        play("tap BtnChangeGender\ntap BtnEnter\nwait-text " + price +
             "\ntap SimpleDialogLayer/BtnCancel\n"
             "tap BtnEnter\ntap BtnOk\nwait-text 外見を変更しました！\ntap BtnOk");
        EXPECT_NE(hunter().gender, gender);
        EXPECT_TRUE(leftForShop);
    }
    // Zero is reached only if the first round left the crystals alone; had it taken them, the
    // second could not have been paid.
    EXPECT_EQ(held(ItemId::Crystal), 0u);
}

TEST_F(AvatarMaking, AChangeWhoseAnswerIsLostIsPaidOnceAndShownMadeWhetherRetriedOrGivenUp)
{
    // Two rounds at 10 crystals each use up the 20, so a retry that was charged again would leave
    // too little for the second round.
    hold(ItemId::Crystal, 20);
    for (const bool retried : {true, false}) {
        const auto gender = hunter().gender;
        open(UnlockPhase::Change);
        // The server carries the change out but its answer is dropped, so the client sees a
        // communication error for something already paid.
        play("server lose /appearances\ntap BtnChangeGender\ntap BtnEnter\nwait-text クリスタルを 10個消費して\n"
             "tap SimpleDialogLayer/BtnOk\nwait-text 通信エラー\nframes 45");
        play(retried
                 ? "tap SimpleDialogLayer/BtnOk\nwait-text 外見を変更しました！\ntap BtnOk"
                 : "tap SimpleDialogLayer/BtnCancel\nwait-no-node SimpleDialogLayer\nwait-no-node ShortLoadingLayer");
        EXPECT_TRUE(leftForShop) << retried;
        // Given up, the hunter is read again once what was done is settled.
        EXPECT_NE(hunter().gender, gender) << retried;
    }
    // One change per round, although the first round sends its request again: the repeat must be
    // recognised and not carried out a second time.
    EXPECT_EQ(server().carriedOut(Model::EndpointId::HuntersAppearancesUpdate), 2u);
    EXPECT_EQ(held(ItemId::Crystal), 0u);
}

TEST_F(AvatarMaking, NothingIsSentWithoutAChangeOrTheCrystals)
{
    // The price is 10, so 7 crystals give the message that 3 are missing.
    hold(ItemId::Crystal, 7);
    bool offeredCrystals = false;
    // Returning null supplies no scene, and the script below goes on using the making scene that
    // is still open.
    Routes::crystalShop = [&](SubDirector*, Routes::Back) {
        offeredCrystals = true;
        return nullptr;
    };
    open(UnlockPhase::Change);
    play("tap BtnOmakase_Shop\ntap BtnEnter\nwait-text 3クリスタルが不足しています。\ntap BtnOk");
    EXPECT_TRUE(offeredCrystals);

    // The reset undoes both the random look from the first half and the gender tap, so BtnEnter
    // finds no changed part and leaves for the shop without a request.
    play("tap BtnChangeGender\ntap BtnReset\ntap BtnEnter\nwait-text 変更パーツなし\ntap BtnOk");
    EXPECT_TRUE(leftForShop);
    EXPECT_EQ(server().requestCount("/appearances"), 0u);
}

TEST_F(AvatarMaking, ARefusedRewardEndsInTheShopWithTheOldLook)
{
    const auto look = hunter().appearance;
    open(UnlockPhase::Extra);
    // Waiting for the reward text to go matters: both dialogs have a BtnOk, and the second tap is
    // meant for the one that follows.
    play("expect-no-node BtnCancel\ntap BtnChangeGender\ntap BtnEnter\nwait-text 事前登録特典\ntap BtnOk\n"
         "wait-no-text 事前登録特典\ntap BtnOk");
    // The one request shows that the refusal came from the server and not from a check made before
    // sending.
    EXPECT_EQ(server().requestCount("/appearances"), 1u);
    EXPECT_TRUE(leftForShop);
    EXPECT_EQ(hunter().appearance, look);
}

TEST_F(AvatarMaking, LaterPhasesOfferMoreColours)
{
    // Only the first element spells out std::pair; it fixes the element type from which the second
    // brace list is built.
    for (const auto& [phase, colours] : {std::pair{UnlockPhase::Creation, 4u}, {UnlockPhase::Change, 5u}})
        EXPECT_EQ(AvatarDraft(hunter(), phase).getPartsListFromPartsGroup(Model::PartsGroup::HairColor).size(),
                  colours);
}

// A group chosen while the last list still slides out, and another right after: one list stays, whose rows are its own.
TEST_F(AvatarMaking, AListOpenedWhileAnotherLeavesTakesItsPlace)
{
    open(UnlockPhase::Change);
    // Quicker than the buttons slide away.
    std::string taps;
    for (const char* group : {"BtnFace", "BtnHairShape", "BtnHairColor"}) {
        // The positions of the three buttons are collected before anything is tapped, since the
        // script runs only after this loop. Taps by name would have to find buttons that are
        // already moving.
        const engine::Vec2 at = drive::windowRectOf(*drive::findByPath(group).at(0)).center();
        taps += "tap-at " + std::to_string(at.x) + " " + std::to_string(at.y) + "\nframes 2\n";
    }
    play(taps + "frames 60");
    EXPECT_EQ(drive::findByPath("PartsListLayer").size(), 1u);
    // The rows are counted again on each pass, so the loop follows the list even if a tap rebuilds
    // it.
    for (size_t row = 0; row < drive::findByPath("AvatarPartsListItem").size(); ++row)
        play("tap AvatarPartsListItem[" + std::to_string(row) + "]");
}

TEST_F(AvatarMaking, EveryRowOfTheLongestListIsInSight)
{
    open(UnlockPhase::Change);
    // Index 4 is the last of the five hair colours that the Change phase offers, so it is the row
    // most likely to end up outside the list's frame.
    play("tap BtnHairColor\nwait-node AvatarPartsListItem[4]\nframes 20\nexpect-inside AvatarPartsListItem[4] list");
}

// The name's screen tells the bound that the server holds a name to, and its field takes no letter past it.
TEST_F(AvatarMaking, TheNameHintTellsTheServersBoundAndTheFieldStopsThere)
{
    using Model::Dto::HunterNameLength;
    show(NameInputScene::createScene(UnlockPhase::Creation, hunter()));
    play("wait-node NameInputScene/EditBox\nexpect-text " + std::to_string(HunterNameLength) + "文字まで入力できます");
    std::string typed;
    // Counts up to and including the bound, which types one letter too many.
    for (size_t letter = 0; letter <= HunterNameLength; ++letter)
        typed += "あ";
    play("tap NameInputScene/EditBox\ntype " + typed + "\nframes 2\nexpect-texts-apart");
    const auto& field = dynamic_cast<engine::TextInput&>(*drive::findByPath("NameInputScene/EditBox").at(0));
    // The bound counts letters while substr counts bytes. In UTF-8 this letter takes three, so a
    // bound of 8 would mean 24 of the 27 bytes typed.
    EXPECT_EQ(field.getString(), typed.substr(0, HunterNameLength * std::string("あ").size()));
}

TEST(Opening, FinishesOnceWhetherSkippedOrNot)
{
    support::Game game;
    SoundController::getInstance()->ChangeBGMSheet("ALL");
    for (const bool skippable : {false, true}) {
        int finished = 0;
        game.show(OpeningScene::createScene(skippable, [&] { ++finished; }));
        game.play("tap-at 320 600\ntap-at 320 600");
        // The two taps end a skippable opening at once and leave the other one running.
        EXPECT_EQ(finished, skippable ? 1 : 0);
        // Long enough for an unskipped opening to end by itself, and for a skipped one to show
        // that its end is not reported again.
        game.frames(600);
        EXPECT_EQ(finished, 1);
    }
}

} // namespace
