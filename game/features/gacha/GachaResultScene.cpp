/*
 * Shows what a draw brought as an animated list of items, with an OK button that leads back to the
 * gacha. `init` builds the screen, passes the result through `listed` and starts the animation.
 * `_onOk` then either skips that animation or leaves the screen.
 */
#include "game/features/gacha/GachaResultScene.h"

#include "game/features/gacha/GachaTopScene.h"
#include "game/ui/backgrounds/Backgrounds.h"
#include "game/ui/buttons/ButtonView.h"
#include "platform/engine/scene/Director.h"

namespace QVN {

using Model::Dto::InventoryType;

engine::Scene* GachaResultScene::createScene(const Model::Dto::GachaDataDto& result)
{
    auto* screen = engine::makeWithInit<GachaResultScene>(result);
    return screen ? sceneHolding(screen) : nullptr;
}

// Only the front prize of each result is looked at, and a result without prizes is passed over.
// The two kinds go to separate lists, so the order between them is lost: equipment 5, material 9,
// equipment 7 gives equipIds {5, 7} and materialIds {9}.
View::Common::GetItemSequenceShowView::Param GachaResultScene::listed(const Model::Dto::GachaDataDto& result)
{
    View::Common::GetItemSequenceShowView::Param param;
    for (const Model::Dto::GachaResultDto& drawn : result.results) {
        if (drawn.prizes.empty())
            continue;
        const Model::Dto::InventoryItemDto& prize = drawn.prizes.front();
        if (prize.type == InventoryType::Equip)
            param.equipIds.push_back(prize.id);
        else if (prize.type == InventoryType::Material)
            param.materialIds.push_back(prize.id);
    }
    return param;
}

bool GachaResultScene::init(const Model::Dto::GachaDataDto& result)
{
    if (!BaseMenuScene::init(nullptr))
        return false;
    setTitle("ガチャ結果", {}, true);
    engine::Node* content = HoldsLayout<GachaResultScene>::createLayout();
    if (!content)
        return false;
    addContentLayer(content);
    engine::Node* center = childOf(content, "ContentPanel/CenterPanel");
    engine::Node* area = childOf(center, "NodeResultItems");
    if (auto* ok = childOf<View::ButtonView>(center, "BtnOk"))
        ok->pressAction = weakly(this, &GachaResultScene::_onOk);
    addBGLayer(View::Common::BgCommonBasicLayer::createFromWidgetReader());
    _items = View::Common::GetItemSequenceShowView::create(6, {500, 200});
    // `_onOk` uses `_items` without a null check, so the screen must not open without it.
    if (!_items || !area)
        return false;
    _items->updateView(listed(result));
    _items->setPosition({0, 0});
    area->addChild(_items);
    _items->showGetItemAnimation();
    return true;
}

void GachaResultScene::_onOk()
{
    // The first touch during the sequence only ends it.
    if (!_items->isAnimationCompleted())
        return _items->skipShowAnimation();
    // When no scene can be made, the player stays here and can tap OK again.
    if (engine::Scene* scene = GachaTopScene::createScene())
        engine::director().replaceScene(scene);
}

} // namespace QVN
