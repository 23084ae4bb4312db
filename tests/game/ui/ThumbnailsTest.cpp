/*
 * Checks the thumbnails of equipment, materials, items and hunters, above all that a picture which
 * arrives late never ends up in a cell that has moved on. A view is given an id, fetches the
 * picture over some frames, and reports through getShownPicture what it displays; an empty string
 * means that nothing has arrived yet. The tests compare that string with the path built by
 * ThumbnailPaths. Layers such as frame and stars are looked up by name in the view's container
 * node.
 */
#include "game/model/caches/HunterLiteDtoCache.h"
#include "game/model/tables/master/CrystalsModel.h"
#include "game/model/tables/master/EquipsModel.h"
#include "game/model/tables/master/ItemsModel.h"
#include "game/model/tables/master/MaterialsModel.h"
#include "game/model/tables/master/MonstersModel.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/render/avatar/AvatarTextureParam.h"
#include "game/render/avatar/AvatarThumbnailCaches.h"
#include "game/ui/items/AutomaticEnhancementItemView.h"
#include "game/ui/items/ItemImageView.h"
#include "game/ui/items/ReceivedItemViews.h"
#include "game/ui/lists/UIListView.h"
#include "game/ui/thumbnails/HunterThumbnailView.h"
#include "game/ui/thumbnails/ThumbnailViews.h"
#include "platform/engine/io/FileSystem.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/widgets/Text.h"
#include "tests/support/game/Game.h"

#include <gtest/gtest.h>

namespace QVN::View::Common {
namespace {

using namespace Model;
using engine::Node;
namespace Paths = ThumbnailPaths;

// Takes a pointer to a table's getter and deduces the table from it, so a call names only the
// getter. The result refers to the rows inside the singleton and isn't a copy.
template <class Table>
const auto& rowsOf(const typename Table::Rows& (Table::*get)(bool&))
{
    // The getter demands this output flag, but the tests have no use for it.
    bool isNewest = false;
    return (Table::getInstance()->*get)(isNewest);
}

std::string equipPath(unsigned id, std::optional<unsigned> gender = {})
{
    return Paths::equip(ResourceConstants::getEquipBasePath(id, {}, gender));
}

bool shows(const BaseThumbnailView* view, const char* layer)
{
    // Finds direct children of the container only. A layer that was never created counts as not
    // shown, just like a hidden one.
    const Node* node = view->getContainerNode()->getChildByName(layer);
    return node && node->isVisible();
}

class Thumbnails : public testing::Test, public support::Game {
protected:
    void SetUp() override { playAs(); }

