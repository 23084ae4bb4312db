// The mission screen's tabs and rows, and its two dialogs.
#pragma once

#include "game/records/InventoryItemDto.h"
#include "game/ui/binding/LayoutView.h"

#include <optional>
#include <vector>

namespace QVN::View {

class ButtonView;
class UIListView;

/// What a row or a dialog shows beside a reward's thumbnail; the font sizes step down as the number grows.
struct RewardCountLook {
    int fontSizes[5]; ///< Above 99999, above 9999, 1000 and above, above 99, and the rest.
};
// The label may be null or something other than an engine::Text; in both cases nothing happens.
// Otherwise its visibility, text and font size are all overwritten.
void showRewardCount(engine::Node* label, Model::Dto::InventoryType type, unsigned id, int quantity,
                     const RewardCountLook& look);

class MissionListItemView : public LayoutView<MissionListItemView> {
public:
    // The child names looked up in updateView belong to this layout, so renaming a node there
    // means changing the name in the code as well.
    static constexpr const char* Layout = "Mission/MissionListItemView.csb";
    enum DisplayState { InProgress = 0, Achieved = 1, Received = 2 };

    struct Param {
        unsigned missionId = 0;
        // Not used for drawing. The list view passes it unchanged to the tap callback together
        // with missionId.
        std::optional<unsigned> hunterMissionId;
        std::string title;
        std::string achievementText;
        int progressPercent = 0;
        int rewardQuantity = 0;
        unsigned gender = 0;
        unsigned rewardId = 0;
        Model::Dto::InventoryType rewardType = Model::Dto::InventoryType::Item;
        // Holds a DisplayState value as a plain int. Received greys the row, while Achieved shows
        // the completed look without the grey.
        int displayState = InProgress;
        int order = 0;
        bool isNew = false;
        // Visible only when hasTerm is set and the mission is in progress.
        std::string termText;
        bool hasTerm = false;
    };

    void updateView(const Param& param);
};

class MissionListView : public LayoutView<MissionListView> {
public:
    static constexpr const char* Layout = "Mission/MissionListView.csb";
    using Items = std::vector<MissionListItemView::Param>;
    // The values index _items and _lists, and loops run from Normal to Achieved, so they must stay
    // consecutive from 0. A new tab also needs larger arrays.
    enum Tab { Normal = 0, Daily = 1, Achieved = 2 };

    struct Param {
        Items normal, daily, achieved;
        // When set to a valid tab, only the matching vector above is read: with 1, daily is taken
        // and normal and achieved are ignored.
        std::optional<int> tab;
    };

    using TabAction = std::function<void(MissionListView*)>;
    using RowAction =
        std::function<void(MissionListView*, unsigned missionId, std::optional<unsigned> hunterMissionId)>;
    // These are told about a press after the view has already switched tabs, so a handler need not
    // switch it again.
    TabAction onPressNormal, onHoldNormal, onPressDaily, onHoldDaily, onPressAchieved, onHoldAchieved;
    RowAction onTapNormal, onTapDaily, onTapAchieved;

    void updateView(const Param& param);
    // Gives the tab last shown, whether a press or updateView chose it.
    int getShownTab() const { return _tab; }

private:
    void bind() override;
    void _bindList(int tab, const char* name, RowAction MissionListView::*onTap);
    void _bindTab(const char* name, int tab, TabAction MissionListView::*onPress, TabAction MissionListView::*onHold);
    void _showTab(int tab);
    void _refresh(int tab);

    // The row-filling callbacks hold references to these vectors, so their contents may be
    // replaced freely but the vectors themselves must stay where they are.
    Items _items[3];
    // Null until bind runs, and afterwards for any list that the layout lacks.
    UIListView* _lists[3] = {};
    // Kept across updates that name no tab, so fresh data does not throw the player back to the
    // first one.
    int _tab = Normal;
};

class MissionAcceptedDialogView : public LayoutView<MissionAcceptedDialogView> {
public:
    static constexpr const char* Layout = "Mission/MissionAcceptedDialogView.csb";

    struct Param {
        std::string title;
        std::string detail;
        std::string rewardName;
        // Shown both beside the reward's name and on its thumbnail, under different rules for 1
        // and for zeny.
        int rewardQuantity = 0;
        unsigned gender = 0;
        unsigned rewardId = 0;
        Model::Dto::InventoryType rewardType = Model::Dto::InventoryType::Item;
        std::string achievementText;
        int progressPercent = 0;
        std::string termText;
        bool hasTerm = false;
    };

    // Each receives the dialog view. The view does not close itself; that is left to whoever sets
    // these.
    std::function<void(MissionAcceptedDialogView*)> onPressClose, onHoldClose;
    void updateView(const Param& param);

private:
    void bind() override;
};

class MissionReceivedDialogView : public LayoutView<MissionReceivedDialogView> {
public:
    static constexpr const char* Layout = "Mission/MissionReceivedDialogView.csb";

    struct Param {
        // The complete text to show; the quantity below is used for the thumbnail's count and is
        // not inserted here.
        std::string message;
        int rewardQuantity = 0;
        unsigned gender = 0;
        unsigned rewardId = 0;
        Model::Dto::InventoryType rewardType = Model::Dto::InventoryType::Item;
    };

    std::function<void(MissionReceivedDialogView*)> onPressClose, onHoldClose;
    void updateView(const Param& param);

private:
    void bind() override;
};

} // namespace QVN::View
