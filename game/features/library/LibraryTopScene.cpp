/*
 * Builds the encyclopedia's menu: two touchable rows in a list view, the first leading to the
 * equipment and the second to the monsters. init() prepares the cells, hands them to the list
 * through callbacks and then has the list lay itself out. Releasing a row plays the sound, shrinks
 * the row back and calls _open(), which replaces this scene with the chosen list. That list's back
 * action replaces it in turn with a newly made menu.
 */
#include "game/features/library/LibraryTopScene.h"

#include "game/base/sound/SoundController.h"
#include "game/features/library/EquipsLibraryScenes.h"
#include "game/features/library/MonsterLibraryScenes.h"
#include "game/features/menu/other/MenuListView.h"
#include "game/ui/Routes.h"
#include "game/ui/backgrounds/Backgrounds.h"
#include "game/ui/binding/ViewHelpers.h"
#include "game/ui/lists/UIListView.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/scene/Director.h"

namespace QVN {

namespace {

void backToTop()
{
    engine::director().replaceScene(LibraryTopScene::createScene());
}

} // namespace

bool LibraryTopScene::init()
{
    if (!BaseMenuScene::init(nullptr))
        return false;
    static const std::string title = "図鑑";
    setTitle(title, [](BaseMenuScene*) {
        // Without a menu scene to go to, the back button leaves this screen in place.
        if (engine::Scene* menu = Routes::otherMenu())
            engine::director().replaceScene(menu);
    });
    addBGLayer(View::Common::BgCommonBasicLayer::create());

    engine::Node* layout = HoldsLayout<LibraryTopScene>::createLayout();
    auto* list = layout ? childOf<View::UIListView>(layout, "ListView") : nullptr;
    // Checked before the layout joins the screen, since everything after it needs the list.
    if (!list)
        return false;
    addContentLayer(layout);
    list->setScrollBarEnabled(false);

    // The list's callbacks outlive init(), so they share this vector; its references keep the
    // cells alive as long as one of the callbacks exists.
    auto rows = std::make_shared<std::vector<engine::Ref<engine::Node>>>();
    const char* texts[] = {"装備", "モンスター"};
    for (unsigned at = 0; at < 2; ++at) {
        MenuListRow* row = MenuListRow::createLayer(0);
        if (!row)
            return false;
        row->setTouchEnabled(true);
        row->setAnchorPoint({0, 0});
        row->setTag(0);
        row->setIconVisible(false);
        row->setText(texts[at]);
        // The first row gets 0 and the second 0.04, so the two slide-ins differ.
        row->playSlideinAnimation(0.04f * float(at));
        // The slide-in moves the row itself, so a pivot at the cell's centre is what grows while touched.
        const engine::Size size = row->getContentSize();
        engine::Node* cell = engine::Node::create();
        cell->setContentSize(size);
        engine::Node* pivot = engine::Node::create();
        pivot->setPosition({size.width / 2, size.height / 2});
        engine::Node* offset = engine::Node::create();
        // Undoes the pivot's shift, so the row rests at the cell's origin. For a row of 600 by 100
        // the pivot is at (300, 50) and the offset at (-300, -50); scaling the pivot to 1.1 then
        // makes the row 30 wider on each side and 5 taller at top and bottom.
        offset->setPosition({-size.width / 2, -size.height / 2});
        offset->addChild(row);
        pivot->addChild(offset);
        cell->addChild(pivot);
        rows->emplace_back(cell);
    }
    list->getItemNum = [rows](View::UIListView*) { return unsigned(rows->size()); };
    list->getItemSize = [rows](View::UIListView*, unsigned i) { return (*rows)[i]->getContentSize(); };
    list->createItem = [rows](View::UIListView*, unsigned i) -> engine::Node* { return (*rows)[i].get(); };
    // Gives the pivot, not the row: it is the only child added to the cell. Another child placed
    // before it would be scaled instead.
    const auto rowOf = [](engine::Node* cell) { return cell->getChildren().at(0); };
    list->onItemSelected = [rowOf](View::UIListView*, unsigned, engine::Node* cell) {
        rowOf(cell)->runAction(engine::act::scaleTo(0.1f, 1.1f));
    };
    // Bound weakly because it calls into the scene, whereas the selection callback above needs
    // only the cell.
    list->onItemUnselected = weakly(this, [this, rowOf](View::UIListView*, unsigned index, engine::Node* cell) {
        SoundController::ButtonSE();
        rowOf(cell)->runAction(engine::act::scaleTo(0.05f, 1.0f));
        _open(index);
    });
    list->updateView(true);
    return true;
}

// The numbers follow the order of the texts in init(): 0 is the equipment, 1 the monsters. Any
// other row leaves the scene null and nothing happens.
void LibraryTopScene::_open(unsigned row)
{
    engine::Scene* scene = nullptr;
    if (row == 0)
        scene = EquipsLibraryScene::createScene([](EquipsLibraryScene*) { backToTop(); });
    else if (row == 1)
        scene = MonsterLibraryScene::createScene([](MonsterLibraryScene*) { backToTop(); });
    if (scene)
        engine::director().replaceScene(scene);
}

} // namespace QVN
