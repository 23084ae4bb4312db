// The list of the quests that drop a material. Its row is also the row of an event's levels.
#pragma once

#include "game/ui/binding/LayoutView.h"

namespace QVN::View {

class UIListView;

struct QuestListRow {
    std::string subtitle, title;
    int difficultyLevel = 1;
    /// The first three missions.
    bool star0 = false, star1 = false, star2 = false;
    bool completed = false, cleared = false, locked = false, newMark = false;

    /// Sets the stars and `completed` from the player's record of that quest.
    void setMissions(unsigned questId, int questType);
};

class MaterialQuestListItemView : public LayoutView<MaterialQuestListItemView> {
public:
    static constexpr const char* Layout = "QuestMaterial/MaterialQuestListItemView.csb";
    using Param = QuestListRow;

    /// Makes `list` show `rows`, which must outlive it.
    static void fill(UIListView* list, const std::vector<Param>& rows);
    void updateView(const Param& param);
    bool isTouchEnabled() const { return _touchEnabled; }

private:
    bool _touchEnabled = true;
};

class MaterialQuestListView : public LayoutView<MaterialQuestListView> {
public:
    static constexpr const char* Layout = "QuestMaterial/MaterialQuestListView.csb";
    struct Param {
        std::vector<QuestListRow> items;
    };
    std::function<void()> onPressLevelChange;
    /// Not for a locked row.
    std::function<void(unsigned index)> onSelectItem;

    void updateView(const Param& param);

private:
    void bind() override;

    UIListView* _list = nullptr;
    std::vector<QuestListRow> _items;
};

} // namespace QVN::View