    // Waits for some picture, not for a change of picture: if the view still reported its old one,
    // that would be returned at once. On a timeout the failure is recorded and an empty string
    // returned, so the caller's comparison fails too.
    std::string awaitPicture(const BaseThumbnailView* view)
    {
        EXPECT_TRUE(runUntil([view] { return !view->getShownPicture().empty(); }));
        return view->getShownPicture();
    }
};

// Collects the paths that the master tables call for and then resolves each against the file
// system. The set drops duplicates, since many rows share a frame, background or star picture.
TEST_F(Thumbnails, EveryMasterRowHasItsPictures)
{
    std::set<std::string> wanted;
    for (const auto& [id, equip] : rowsOf(&EquipsModel::GetEquips)) {
        // Each piece needs a thumbnail and a full picture for both values of gender.
        for (const unsigned gender : {1, 2})
            wanted.insert(
                {equipPath(id, gender), "equips/e_" + ResourceConstants::getEquipBasePath(id, {}, gender) + ".png"});
        // These three functions take the same arguments, so one loop can call them all.
        for (const auto part : {Paths::background, Paths::frame, Paths::rarityIcon})
            wanted.insert(part(equip.rarity, equip.rarity_type));
        wanted.insert(Paths::element(Dto::toElementType(equip.element_id)));
    }
    for (const auto& [id, material] : rowsOf(&MaterialsModel::GetMaterials))
        wanted.insert({Paths::material(id), Paths::materialPicture(id), Paths::rarityIcon(material.rarity)});
    for (const auto& [id, item] : rowsOf(&ItemsModel::GetItems))
        wanted.insert(Paths::item(id));
    for (const auto& [id, monster] : rowsOf(&MonstersModel::GetMonsters))
        wanted.insert(Paths::monster(id));
    for (const auto& [id, pack] : rowsOf(&CrystalsModel::GetCrystals))
        wanted.insert(Paths::crystal(id));

    // Without this, tables that failed to load would leave the set nearly empty and the loop below
    // would pass having checked nothing.
    ASSERT_GT(wanted.size(), 500u);
    for (const std::string& path : wanted)
        EXPECT_NE(engine::files().resolve(path), "") << path;
}

// Cells are reused for new ids while requests for their former ids are still under way. Every
// frame is checked, because a wrong picture might be visible only briefly.
TEST_F(Thumbnails, FastScrollingOverASlowHostNeverShowsAWrongPicture)
{
    std::vector<unsigned> ids;
    for (const auto& [id, material] : rowsOf(&MaterialsModel::GetMaterials))
        ids.push_back(id);
    // Remembers the latest id given to each cell. The Ref keys keep the cells alive, so the checks
    // below can't reach a destroyed one.
    std::map<engine::Ref<MaterialThumbnailView>, unsigned> assigned;
    auto* list = showNode(UIListView::create());
    list->setViewRect({0, 400, 640, 300});
    list->reuseItems<MaterialThumbnailView>({100, 100}, ids, [&](MaterialThumbnailView* cell, unsigned index) {
        // Notes the id in the same step that requests it, so the map and the cell always agree.
        cell->setMaterialThumbnail(assigned[cell] = ids[index]);
    });
    // Has to precede the first update, or the first pictures would be requested from a fast
    // server.
    play("server slow 20");
    list->updateView(true);

    // Serves both as a check and as a condition: it tests each cell and tells whether all have
    // their picture.
    const auto allArrived = [&] {
        bool arrived = true;
        for (const auto& [cell, id] : assigned) {
            const std::string shown = cell->getShownPicture();
            // An empty cell is fine while loading; any picture other than that of the cell's
            // current id is an error.
            EXPECT_TRUE(shown.empty() || shown == Paths::material(id)) << shown << " in the cell of " << id;
            EXPECT_EQ(cell->getContainerNode()->isVisible(), !shown.empty());
            // Accumulates instead of returning early, so that the remaining cells are still
            // checked.
            arrived &= !shown.empty();
        }
        return arrived;
    };
    list->scrollToBottom(0.5f, false);
    for (int frame = 0; frame < 20; ++frame) {
        frames();
        // The result is ignored on purpose. During the scroll only the expectations inside matter,
        // and completeness is awaited afterwards.
        allArrived();
    }
    EXPECT_TRUE(runUntil(allArrived));
    // If each id had got its own cell, the test would never have exercised reuse. Fewer than half
    // as many cells as ids shows that it did.
    EXPECT_LT(assigned.size(), ids.size() / 2) << "cells were not recycled";
}

// No frame passes between the update and the check, so the known picture must be put back within
// updateView itself.
TEST_F(Thumbnails, APictureShownBeforeComesBackWithoutASpinner)
{
    auto* view = showNode(EquipThumbnailView::create(1, 1));
    const std::string first = awaitPicture(view);
    view->updateView({.equipId = 1, .gender = 1, .level = 2});
    EXPECT_EQ(view->getShownPicture(), first) << "a refreshed cell blinked through its spinner";
}

// The same cell shows equipment first and a material next. The layers that only equipment uses
// have to go, while the stars remain because materials have a rarity too.
TEST_F(Thumbnails, ARecycledDropCellKeepsNothingOfTheEquipment)
{
    auto* cell = showNode(DropItemThumbnailView::create(3, 1));
    EXPECT_EQ(awaitPicture(cell), equipPath(3));
    for (const char* layer : {"frame", "background", "element", "stars"})
        EXPECT_TRUE(shows(cell, layer)) << layer;

    cell->updateView({.materialId = 1});
    EXPECT_EQ(awaitPicture(cell), Paths::material(1));
    for (const char* layer : {"frame", "background", "element"})
        EXPECT_FALSE(shows(cell, layer)) << layer;
    EXPECT_TRUE(shows(cell, "stars"));

    cell->startAnim();
    frames(3);
    // Makes sure that the glow is really lit. Otherwise the check after cleanup would pass without
    // cleanup doing anything.
    ASSERT_GT(childOf(cell, "Glow")->getOpacity(), 0);
    cell->cleanup();
    EXPECT_EQ(childOf(cell, "Glow")->getOpacity(), 0);
}

// Each bad request follows a good one on the same view, so both the fallback picture and the
// removal of the old frame are tested.
TEST_F(Thumbnails, WhatCannotBeShownGetsTheUndefinedLook)
{
    auto* view = showNode(EquipThumbnailView::create());
    // The ways to fail are an unknown id through two different setters, a file that doesn't exist,
    // a file that is no picture, and an equipment record left at its defaults.
    const std::function<void()> requests[] = {
        [&] { view->setEquipThumbnail(987654, 1); },
        [&] { view->setHunterEquipThumbnail(987654, 1); },
        [&] { view->setThumbnail("thumbnails/equips/t_nothing.png"); },
        [&] { view->setThumbnail("res/font1.otf"); }, // There, but no picture.
        [&] { view->updateView(EquipThumbnailViewParam::create(Dto::HunterEquipDto{}, 1, true, false)); },
    };
    for (const auto& request : requests) {
        // Restores a proper picture each time. Otherwise the undefined look from the previous
        // round would satisfy the next one.
        view->setEquipThumbnail(1, 1);
        EXPECT_EQ(awaitPicture(view), equipPath(1));
        request();
        EXPECT_EQ(awaitPicture(view), Paths::Undefined);
        EXPECT_FALSE(shows(view, "frame"));
    }
    // Having no equipment is a state of its own with its own picture, distinct from equipment that
    // can't be found.
    view->setNoEquipThumbnail();
    EXPECT_EQ(awaitPicture(view), Paths::Lock) << "a slot without equipment looks locked";
    // Compares texture pointers, so both sprites must share one loaded texture of the fallback
    // picture.
    EXPECT_EQ(ItemImageView::create(987654, ItemGroupType::Equip)->getTexture(),
              engine::Sprite::create(Paths::Undefined)->getTexture());
}

// Two tags share a place and fade into each other. At any moment their opacities add up to 255, so
// one gains exactly what the other loses.
TEST_F(Thumbnails, TagsInOnePlaceTakeTurns)
{
    auto* view = showNode(EquipThumbnailView::create());
    view->updateView({.equipId = 1, .gender = 1, .equipping = true, .broken = true});
    const Node* equipping = view->getContainerNode()->getChildByName("icon_fitting");
    const Node* broken = view->getContainerNode()->getChildByName("icon_broken");
    int equippingAlone = 0, brokenAlone = 0;
    for (int frame = 0; frame < 90; ++frame) {
        frames();
        EXPECT_EQ(equipping->getOpacity() + broken->getOpacity(), 255);
        // Adds 1 for each frame in which the other tag has vanished completely.
        equippingAlone += broken->getOpacity() == 0;
        brokenAlone += equipping->getOpacity() == 0;
    }
    // Of the 90 frames, 31 show one tag alone and 31 the other; the remaining 28 are spent
    // cross-fading. A change to the fade or its timing shifts these counts.
    EXPECT_EQ(equippingAlone, 31);
    EXPECT_EQ(brokenAlone, 31);
}

// Goes through the forms a number can take: a bare amount, a multiplied quantity, an owned count
// next to a quantity, and a level.
TEST_F(Thumbnails, ShowQuantitiesAndLevels)
{
    using enum Dto::InventoryType;
    using QVN::Helper::InventoryItemHelper::createThumbnail;
    showNode(createThumbnail(Item, 13, {}, 1500));
    // Item 13 shows its amount without the multiplication sign. This has to be checked before the
    // next thumbnail brings such a sign onto the screen.
    play("wait-text 1500\nexpect-no-text ×");
    showNode(createThumbnail(Item, 1, {}, 3));
    play("wait-text ×3");
    auto* material = static_cast<MaterialThumbnailView*>(showNode(createThumbnail(Material, 1, {}, 7)));
    play("wait-text ×7\nexpect-no-text 所持");
    material->setPositionY(100);
    // With both numbers given, 3 appears as the owned count and 5 as the quantity.
    material->updateView({1, 3, 5});
    play("wait-text ×5\nexpect-text 3個");
    // No thumbnail exists for this type, so callers of createThumbnail must be ready for a null
    // pointer.
    EXPECT_EQ(createThumbnail(Pet, 1), nullptr);

    auto* equip = showNode(EquipThumbnailView::create());
    equip->updateView({.equipId = 1, .level = 9, .maxLevel = 10});
    play("wait-text Lv.9");
    // The maximum of 10 was set by the update before, and reaching it replaces the number with
    // "Max".
    equip->setLevel(10);
    play("expect-text Lv.Max");
}

// A selection frame covers the view's edge: the quantity must lie inside it and be drawn over it.
TEST_F(Thumbnails, AQuantityLiesInsideItsViewAndOverWhatIsAddedBeneathIt)
{
    auto* view = showNode(MaterialThumbnailView::create());
    view->setName("cell");
    view->setViewSize({102, 102});
    view->setPosition({200, 200});
    view->updateView({.materialId = 1, .ownedCount = 99});
    Node* frame = Node::create();
    // The frame is added after the quantity already exists, so its place in the drawing order
    // can't come from the order of insertion.
    view->addBeneathQuantity(frame);
    play("wait-text ×99\nexpect-inside cell/quantity cell 3");
    const Node* quantity = view->getContainerNode()->getChildByName("quantity");
    ASSERT_NE(quantity, nullptr);
    // Z orders can be compared only between children of one parent, so this has to hold for the
    // next check to mean anything.
    EXPECT_EQ(frame->getParent(), quantity->getParent());
    EXPECT_LT(frame->getLocalZOrder(), quantity->getLocalZOrder());
}

// Runs the same sequence twice, once played and once skipped. Nothing may appear before
// showGetItemAnimation, and both ways must end with the same views on screen.
TEST_F(Thumbnails, ReceivedItemsAppearTogetherOrAtOnceWhenSkipped)
{
    for (const bool skip : {false, true}) {
        auto* view = showNode(GetItemSequenceShowView::create(3, {500, 200}));
        view->updateView({{1, 7}, {1}});
        frames(3);
        play("expect-no-node MaterialThumbnailView");
        view->showGetItemAnimation();
        // Holds in both rounds: starting alone must not count as completed, even for an animation
        // about to be skipped.
        EXPECT_FALSE(view->isAnimationCompleted());
        // Skipping has to complete the animation at once, with no frame in between. Played
        // normally, it gets two frames.
        skip ? view->skipShowAnimation() : frames(2);
        EXPECT_TRUE(view->isAnimationCompleted());
        play("wait-node EquipThumbnailView[1]\nwait-node MaterialThumbnailView");
    }
}

// Records the level texts that a row passes through while its bar fills, once played to the end
// and once cut short.
TEST_F(Thumbnails, AnEnhancementRowCountsThroughEachLevelGained)
{
    const Dto::HunterEquipDto weapon = HunterModel::getInstance()->GetHunter().hunter_equips.weapon;
    const Dto::EquipDto equip = rowsOf(&EquipsModel::GetEquips).at(weapon.equip_id);
    // Returns the successive level texts without repeats. It ends when the row reports completion.
    const auto levelsShown = [&](Dto::QuestResultEquipLevelsDto levels, bool cutShort) {
        auto* row = showNode(AutomaticEnhancementItemView::create());
        bool complete = false;
        row->updateView(row->createData(500, equip, weapon, {.level_up = levels}));
        row->initBarPercent();
        row->setAnimation({}, [&](auto*) { complete = true; });
        row->startAnimation();
        std::vector<std::string> shown;
        // Doubles as the condition for runUntil, so a sample is taken each time the condition is
        // tested.
        const auto watch = [&] {
            // The mark of each level gained lies over none of the row's texts.
            play("expect-texts-apart");
            const std::string level = childOf<engine::Text>(row, "equip_level")->getString();
            // The same text stays up for many frames; only a change is recorded.
            if (shown.empty() || shown.back() != level)
                shown.push_back(level);
            return complete;
        };
        // Takes the starting level before any frame passes. When the animation is cut short, it
        // would be gone by the next sample.
        watch();
        if (cutShort)
            row->endAnimation();
        EXPECT_TRUE(runUntil(watch));
        return shown;
    };
    using Texts = std::vector<std::string>;
    EXPECT_EQ(levelsShown({{4, 100, 80}, {6, 200, 50}, {{5}, {6}}}, false), (Texts{"4", "5", "6"}));
    // Cut short, the row jumps from 4 straight to 6 and never shows the 5 in between.
    EXPECT_EQ(levelsShown({{4, 100, 80}, {6, 200, 50}, {{5}, {6}}}, true), (Texts{"4", "6"}));
    // Level 10 appears as "Max" instead of a number.
    EXPECT_EQ(levelsShown({{9, 100, 80}, {10, 0, 0}, {{10}}}, false).back(), "Max");
}

// Three hunters are requested in quick succession, and only the last may remain on the bust
// however late the others are drawn.
TEST_F(Thumbnails, AChatBustShowsOnlyTheNewestHunterAndMirrorsWithItsSpinner)
{
    auto* view = showNode(HunterThumbnailView::create());
    const Node* icon = childOf(view, "icon");
    // The two lines below fetch the bust and the spinner by index, so a further child would make
    // them pick the wrong node.
    ASSERT_EQ(icon->getChildren().size(), 2u);
    const auto* bust = static_cast<const engine::Sprite*>(icon->getChildren()[0]);
    const Node* spinner = icon->getChildren()[1];
    // The logged-in hunter's data is stored under three made-up ids, so each of them can be looked
    // up in the cache.
    Dto::HunterLiteDto hunter = HunterDtoHelper::convertToLite(HunterModel::getInstance()->GetHunter());
    for (const unsigned id : {880001u, 880002u, 880003u}) {
        hunter.id = id;
        HunterLiteDtoCache::getInstance()->add(hunter);
    }

    view->changeThumbnail(0);
    frames(3);
    EXPECT_FALSE(bust->isVisible());
    EXPECT_TRUE(spinner->isVisible()) << "no hunter keeps it spinning";

    // The cache draws the first at once and then the newest first, so 880002 arrives last.
    for (const unsigned id : {880001u, 880002u, 880003u})
        view->changeThumbnail(id);
    auto* cache = AvatarThumbnailTextureCache::getInstance();
    bool lastDrawn = false;
    // The second hunter is the last to be drawn. Once it has come, no late result is left that
    // could still replace the bust.
    cache->get(880002u, [&](const auto&) { lastDrawn = true; });
    ASSERT_TRUE(runUntil([&] { return lastDrawn; }));
    engine::Texture* newest = nullptr;
    // This texture is already drawn, so the callback is expected to run during the call. The
    // assertion below would fail if it were put off.
    cache->get(880003u, [&](const auto& texture) { newest = texture ? texture->get() : nullptr; });
    ASSERT_NE(newest, nullptr);
    EXPECT_EQ(bust->getTexture(), newest);
    EXPECT_TRUE(bust->isVisible());
    EXPECT_FALSE(spinner->isVisible());
    // The bust is scaled to a width of 85 whatever the texture's size: scale times texture width
    // must give that number.
    EXPECT_FLOAT_EQ(bust->getScaleX() * float(newest->getWidth()), 85);

    // The mirroring is applied to the icon node, the parent of bust and spinner, so both turn
    // together and the bust's own scale stays as it was.
    view->directionChange(true);
    EXPECT_EQ(icon->getScaleX(), -1);
    view->directionChange(false);
    EXPECT_EQ(icon->getScaleX(), 1);
}

} // namespace
} // namespace QVN::View::Common
