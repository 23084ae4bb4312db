// The player's stored settings. No caller spells a key, and every write reaches the disk at once; a type outside the
// enumeration is read as its default and never written. Main thread only.
#pragma once

#include "game/base/QVKData.h"

#include <functional>
#include <string>
#include <type_traits>

namespace QVN::Helper {

class QVNUserDefault {
public:
    enum QVNUserDefaultType : unsigned {
        AttackButtonSize,
        DefenceButtonSize,
        SkillButtonSize,
        AttackButtonPositionX,
        AttackButtonPositionY,
        DefenceButtonPositionX,
        DefenceButtonPositionY,
        SkillButtonPositionX,
        SkillButtonPositionY,
        ItemButtonPositionX,
        ItemButtonPositionY,
        ItemButtonSwapped,
        ChatButtonSwapped,
        AccountHash,  ///< Reserved.
        AccountToken, ///< The encrypted login token.
        FirstRun,
        WorldChatLastRead,
        GuildChatLastRead,
        BgmVolume, ///< The three volumes are in percent.
        SeVolume,
        VoiceVolume,
        MyVoiceEnable,
        OtherVoiceEnable,
        QualityHigh,
        BattleEffectSimple,
        AutoBattle,
        GuildMemberSortAscending,
        GuildMemberSortKey,
        AssetOption,
    };

    static void LoadData(QVNUserDefaultType type, std::string& out, const std::string& defaultValue);
    static void LoadData(QVNUserDefaultType type, bool& out, bool defaultValue);
    static void LoadData(QVNUserDefaultType type, int& out, int defaultValue);
    static void LoadData(QVNUserDefaultType type, float& out, float defaultValue);
    static void LoadData(QVNUserDefaultType type, double& out, double defaultValue);
    /// Empty when never written.
    static void LoadData(QVNUserDefaultType type, QVKData& out);

    template <class T>
    requires std::is_arithmetic_v<T> || std::is_same_v<T, std::string>
    [[nodiscard]] static T LoadData(QVNUserDefaultType type, T defaultValue)
    {
        T value{};
        LoadData(type, value, defaultValue);
        return value;
    }

    static void SaveData(QVNUserDefaultType type, const std::string& value);
    /// Without this, a literal would be stored as `true`.
    static void SaveData(QVNUserDefaultType type, const char* value) { SaveData(type, std::string(value)); }
    static void SaveData(QVNUserDefaultType type, bool value);
    static void SaveData(QVNUserDefaultType type, int value);
    static void SaveData(QVNUserDefaultType type, float value);
    static void SaveData(QVNUserDefaultType type, double value);
    /// False when it did not reach the disk; the old value then stays.
    static bool SaveData(QVNUserDefaultType type, const QVKData& value);

    static void DeleteData(QVNUserDefaultType type);

    /// Hears each write of the void overloads above that did not reach the disk: nobody else would tell the player.
    static void SetSaveFailureListener(std::function<void()> listener);
};

} // namespace QVN::Helper
