// The matching room: the own hunter's slot and the opponent's, the ready and not-ready buttons, the way out and the
// room chat. It runs one matching attempt while it is shown, and hands over to the battle when the room starts it.
#pragma once

#include "game/base/Signal.h"
#include "game/features/pvp/PvPBaseSubScene.h"
#include "game/features/pvp/PvPRoomManagers.h"
#include "game/ui/binding/LayoutView.h"

#include <set>

namespace QVN::View {
class ButtonView;
class HunterMatchingSlotView;
} // namespace QVN::View

namespace QVN::PvP {

class PvPMatchingManager;

class PvPMatchingScene : public NamedScreen<PvPMatchingScene, PvPBaseSubScene>, public HoldsLayout<PvPMatchingScene> {
public:
    static constexpr const char* Layout = "PvP/BattleMatchingScene.csb";
    static constexpr const char* SceneIdentifier = "PvPMatchingScene";
    /// Leads back, for a leave chosen by the player or after a matching error.
    using LeaveFunction = std::function<void(PvPMatchingScene*)>;

    using PvPBaseSubScene::init;
    bool init(Director* director, IPvPSceneManager* manager, LeaveFunction leave);
    void onEnter() override;

    static std::string getSceneIdentifier() { return SceneIdentifier; }

    /// Leaves the room at once and leads back.
    void leave();

private:
    void _initMatchingManager();
    void _initUI(engine::Node* container);
    void _initChat(engine::Node* container);

    View::HunterMatchingSlotView* _getSlot(int position) const;
    void _updateReadyButtonVisible(bool ready);
    void _hunterUpdated(PvPMatchingRoomPosition position, const PvPRoomPlayerInfo& player);
    void _hunterLeft(PvPMatchingRoomPosition position);
    void _showMessage(PvPMatchingRoomPosition position, const Model::Dto::PhotonMessageDto& message);
    void _onPressLeave();
    void _startBattle(const Photon::ReceiveStartData& data);

    LeaveFunction _leave;
    View::HunterMatchingSlotView *_ownSlot = nullptr, *_opponentSlot = nullptr;
    View::ButtonView *_leaveButton = nullptr, *_readyButton = nullptr, *_notReadyButton = nullptr;
    std::shared_ptr<PvPMatchingManager> _matching;
    std::shared_ptr<PvPMatchingSceneRoomManager> _room;
    std::vector<zadurodi::ScopedConnection> _connections;
    std::set<int> _waiting{Opponent};
};

} // namespace QVN::PvP
