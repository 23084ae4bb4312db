#pragma once

namespace QVN::Model {

/// Where the hunter stands on the quest map; -1 until a screen has chosen. The map's view model derives from this, and
/// the home shows the same area.
struct QuestMapPosition {
    static inline int s_CurrentAreaId = -1;
    static inline int s_CurrentNodeId = -1;
};

} // namespace QVN::Model
