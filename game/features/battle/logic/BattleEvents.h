// The events by which the parts of a battle reach receivers that they do not know. Each is delivered at once.
//
//     BattleEvent::HunterVoice.raise({position, VoiceCue::BurstJoin});
//
//     BattleEvent::Subscription _events{this, {BattleEvent::HunterVoice}};
//     if (const auto* voice = BattleEvent::HunterVoice.match(event))
//         playVoice(voice->position, voice->phrase);
#pragma once

#include "game/base/Event.h"
#include "game/features/battle/logic/BattleRecords.h"

class CustomButton;

namespace QVN {

/// A copy of the event's payload, which must be a `T`.
template <class T>
T EventDataCast(const std::shared_ptr<const System::Event>& event)
{
    return dynamic_cast<const System::EventData<T>&>(*event).GetData();
}

namespace BattleEvent {

void trigger(const std::shared_ptr<System::Event>& event);

/// A category together with the type of its payload.
template <class Payload>
struct Category : System::EventCategoryId {
    void raise(Payload payload) const { trigger(System::EventData<Payload>::New(*this, std::move(payload))); }
    /// The payload, or null for an event of another category.
    const Payload* match(const std::shared_ptr<const System::Event>& event) const
    {
        return event->GetCategoryId().value == value ? System::payloadOf<Payload>(event) : nullptr;
    }
};

template <>
struct Category<void> : System::EventCategoryId {
    void raise() const { trigger(System::EventData<void>::New(*this)); }
    bool match(const std::shared_ptr<const System::Event>& event) const
    {
        return event->GetCategoryId().value == value;
    }
};

/// Keeps a listener registered for as long as it lives.
class Subscription : zadurodi::Noncopyable {
public:
    Subscription(System::EventListener* listener, std::vector<System::EventCategoryId> categories);
    ~Subscription();

private:
    System::EventListener* _listener;
    std::vector<System::EventCategoryId> _categories;
};

namespace Jump {
enum : int { In, Out };
}

struct Motion {
    enum Kind : int { BurstAttack };
    int position = 0;
    int kind = BurstAttack;
};

struct Voice {
    int position = 0;
    int phrase = 0;
};

struct HunterState {
    int position = 0;
    Model::Entity::BattleHunterEntity hunter;
};

struct Effect {
    int position = 0;
    EffectData effect;
};

struct Hit {
    int position = 0;
    int kind = 0; ///< 1 for a critical hit.
    Model::Entity::BattleMonsterEntityDiff diff;
};

struct SkillHit {
    int position = 0;
    int kind = 0;
    bool skip = false; ///< A later hit of the same skill, whose difference has been shown.
    Model::Entity::BattleMonsterEntityDiff diff;
};

// To the game controller
inline constexpr Category<void> BurstButtonPressed{{3}};
inline constexpr Category<void> AttackButtonReleased{{4}};
inline constexpr Category<void> GuardButtonReleased{{5}};
inline constexpr Category<void> SkillButtonReleased{{6}};

// To the hunter set
inline constexpr Category<int> HuntersJump{{7}}; ///< A `Jump`.
inline constexpr Category<Motion> HunterMotion{{8}};
inline constexpr Category<Voice> HunterVoice{{9}};

// To the hunters
inline constexpr Category<EnemyAttackInfo> EnemyAttackHit{{10}};
inline constexpr Category<int> SkillGaugeFull{{11}};    ///< The highest level.
inline constexpr Category<int> SkillGaugeLevelUp{{12}}; ///< The level just reached.
inline constexpr Category<void> SkillChargeCancelled{{13}};
inline constexpr Category<void> SkillGaugeReserved{{14}};
inline constexpr Category<void> EnemyStunned{{15}};
inline constexpr Category<int> EnemyDied{{16}}; ///< Its `EnemyType`.
inline constexpr Category<HunterState> HunterUpdatedByBurst{{17}};

// To the monster
inline constexpr Category<Effect> PlayerSkillEffect{{19}};
inline constexpr Category<Effect> GuestSkillEffect{{20}};
inline constexpr Category<Effect> BurstEffect{{21}};
inline constexpr Category<Hit> AttackHit{{22}};
inline constexpr Category<Hit> BurstHit{{23}};
inline constexpr Category<SkillHit> SkillHitEnemy{{24}};
inline constexpr Category<void> EnemyDamageMotion{{26}};

// To the touch layer, once each while the HUD is built
inline constexpr Category<CustomButton*> AttackButtonCreated{{29}};
inline constexpr Category<CustomButton*> GuardButtonCreated{{30}};
inline constexpr Category<CustomButton*> SkillButtonCreated{{31}};

// To the views
inline constexpr Category<Model::Entity::AvatarViewEntity> HunterViewCreated{{32}};
inline constexpr Category<void> GameViewNotice{{34}};

// From the debug list
inline constexpr Category<void> DebugPlayerInfo{{35}};
inline constexpr Category<void> DebugGuestInfo{{36}};
inline constexpr Category<void> DebugEnemyInfo{{37}};

} // namespace BattleEvent
} // namespace QVN
