#pragma once

#include "game/base/Signal.h"
#include "game/model/caches/HunterRankingCache.h"
#include "game/ui/binding/LayoutView.h"

namespace QVN::View {

class BaseRankingListView;
class StringTabView;

/// The layout's list names are swapped: everyone's ranking shows in "list_friend", the friends' in "list_global".
enum class RankingListType { None, Global, Friends };

std::optional<HunterRankingType> convertToHunterRankingType(RankingListType type);
RankingListType convertToRankingListType(HunterRankingType type);

/// Two rankings behind tabs. Its owner loads a list's rows when that list is chosen.
class RankingLayer : public LayoutView<RankingLayer> {
public:
    static constexpr const char* CsbFileName = "Common/Ranking/RankingLayer.csb";
    static constexpr const char* Layout = CsbFileName;

    zadurodi::Signal<void(RankingListType, const HunterRankingItemData&)> onItemChosen;
    zadurodi::Signal<void(RankingListType)> onListTypeChanged;
    zadurodi::Signal<void()> onClose;

    void setListType(RankingListType type);
    RankingListType getListType() const { return _listType; }
    void setViewParam(RankingListType type, std::vector<HunterRankingItemData> rows);

private:
    void bind() override;
    void _bindTitle();
    void updateListViewVisible();
    void updateSelectedTab();

    StringTabView* _tab = nullptr;
    std::map<RankingListType, BaseRankingListView*> _lists;
    RankingListType _listType = RankingListType::None;
    std::vector<zadurodi::ScopedConnection> _connections;
};

} // namespace QVN::View
