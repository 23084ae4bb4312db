// One member's slot in the lobby. It wraps a node of the room's layout.
#pragma once

#include "game/features/quest/room/QuestRoomHunterItemViewModel.h"
#include "game/ui/binding/LayoutView.h"
#include "platform/engine/scene/Node.h"

#include <set>

namespace QVN {

namespace Model::Dto {
struct PhotonMessageDto;
}

/// The sizes that a balloon takes around a text of a given natural size.
struct BalloonShape {
    engine::Size textArea, bubble;

    static BalloonShape around(engine::Size text, float bubbleHeight);
};

class QuestRoomHunterItemView : public engine::Node, public HoldsLayout<QuestRoomHunterItemView> {
public:
    static QuestRoomHunterItemView* create(engine::Node* node, int slot, bool isMulti);
    using Node::init;
    bool init(engine::Node* node, int slot, bool isMulti);

    void resetData();
    void updateVisible(const Model::Entity::BattleHunterEntity& member);
    void updateVisibleWithNoHunter() { _viewModel.setNoHunterData(); }
    void updateHunter(const Model::Dto::HunterLiteDto& hunter);
    void updateBringInItem(const std::set<int>& itemIds);
    void updateReady(bool ready);

    /// Null for a message with nothing to show. The balloon is placed for a sibling of the slots' container, and
    /// removes itself.
    engine::Node* createChatMessageBalloon(const Model::Dto::PhotonMessageDto& message) const;

private:
    engine::Node* _emptied(const char* container) const;
    void _updateAvatar(const Model::Dto::HunterLiteDto& hunter);
    void _updateVisible();
    void _showWaiting(bool waiting);
    engine::Node* _createVoiceBalloon(unsigned voiceId, unsigned phraseId) const;
    engine::Node* _createTextBalloon(const std::string& text) const;

    ViewModel::QuestRoomHunterItemViewModel _viewModel;
    engine::Node* _node = nullptr;
    bool _isMulti = false;
};

} // namespace QVN
