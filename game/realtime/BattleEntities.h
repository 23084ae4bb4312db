// The hunters and monsters of a battle as the room last described them. A state holds absolute values; the difference
// beside it holds what the last event changed, for damage numbers and icons.
#pragma once

#include <map>
#include <optional>

namespace QVN::Model::Entity {

struct BattleHunterEntityDiff {
    std::optional<int> playerId;
    std::optional<int> hunterId;
    std::optional<int> hp; ///< An amount to add.
    std::optional<int> maxHp;
    std::optional<int> gearData; ///< Here a set bit is a piece that has just broken.
    std::map<int, int> buffDebuff;
    std::optional<float> buffDebuffSpeed;
    std::optional<float> skillChargeSpeed;
    std::optional<int> otomoGauge;
    std::optional<int> special; ///< An amount to add.
    std::optional<bool> autoFlg;
    std::optional<int> roomPositionNo;
    std::optional<bool> stunned;
};

struct BattleHunterEntity {
    int playerId = 0; ///< Negative for a computer-controlled hunter.
    int hunterId = 0;
    int hp = 0;
    int maxHp = 0;
    int gearData = 0;              ///< Bit n is set while equipment slot n + 1 is intact.
    std::map<int, int> buffDebuff; ///< By BuffDebuff::Key. One that has ended stays, as 0.
    float buffDebuffSpeed = 0;
    float skillChargeSpeed = 0;
    int otomoGauge = 0;
    int special = 0; ///< The burst gauge, in hundredths of a percent.
    bool autoFlg = false;
    int roomPositionNo = 0;
    bool stunned = false;
    BattleHunterEntityDiff diff;
};

struct BattleMonsterEntityDiff {
    std::optional<int> monsterId;
    std::optional<int> hp; ///< An amount to add.
    std::optional<int> maxHp;
    std::optional<int> rage;
    std::optional<int> stun;
    std::optional<int> cooldown;
    std::map<int, int> buffDebuff;
    std::optional<float> buffDebuffSpeed;
};

struct BattleMonsterEntity {
    int monsterId = 0;
    int hp = 0;
    int maxHp = 0;
    int rage = 0;
    int stun = 0;
    int cooldown = 0;
    std::map<int, int> buffDebuff;
    float buffDebuffSpeed = 0;
    BattleMonsterEntityDiff diff;
};

} // namespace QVN::Model::Entity
