// The game's side of the room protocol, shared by the client and the room service: see docs/rooms.md.
#pragma once

#include <cstdint>

namespace QVN::Photon {

/// Player to room.
enum class SendCode : uint8_t {
    HunterAttackStart = 1,
    HunterDefenceAnime = 2,
    HunterDefenceCheck = 3,
    QuestLose = 4,
    HunterAttackSuccess = 5,
    QuestStart = 6,
    QuestReady = 7,
    HunterSkillStart = 8,
    FetchHunterData = 9,
    ChatMessage = 10,
    BurstRequest = 11,
    UsingPotion = 12,
    HunterSkillAnimation = 13,
    HunterSkillChargeLevel = 14,
    BringInItem = 15,
    UseSummonMonster = 16,
    SupportNpcs = 17,
    PvPHunterDefenceCheck = 50,
    PvPMatchingReadyUpdate = 51,
    PvPButtonTapWhileStun = 52,
    GameSpeedChange = 200,
};

/// Room to player.
enum class ReceiveCode : uint8_t {
    HunterAttackSuccess = 1,
    HunterDefenceAnime = 2,
    EnemyAttackStart = 3,
    NpcReceiveDamage = 4,
    HunterAttackStart = 5,
    HunterDamage = 6,
    QuestStart = 7,
    QuestReady = 8,
    QuestEnd = 9,
    HunterSkillResult = 10,
    HunterUpdated = 11,
    NextQuest = 12,
    HostDisconnected = 13,
    ChatMessage = 14,
    Burst = 15,
    HunterStatusUpdate = 16,
    MonsterStatusUpdate = 17,
    ElapsedTime = 18,
    QuestContinue = 19,
    UsingPotion = 20,
    HunterSkillAnimation = 21,
    HunterSkillChargeLevel = 22,
    EnemyAttackPreStart = 23,
    BringInItem = 24,
    SummonRecastTimeUpdate = 25,
    ContinueTimeUpdate = 26,
    PvPEnd = 50,
    PvPHunterDisconnected = 51,
    PvPAttackSuccess = 52,
    PvPMatchingReadyUpdate = 53,
    PvPReceiveDamage = 54,
    GameSpeedChange = 254,
    System = 255,
};

/// Senders that are no hunter. Position look-ups hand them on unchanged.
inline constexpr int kRoomSender = -10;
inline constexpr int kReservedSender = -11;

/// Fighting ends after this; the screens count down from it.
inline constexpr int kQuestTimeLimitSeconds = 300;
/// Room names are decimal numbers of at most this many digits.
inline constexpr unsigned kRoomIdDigits = 15;
/// A hunter's stamina runs from 0 to this.
inline constexpr int kFullStamina = 100;

/// The keys of a hunter's state or difference.
namespace HunterKey {
enum : int {
    PlayerId = 0,
    HunterId = 1,
    Hp = 2,
    MaxHp = 3,
    Gear = 4,
    BuffDebuff = 5,
    Speed = 6,
    SkillChargeSpeed = 7,
    OtomoGauge = 8,
    Special = 9,
    Auto = 10,
    RoomPositionNo = 12,
    Stunned = 13,
};
}

/// The keys of a monster's state or difference.
namespace MonsterKey {
enum : int { MonsterId, Hp, MaxHp, Rage, Stun, Cooldown, BuffDebuff, Speed };
}

/// The keys of a hunter pair or monster pair.
namespace PairKey {
enum : int { Difference, State };
}

/// The names of room and player properties.
namespace Property {
inline constexpr const wchar_t* QuestType = L"QuestType";
inline constexpr const wchar_t* QuestId = L"QuestID";
inline constexpr const wchar_t* RoomId = L"RoomID";
inline constexpr const wchar_t* HunterId = L"HunterID";
inline constexpr const wchar_t* GameType = L"GameType";
inline constexpr const wchar_t* Password = L"Password";
inline constexpr const wchar_t* PlayType = L"PlayType";
} // namespace Property

inline constexpr const wchar_t* kApplicationId = L"Game";
inline constexpr const wchar_t* kApplicationVersion = L"1.0";
/// The hunter id follows.
inline constexpr const char* kUserNamePrefix = "Android";
/// Proves that id: the SHA-256 of the session. The link is not encrypted, so the session itself stays off it.
inline constexpr const wchar_t* kTicketCredential = L"Ticket";
inline constexpr const char* kQuestGameType = "Quest";
inline constexpr const char* kPvPGameType = "PvP";
/// A duel's room is named by this and a decimal number.
inline constexpr const char* kPvPRoomPrefix = "pvp-";
inline constexpr int kSoloPlayType = 1;
inline constexpr int kMultiPlayType = 2;
inline constexpr int kQuestRoomSize = 4;
inline constexpr int kPvPRoomSize = 2;
/// A duel's chance, in percent, that a hit breaks a held charge, by the hits it has resisted; the start of a duel
/// sends them, and a player whose start lacks one uses these.
inline constexpr int kPvPFlinchRates[] = {100, 70, 50, 30, 10};

/// A burst gauge is in hundredths of a percent.
inline constexpr int kFullBurstGauge = 10000;
/// The item kind that asks for the brought-in items instead of choosing one.
inline constexpr int kFetchBringInItems = 3;

enum class EndState : int { None = -100, Cleared = 0, Failed = 1 };
enum class HunterSkillAnimationType : int { ChargeStart = 1, ChargeCancel = 2, Release = 3 };
enum class PvPHunterDefenceCheckAttackType : int { Normal = 1, Skill = 2 };
enum class PvPReadyType : int { Ready = 1, NotReady = 2 };

// Values that travel, and are handed on, as plain numbers.
namespace ReadyKind {
enum : int { Loaded, WaveReady };
}
namespace GuardMotion {
enum : int { Up = 1, Down = 2 };
}
namespace GuardResult {
enum : int { Hit, Guarded, JustGuarded };
}
namespace LoseAnswer {
enum : int { Continue, GiveUp };
}
namespace BurstRequest {
enum : int { Join, Finish };
}
namespace BurstPhase {
enum : int { Start, Join, Attack, End };
}
namespace SystemEvent {
/// ChatTooFast: a chat line past the hunter's pace was not passed on, and goes to its sender alone.
enum : int { WrongPassword = 1, JoinAccepted = 3, PvPClosed = 5, ChatTooFast = 6, Unknown = 100 };
} // namespace SystemEvent

} // namespace QVN::Photon
