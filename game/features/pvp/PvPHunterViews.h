// The duel's hunter cards: a slot of the matching room, and two panels made from one layout each.
#pragma once

#include "game/ui/hunters/PvPBaseHunterView.h"
#include "platform/engine/widgets/Widget.h"

namespace QVN::Model::Dto {
struct ItemDto;
}

namespace QVN::View {

/// One side of the matching room. "front" holds the card and "icon_ready"; "icon_loading" turns beside it.
class HunterMatchingSlotView : public LayoutView<HunterMatchingSlotView, PvPBaseHunterView> {
public:
    static constexpr const char* CsbFileName = "PvP/Common/HunterMatchingSlotView.csb";
    static constexpr const char* Layout = CsbFileName;

    bool init() override;
    void update(float seconds) override;

    /// Plays "wait" while the slot waits for its hunter, and "entry" once.
    void setWaiting(bool waiting);
    void setReadyState(bool ready);
    /// Anyone but the own hunter is shown without details.
    void updateViewWithHunter(const Model::Dto::HunterLiteDto* hunter) override;
    engine::Node* getContainerNode() override { return child("front"); }

private:
    void bind() override;

    engine::Node *_loadingIcon = nullptr, *_readyIcon = nullptr;
};

} // namespace QVN::View

namespace QVN::PvP {

/// A panel whose layout has "LayoutForGet", in which a placeholder node marks where `setView` puts its node.
class InfoLayout : public engine::Widget, public HoldsLayout<InfoLayout> {
public:
    using Widget::init;
    void setView(engine::Node* node);

protected:
    bool init(const std::string& layoutFile, const std::string& placeholder);
    void setText(const std::string& path, const std::string& text);
    void setNumber(const std::string& path, int number);

    engine::Node* _layout = nullptr;
    engine::Node* _placeholder = nullptr;
};

/// A hunter's picture, name, level and total power.
class HunterInfoLayout : public InfoLayout {
public:
    static constexpr const char* Layout = "PvP/HunterInfo.csb";
    static HunterInfoLayout* create() { return engine::make<HunterInfoLayout>(); }
    bool init() override;

    void setName(const std::string& name) { setText("Name", name); }
    void setLevel(int level) { setNumber("LevelLayout.Level", level); }
    void setPower(int power) { setNumber("PowerLayout.Power", power); }
    void setDto(const Model::Dto::HunterLiteDto& hunter);
};

/// A product of the medal shop: its picture, name, description, price and how often it may still be bought.
class ItemInfoLayout : public InfoLayout {
public:
    static constexpr const char* Layout = "PvP/Shop/Product.csb";
    static ItemInfoLayout* create() { return engine::make<ItemInfoLayout>(); }
    bool init() override;

    void setName(const std::string& name) { setText("Name", name); }
    void setDiscription(const std::string& description) { setText("Discription", description); }
    void setMedal(int medals) { setNumber("RequireLayout.Medal", medals); }
    void setRemainTimes(int times) { setNumber("RemainLayout.Times", times); }
    void setDto(const Model::Dto::ItemDto& item);
};

} // namespace QVN::PvP
