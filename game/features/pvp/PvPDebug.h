// A developer's panel for the duel: buttons that fake the room's events through the duel's subject, or fire the
// machine's events, so that the battle's looks can be tried without an opponent. Nothing in the game opens it; the
// battle scene keeps a layer key for it. Beside it, fixed test hunters.
#pragma once

#include "game/features/pvp/PvPAvatarController.h"
#include "platform/engine/scene/Layer.h"

#include <array>

namespace QVN::PvP {

class PvPBackLayer;

class PvPDebugLayer : public engine::ColorLayer {
public:
    static constexpr const char* ButtonImage = "images/QuestBattle/battle_sprite/button_debug.png";
    static constexpr int StartSeconds = 91;

    /// `back` is the arena that "shake" shakes; it may be null.
    static PvPDebugLayer* create(PvPBackLayer* back = nullptr);
    bool init() override;

    int getRemainingSeconds() const { return _remainingSeconds; }

private:
    enum Repeating { EnemyAttack, EnemySkill, Damage, SkillResult, RepeatingCount };

    void _addButton(engine::Node* list, const std::string& title, std::function<void()> action);
    /// Starts the schedule, or stops it when it runs.
    void _switch(Repeating repeating, const std::string& key, float interval, std::function<void()> tick);
    void _onElapsedTime(float dt);

    PvPBackLayer* _back = nullptr;
    int _remainingSeconds = StartSeconds;
    std::array<bool, RepeatingCount> _on{};
    int _attackStep = 0, _guardStep = 0, _skillStep = 0, _levelStep = 0, _damageStep = 0, _resultStep = 0,
        _receiveStep = 0;
};

/// Test data made at start-up, which nothing else reads.
namespace PvPDebug {

Model::Dto::HunterLiteDto createHunterDummyData();
inline const Model::Dto::HunterLiteDto DUMMY_HUNTER_DATA = createHunterDummyData();
PvPAvatarData createAvatarDummyData(const std::string& name, bool isHost);
inline const PvPAvatarData PLAYER_AVATAR_DATA = createAvatarDummyData("debugPlayer", false);
inline const PvPAvatarData ENEMY_AVATAR_DATA = createAvatarDummyData("debugEnemy", true);

} // namespace PvPDebug

} // namespace QVN::PvP
