// What a draw brought, as a plain list of its equipment and materials, with OK back to the gacha. No flow of the game
// opens it: the draw shows its full presentation instead.
#pragma once

#include "game/records/GachaDtos.h"
#include "game/ui/binding/LayoutView.h"
#include "game/ui/items/ReceivedItemViews.h"
#include "game/ui/menu/BaseMenuScene.h"

namespace QVN {

class GachaResultScene : public MenuScreen<GachaResultScene>, public HoldsLayout<GachaResultScene> {
public:
    static constexpr const char* SceneIdentifier = "GachaResultScene";
    static constexpr auto Page = Model::InfoBarPageId::Default;
    static constexpr const char* Layout = "Gacha/GachaResultContentLayer.csb";

    /// Null when the screen cannot be made.
    static engine::Scene* createScene(const Model::Dto::GachaDataDto& result);

    using BaseMenuScene::init;
    bool init(const Model::Dto::GachaDataDto& result);
    bool HandleEvent(const std::shared_ptr<const System::Event>&) override { return true; }

    /// The equipment and the materials among the first prizes, in order; other prizes are not listed.
    static View::Common::GetItemSequenceShowView::Param listed(const Model::Dto::GachaDataDto& result);

private:
    void _onOk();

    View::Common::GetItemSequenceShowView* _items = nullptr;
};

} // namespace QVN
