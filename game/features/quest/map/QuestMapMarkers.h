// The small views on the area map: the player's hunter, the difficulty button, and the marker of other hunters.
#pragma once

#include "game/features/quest/map/AreaQuestDifficulty.h"
#include "game/records/HunterLiteDto.h"
#include "game/ui/binding/LayoutView.h"

namespace engine {
class IntervalAction;
}

namespace QVN {

class QuestMapAvatarView : public engine::Node {
public:
    bool init() override;
    /// Starts walking, and returns the action that takes this view to `target`. Only the last leg is animated. The
    /// container's children are the stages, from bottom to top.
    engine::IntervalAction* moveTo(engine::Node* stageContainer, engine::Node* target);

private:
    std::vector<engine::Vec2> _createMovePositions(engine::Node* stageContainer, engine::Node* target) const;
    engine::IntervalAction* _createPointCallFunc(engine::Vec2 point);
    void _play(const char* motion);

    engine::Node* _figure = nullptr;
};

namespace View {

class QuestMapModeButtonView : public LayoutView<QuestMapModeButtonView> {
public:
    static constexpr const char* Layout = "QuestMap/QuestMapModeButtonView.csb";
    std::function<void()> onPressMode;

    void updateView(Model::AreaQuestDifficulty difficulty);

private:
    void bind() override;
};

/// Shows the hunters at one stage, one name at a time.
class QuestMapMultiView : public LayoutView<QuestMapMultiView> {
public:
    static constexpr const char* Layout = "QuestMap/QuestMapMultiView.csb";
    struct Param {
        std::vector<Model::Dto::HunterLiteDto> hunters;
    };

    void updateView(const Param& param);

private:
    void _updateViewData();
    void _updateHunterDataView(const Model::Dto::HunterLiteDto& hunter);

    std::vector<Model::Dto::HunterLiteDto> _hunters;
    size_t _current = 0;
};

} // namespace View
} // namespace QVN
