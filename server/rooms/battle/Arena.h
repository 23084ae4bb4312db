// The field of one battle: who stands on it, what each action does to them, and the event that tells the players.
// Players and helpers act through the same calls. Whether it is the time for an action is the caller's business.
#pragma once

#include "server/rooms/battle/Combatants.h"
#include "server/rooms/battle/Dice.h"

namespace server::rooms {

/// One hit of a monster's action, on its way to one hunter.
struct IncomingHit {
    Hunter* target = nullptr;
    const Dto::MonsterSkillDto* action = nullptr;
    int index = 0;
    float due = 0; ///< In seconds from now.

    const Dto::MonsterSkillMultipleHitsDto& row() const { return action->multiple_hits[index]; }
};

class Arena {
public:
    Arena(std::vector<Hunter> party, const BattleMasters& masters, Outlet& outlet, uint32_t seed);

    /// Null when the master rows lack it.
    const Dto::WeaponTypeDto* weaponOf(const Hunter& hunter) const;
    const Dto::SkillDto* skillOf(const Hunter& hunter) const;

    /// To every player who is still in the quest.
    void tell(const GameEvent& event);
    template <class Message>
    void tell(int sender, const Message& message)
    {
        tell(GameEvent(sender, message));
    }
    /// A message whose one value is a byte.
    template <class Message>
    void tellByte(int sender, int value)
    {
        tell(sender, Message{asByte(value)});
    }
    /// Whatever has changed without an event of its own.
    void tellChanges();

    /// `stamina` is what the hunter has left once the step is paid.
    void strike(Hunter& hunter, int step, int stamina);
    void showSkillMotion(Hunter& hunter, QVN::Photon::HunterSkillAnimationType type);
    void useSkill(Hunter& hunter, int chargeLevel);
    void drinkPotion(Hunter& hunter);
    /// `stamina` is what the hunter has left once a guard has paid for the hit.
    void takeHit(const IncomingHit& hit, int guardResult, int stamina);
    /// A hit of a monster's action that the monster aims at itself.
    void supportMonster(const Dto::MonsterSkillMultipleHitsDto& hit);

    /// The damage of an attack of that power, credited to the hunter; the caller takes it from the monster.
    int rollDamage(Hunter& hunter, float power);

    const BattleMasters& masters;
    Dice dice;
    /// Fixed for the whole battle, so pointers into it hold.
    std::vector<Hunter> hunters;
    /// From the first fight on.
    std::optional<Monster> monster;

private:
    void _wound(Hunter& hunter, float power, bool isCritical);
    void _extendCombo();
    void _support(Hunter& user, const Dto::SkillMultipleHitsDto& hit, float factor);
    template <class Hit>
    void _inflict(Combatant& target, const Hit& hit);
    bool _isGuardedAgainst(uint32_t status, int guardResult) const;

    Outlet& _outlet;
    int _combo = 0;
};

} // namespace server::rooms
