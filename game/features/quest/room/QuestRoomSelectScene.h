// The list of open rooms. It only reports the chosen one; its owner joins it.
#pragma once

#include "game/base/Signal.h"
#include "platform/engine/scene/Node.h"

#include <memory>

namespace engine {
class Scene;
}

namespace QVN {

namespace Model {
class BaseQuestRoomListModel;
namespace Dto {
struct QuestRoomDto;
}
} // namespace Model
namespace View {
class PartySelectLayer;
namespace Common {
class ShortLoadingView;
}
} // namespace View

enum class QuestRoomSelectSceneType { AllRooms, FriendRooms };

class QuestRoomSelectScene : public engine::Node {
public:
    std::function<void(const Model::Dto::QuestRoomDto&)> onRoomSelected;

    /// Every room of every quest, as a scene of its own.
    static engine::Scene* createScene();
    using Node::init;
    virtual bool init(QuestRoomSelectSceneType type, std::optional<unsigned> questId);
    void onEnter() override;
    /// Scheduled with the list; the list itself is driven by its model's signals.
    void update(float) override {}

    void requestRoomUpdate();
    /// Puts a hidden number pad for pass words at the window's centre, in `parent`.
    void initInputNumberView(engine::Node* parent);

    void startShortLoading();
    void stopShortLoading();

private:
    View::PartySelectLayer* _layer = nullptr;
    View::Common::ShortLoadingView* _shortLoading = nullptr;
    std::shared_ptr<Model::BaseQuestRoomListModel> _model;
    zadurodi::ScopedConnection _roomsConnection, _stateConnection;
};

} // namespace QVN
