// The medal shop: battle medals, earned in duels, buy what the battle shop offers; what is bought goes to the present
// box. It opens also while no duel event is held.
#pragma once

#include "game/base/Signal.h"
#include "game/features/pvp/PvPBaseSubScene.h"
#include "game/records/ShopDtos.h"
#include "game/ui/buttons/ButtonView.h"
#include "game/ui/lists/UIListView.h"

namespace engine {
class Text;
}

namespace QVN::Model::API {
struct BattleShopItemPurchaseRequest;
}

namespace QVN::View {

/// Sizes a thumbnail container by its "_viewsize" and fills it with the item's picture.
class PvPShopThumbnail {
public:
    explicit PvPShopThumbnail(engine::Node* container = nullptr);
    void show(const Model::Dto::InventoryItemDto& item) const;

private:
    engine::Node* _container = nullptr;
};

class PvPShopListItemView : public ButtonView, public HoldsLayout<PvPShopListItemView> {
public:
    static constexpr const char* CsbFileName = "PvP/Shop/PvPShopListItemView.csb";
    static constexpr const char* Layout = CsbFileName;
    static PvPShopListItemView* create() { return engine::makeWithInit<PvPShopListItemView>(); }
    /// The row's size, whatever the offer.
    static engine::Size calcContentSize(const Model::Dto::BattleShopItemDto& offer);

    bool init() override;
    void setData(const Model::Dto::BattleShopItemDto& offer);
    /// Days are counted from `now`, each time a row is filled.
    void setData(const Model::Dto::BattleShopItemDto& offer, unsigned now);
    /// -1 is no limit and hides its block.
    void setBuyLimit(int left);
    /// -1 is no end and hides its block.
    void setLeftDay(unsigned timeLimit, unsigned now);

private:
    void _initView(engine::Node* container);
    void _updateButtonState();

    engine::Text *_name = nullptr, *_cost = nullptr, *_daysText = nullptr, *_limitText = nullptr;
    engine::Node *_daysBlock = nullptr, *_limitBlock = nullptr;
    PvPShopThumbnail _thumbnail;
    std::optional<int> _daysLeft, _buysLeft;
};

class PvPShopListView : public LayoutView<PvPShopListView, UIListView> {
public:
    zadurodi::Signal<void(const Model::Dto::BattleShopItemDto&)> onSelect;
    /// Also jumps to the top.
    void setData(std::vector<Model::Dto::BattleShopItemDto> offers);

protected:
    void bind() override;

private:
    std::vector<Model::Dto::BattleShopItemDto> _offers;
};

} // namespace QVN::View

namespace QVN::PvP {

/// Asks before an offer is bought: its picture, its price and the medals held.
class PvPShopConfirmDialog : public engine::Node, public HoldsLayout<PvPShopConfirmDialog> {
public:
    static constexpr const char* Layout = "PvP/Shop/PvPShopConfirmDialog.csb";
    static PvPShopConfirmDialog* create(const Model::Dto::BattleShopItemDto& offer, int medals)
    {
        return engine::makeWithInit<PvPShopConfirmDialog>(offer, medals);
    }
    using Node::init;
    bool init(const Model::Dto::BattleShopItemDto& offer, int medals);

    std::function<void(PvPShopConfirmDialog*, const Model::Dto::BattleShopItemDto&)> onOk;
    std::function<void(PvPShopConfirmDialog*)> onCancel;

private:
    Model::Dto::BattleShopItemDto _offer;
};

class PvPShopScene : public NamedScreen<PvPShopScene, PvPBaseSubScene>, public HoldsLayout<PvPShopScene> {
public:
    static constexpr const char* Layout = "PvP/BattleShopScene.csb";
    static constexpr const char* SceneIdentifier = "PvPShopScene";
    static constexpr unsigned StandingMaxAge = 300;
    using Back = std::function<void(PvPShopScene*)>;
    using Done = std::function<void(bool ok)>;

    using PvPBaseSubScene::init;
    bool init(Director* director, IPvPSceneManager* manager, Back back);
    void onEnter() override;

    /// Medals first, then the offers; the list keeps its place.
    void updateView(Done done);
    void showConfirmDialog(const Model::Dto::BattleShopItemDto& offer);
    void purchaseItem(const Model::Dto::BattleShopItemDto& offer);

private:
    void _initUI(engine::Node* container);
    void _updateHunterData(Done done);
    void _updateShopList(Done done);

    View::PvPShopListView* _list = nullptr;
    engine::Text* _medalText = nullptr;
    int _medals = 0;
    std::vector<zadurodi::ScopedConnection> _connections;
};

} // namespace QVN::PvP
