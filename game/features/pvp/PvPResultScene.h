// After a duel: a short loading screen that asks for the battle's result while the room is still held, then the
// result with both hunters' medals and ranks, the room chat, a way out and the rematch, which starts only when both
// hunters have asked for it.
#pragma once

#include "game/features/pvp/PvPBaseSubScene.h"
#include "game/features/pvp/PvPRoomManagers.h"
#include "game/realtime/PhotonAutoRunner.h"
#include "game/records/PvPDtos.h"
#include "game/ui/hunters/PvPBaseHunterView.h"

namespace engine {
class BitmapText;
class Text;
} // namespace engine

namespace QVN::View {
class ButtonView;

/// A hunter's side of the result: medals gained, the rank before and after, and the rematch mark.
class PvPHunterResultView : public LayoutView<PvPHunterResultView, PvPBaseHunterView> {
public:
    static constexpr const char* Layout = "PvP/Result/PvPHunterResultView.csb";

    void setResult(const Model::Dto::PvPHunterResult& result);
    void setRematchRequestState(bool requested);

private:
    void bind() override;

    engine::Text* _gainedCoin = nullptr;
    engine::BitmapText *_rankBefore = nullptr, *_rankAfter = nullptr;
    engine::Node* _rematch = nullptr;
};

} // namespace QVN::View

namespace QVN::PvP {

class PvPResultLoadingScene : public NamedScreen<PvPResultLoadingScene, PvPBaseSubScene> {
public:
    static constexpr const char* SceneIdentifier = "PvPResultLoadingScene";
    using Done = std::function<void(bool ok)>;

    using PvPBaseSubScene::init;
    bool init(Director* director, IPvPSceneManager* manager) override;

    void initResult(Done done);
    void gotoPvPResultScene();
    void gotoPvPTopScene();

private:
    Model::Dto::PvPResultDto _result;
    ScopedPhotonAutoRunnerEngine _keepAlive;
    double _minimumSeconds = 0, _startedAt = 0;
};

class PvPResultScene : public NamedScreen<PvPResultScene, PvPBaseSubScene>, public HoldsLayout<PvPResultScene> {
public:
    static constexpr const char* SceneIdentifier = "PvPResultScene";
    static constexpr const char* DecidedLayout = "PvP/BattleResultScene.csb";
    static constexpr const char* DrawLayout = "PvP/BattleResultDrawScene.csb";

    PvPResultScene();
    ~PvPResultScene() override;
    using PvPBaseSubScene::init;
    /// Fails for an outcome that is neither decided nor a draw.
    bool init(Director* director, IPvPSceneManager* manager, const Model::Dto::PvPResultDto& result);
    void onEnter() override;

    void gotoPvPTopScene();
    void requestRematch();

private:
    class Impl;

    void _initManager();
    void _initUI(engine::Node* container);
    void _initChat(engine::Node* container);
    void _updatePvPResult(const Model::Dto::PvPResultDto& result);
    View::PvPHunterResultView* _cardFor(unsigned hunterId) const;
    View::PvPHunterResultView* _cardAt(PvPMatchingRoomPosition position) const;
    void _hunterUpdated(PvPMatchingRoomPosition position, const PvPRoomPlayerInfo& player);
    void _hunterLeft(PvPMatchingRoomPosition position);
    void _showMessage(PvPMatchingRoomPosition position, const Model::Dto::PhotonMessageDto& message,
                      const PvPRoomPlayerInfo& player);
    void _disableRematch();
    void _startRematch();

    std::unique_ptr<Impl> _impl;
    View::PvPHunterResultView *_winner = nullptr, *_loser = nullptr, *_draw1 = nullptr, *_draw2 = nullptr;
    View::ButtonView *_leave = nullptr, *_rematch = nullptr;
    std::optional<unsigned> _winnerId;
    int _defeatType = 0;
    bool _opponentLeft = false;
    std::shared_ptr<PvPMatchingSceneRoomManager> _room;
    std::vector<zadurodi::ScopedConnection> _connections;
    ScopedPhotonAutoRunnerEngine _keepAlive;
};

} // namespace QVN::PvP
