// Stands between a battle's scene and its game logic: it routes the received events and the player's buttons in, plays
// the auto battle, and decides which screen follows the battle.
#pragma once

#include "game/base/Signal.h"
#include "game/features/battle/logic/BattleBaseGameController.h"
#include "game/features/battle/logic/BattleEvents.h"
#include "game/records/RoomProtocol.h"

#include <memory>

namespace QVN {

class GameLogic;

class GameController : public System::EventListener, public BattleBaseGameController {
public:
    enum class QuestErrorState { Disconnected };
    static constexpr const char* ErrorTitle = "エラー";
    static constexpr const char* TimeoutMessage = "接続がタイムアウトしました。";

    GameController();
    ~GameController() override;

    void onEnter();
    /// Does nothing once the quest has ended.
    void update(float dt) override;
    bool HandleEvent(const std::shared_ptr<const System::Event>& event) override;

    // A press is refused while one of the other two is held. A release never is.
    void attackButtonOnTouchBegan() override;
    void attackButtonOnTouchEnded() override;
    void guardButtonOnTouchBegan() override;
    void guardButtonOnTouchEnded() override;
    void skillButtonOnTouchBegan() override;
    void skillButtonOnTouchEnded() override;
    void hissatsuButtonOnTouchBegan() override;

    /// Applies the stored setting.
    void initAutoMode();
    bool getAutoMode() const { return _autoMode; }
    bool autoModeButtonOnTouchBegan() override;

    /// Fades to the screen on which the quest was chosen.
    static void returnToQuestChoice();

private:
    struct HeldButtons {
        bool attack = false, guard = false, skill = false;
    };

    void _listenToHunters();
    void _listenToQuest();
    void _setAutoMode(bool on);
    void _onQuestError(QuestErrorState state);
    void _onQuestEnd(Photon::EndState endState);
    void _decodeResultPictures();

    struct ResultPictures;

    std::unique_ptr<GameLogic> _logic;
    zadurodi::ScopedConnection _chatRefused;
    /// Decoded ahead for the result screen and held through the purge before it is made.
    std::shared_ptr<ResultPictures> _resultPictures;
    HeldButtons _held;
    bool _paused = false;
    bool _autoMode = false;
    BattleEvent::Subscription _events{this,
                                      {BattleEvent::BurstButtonPressed, BattleEvent::AttackButtonReleased,
                                       BattleEvent::GuardButtonReleased, BattleEvent::SkillButtonReleased}};
};

} // namespace QVN
