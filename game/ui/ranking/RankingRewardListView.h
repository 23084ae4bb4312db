/*
 * Declares a scrolling list of ranking reward tiers in three levels: the list takes the tier
 * records, a tier item takes one record with its rewards, and a reward item takes one reward. Both
 * item types offer static size functions, so a size can be asked for before an item exists.
 */
#pragma once

#include "game/records/RankingDtos.h"
#include "game/ui/lists/UIListView.h"

namespace QVN::View {

/// One reward of a tier.
class RankingRewardItem : public engine::Node, public HoldsLayout<RankingRewardItem> {
public:
    static constexpr const char* CsbFileName = "Common/Ranking/RankingRewardItem.csb";
    static constexpr const char* Layout = CsbFileName;

    static RankingRewardItem* create() { return engine::make<RankingRewardItem>(); }
    // Takes no reward, so the size cannot depend on which reward is shown.
    static engine::Size calcContentSize();
    bool init() override;
    void setRewardData(const Model::Dto::RankingRewardItemDto& reward);

private:
    bool initView(engine::Node* container);
    void _setTexts(const std::string& type, const std::string& detail);

    // Plain pointers that own nothing; they are null until the view is set up.
    engine::Node* _container = nullptr;
    engine::Node* _thumbnailContainer = nullptr;
};

/// A tier, which grows with its rewards.
class RankingRewardListItemView : public engine::Node, public HoldsLayout<RankingRewardListItemView> {
public:
    static constexpr const char* CsbFileName = "Common/Ranking/RankingRewardListItem.csb";
    static constexpr const char* Layout = CsbFileName;
    using Rewards = std::vector<Model::Dto::RankingRewardItemDto>;

    static RankingRewardListItemView* create() { return engine::make<RankingRewardListItemView>(); }
    static engine::Size calcContentSizeWithoutRewardItems();
    // Needs the rewards because a tier's size varies with them; the variant without reward items
    // takes no argument.
    static engine::Size calcContentSize(const Rewards& rewards);
    bool init() override;

    void setRewardsData(const Model::Dto::RankingRewardDto& tier);
    void setTitleText(const std::string& title);
    void setRewards(const Rewards& rewards);
    void updateBgSize();

private:
    bool initView(engine::Node* container);

    engine::Node* _innerContainer = nullptr;
    engine::Node* _rewardContainer = nullptr;
    engine::Node* _background = nullptr;
    engine::Vec2 _backgroundMargin{0};
};

// Holds its tiers by value, so the records it keeps stay valid whatever becomes of the vector
// given to `setData`.
class RankingRewardListView : public LayoutView<RankingRewardListView, UIListView> {
public:
    void setData(const std::vector<Model::Dto::RankingRewardDto>& tiers);

protected:
    void bind() override;

private:
    std::vector<Model::Dto::RankingRewardDto> _tiers;
};

} // namespace QVN::View
