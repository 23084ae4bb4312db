// The guild crystal's cards, one for each effect that the guild can start, with the remaining time of the one that runs
// and a mask over those of the same kind; the question before one is started; and the picker of an amount to invest.
#pragma once

#include "game/records/GuildDtos.h"
#include "game/records/ItemId.h"
#include "game/records/masters/ItemDto.h"
#include "game/ui/binding/BaseLayer.h"
#include "game/ui/binding/LayoutView.h"
#include "platform/engine/widgets/Widget.h"

#include <functional>
#include <vector>

namespace engine {
class Text;
}

namespace QVN {

namespace View {

class ButtonView;
class UIGridLayoutView;

/// The remaining time of an effect: "00:59", then whole minutes and seconds, "62:05".
std::string remainingTimeText(unsigned seconds);

/// The price of a card with its money's icon.
class GuildCrystalCostLayer {
public:
    /// Null for a buy type that is neither zeny nor crystals.
    static engine::Node* createLayer(Model::ItemBuyType type, const std::string& costText);
};

class GuildCrystalItem : public engine::Widget {
public:
    static constexpr const char* Layout = "Guild/Crystal/GuildCrystalItem.csb";
    using Select = std::function<void(unsigned index)>;

    static GuildCrystalItem* createLayer(const Model::Dto::ItemDto& item,
                                         const std::vector<Model::Dto::GuildEffectsDto>& effects,
                                         const std::vector<Model::Dto::ItemDto>& items, unsigned index, Select select);
    using Widget::init;
    bool init() override;
    void setDetail(const Model::Dto::ItemDto& item, const std::vector<Model::Dto::GuildEffectsDto>& effects,
                   const std::vector<Model::Dto::ItemDto>& items, unsigned index, Select select);
    /// Shows the time left, and makes the card active again once the effect is over.
    void limitLabelUpdate();
    void setRootLayer(engine::Node* root) { _root = root; }

private:
    engine::Node* _root = nullptr;
    engine::Text* _limit = nullptr;
    ButtonView* _activate = nullptr;
    Select _select;
    unsigned _index = 0;
    unsigned _endAt = 0;
};

class GuildCrystalGridView : public LayoutView<GuildCrystalGridView> {
public:
    static constexpr const char* Layout = "Guild/Crystal/GuildCrystalGridView.csb";

    void setSelectCallback(std::function<void(int)> callback) { _onSelect = std::move(callback); }
    void setItemViews(const std::vector<Model::Dto::GuildEffectsDto>& effects,
                      const std::vector<Model::Dto::ItemDto>& items);

private:
    void bind() override;

    std::function<void(int)> _onSelect;
    std::vector<engine::Ref<GuildCrystalItem>> _cards;
    UIGridLayoutView* _grid = nullptr;
};

} // namespace View

/// Use this much of that money to do this?
class GuildCrystalUseConfrimLayer : public BaseLayer, public HoldsLayout<GuildCrystalUseConfrimLayer> {
public:
    static constexpr const char* Layout = "Guild/Crystal/GuildCrystalUseConfrimLayer.csb";

    static GuildCrystalUseConfrimLayer* create(const std::string& title, const std::string& afterCost,
                                               const std::string& question, Model::ItemBuyType type, unsigned cost);
    using BaseLayer::init;
    bool init(const std::string& title, const std::string& afterCost, const std::string& question,
              Model::ItemBuyType type, unsigned cost);
    /// True for OK.
    void setCloseCallback(std::function<void(bool)> callback) { _onClose = std::move(callback); }

private:
    std::function<void(bool)> _onClose;
};

/// Picks an amount of zeny, 500 at first. Its owners remove it.
class GuildInvestmentDialogLayer : public BaseLayer, public HoldsLayout<GuildInvestmentDialogLayer> {
public:
    static constexpr const char* Layout = "Guild/Common/GuildInvestmentDialog.csb";
    static constexpr const char* ListLayout = "Guild/Common/GuildInvestmentListDialog.csb";
    static constexpr unsigned Amounts[] = {500, 1000, 5000, 10000, 50000, 100000};

    static GuildInvestmentDialogLayer* create(unsigned currentFunds);
    using BaseLayer::init;
    bool init(unsigned currentFunds);
    void setCallback(std::function<void(unsigned)> decide, std::function<void()> cancel);
    void openSelectDialog();
    void updateText();
    unsigned selectedAmount() const { return _amount; }

private:
    engine::Node* _panel = nullptr;
    std::function<void(unsigned)> _onDecide;
    std::function<void()> _onCancel;
    unsigned _amount = Amounts[0];
};

} // namespace QVN
