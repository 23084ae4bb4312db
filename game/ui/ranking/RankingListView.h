/*
 * Declares the rows of a ranking and the lists that show them. `BaseRankingListView` does the work
 * of storing rows, filling cells and reporting presses, and its two subclasses choose a layout and
 * a row class. Rows follow the same pattern: the base fills in the hunter, and the subclasses load
 * the layout and may change the frame.
 */
#pragma once

#include "game/base/Signal.h"
#include "game/model/caches/HunterRankingCache.h"
#include "game/ui/lists/UIListView.h"

namespace QVN::View {

class PvPBaseHunterView;

// What the list needs from a row: a node that can be filled repeatedly, as cells are reused.
class IRankingListItem : public engine::Node {
public:
    virtual void setAvatarInfo(unsigned place, const Model::Dto::HunterLiteDto& hunter) = 0;
};

/// A hunter's row, with a frame and a medal for its place. Place 0 has neither.
class BaseRankingListItem : public IRankingListItem {
public:
    void setAvatarInfo(unsigned place, const Model::Dto::HunterLiteDto& hunter) override;
    // Overridden to give a row type its own set of frame images.
    virtual std::string getBGFileName(unsigned place) const;
    virtual engine::Node* createRankIcon(unsigned place) const;
    virtual engine::Node* createBasicRankIcon(unsigned place) const;
    using Node::init;
    // Takes the node whose named children `setAvatarInfo` fills. The subclasses' `init()` calls it
    // with their layout's container.
    virtual bool init(engine::Node* content);
    // Initialises the item and fills it in one step.
    bool init(unsigned place, const Model::Dto::HunterLiteDto& hunter);

protected:
    /// `prefix` plus the number of the place's frame.
    static std::string frameFile(const std::string& prefix, unsigned place);

private:
    // A plain pointer: the node is kept alive by the tree it hangs in.
    engine::Node* _content = nullptr;
};

class FriendRankingListItem : public BaseRankingListItem, public HoldsLayout<FriendRankingListItem> {
public:
    static constexpr const char* Layout = "Common/Ranking/RankingListItem.csb";
    using BaseRankingListItem::init;
    // This override would hide the base's other `init` overloads, hence the using-declaration
    // above.
    bool init() override;
};

// Moves its content into a hunter card, which is given the hunter as well.
class PvPRankingListItem : public BaseRankingListItem, public HoldsLayout<PvPRankingListItem> {
public:
    static constexpr const char* Layout = "Common/Ranking/PvPRankingListItem.csb";
    using BaseRankingListItem::init;
    bool init() override;
    void setAvatarInfo(unsigned place, const Model::Dto::HunterLiteDto& hunter) override;
    std::string getBGFileName(unsigned place) const override;

private:
    PvPBaseHunterView* _card = nullptr;
};

class BaseRankingListView : public UIListView {
public:
    zadurodi::Signal<void(const HunterRankingItemData&)> onItemPressed;

    /// Also jumps to the top.
    void updateView(std::vector<HunterRankingItemData> rows);

protected:
    void bind() override;
    // Called once for measuring and again for each new cell, so an override must return a fresh
    // node each time. Null leaves the cells without a row.
    virtual IRankingListItem* createRankingListItem() { return nullptr; }

private:
    engine::Node* _createCell();

    // The binder indexes into this, so its size and the list's item count must change together.
    std::vector<HunterRankingItemData> _rows;
};

class RankingListView : public LayoutView<RankingListView, BaseRankingListView> {
public:
    static constexpr const char* CsbFileName = "Common/Ranking/RankingListView.csb";
    static constexpr const char* Layout = CsbFileName;

protected:
    IRankingListItem* createRankingListItem() override { return engine::make<FriendRankingListItem>(); }
};

class PvPRankingListView : public LayoutView<PvPRankingListView, BaseRankingListView> {
public:
    static constexpr const char* CsbFileName = "Common/Ranking/PvPRankingListView.csb";
    static constexpr const char* Layout = CsbFileName;

protected:
    IRankingListItem* createRankingListItem() override { return engine::make<PvPRankingListItem>(); }
};

} // namespace QVN::View
