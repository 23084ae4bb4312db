/*
 * Stores the player's settings under fixed keys in the engine's settings. The LoadData overloads
 * share one helper that falls back to the default; the SaveData overloads share one that flushes
 * at once. A failed flush is told to a listener, except for byte buffers, where the old value is
 * put back and the caller gets false.
 */
#include "game/base/QVNUserDefault.h"

#include "platform/engine/io/Settings.h"

#include <array>

namespace QVN::Helper {
namespace {

using Type = QVNUserDefault::QVNUserDefaultType;

// In the order of the enumeration.
constexpr std::array Keys{
    "__attack_button_size__",
    "__defence_button_size__",
    "__skill_button_size__",
    "__attack_button_position_x__",
    "__attack_button_position_y__",
    "__defence_button_position_x__",
    "__defence_button_position_y__",
    "__skill_button_position_x__",
    "__skill_button_position_y__",
    "__item_button_position_x__",
    "__item_button_position_y__",
    "__item_button_swapped__",
    "__chat_button_swapped__",
    "__ach__",
    "__act__",
    "__first__",
    "__world_chat_last_read__",
    "__guild_chat_last_read__",
    "__bgm_volume__",
    "__se_volume__",
    "__voice_volume__",
    "__my_voice_enable__",
    "__other_voice_enable__",
    "__quality_high__",
    "__battle_effect_simple__",
    "__auto_battle__",
    "__gm_sort_ascending__",
    "__gm_sort_key__",
    "__asset_option__",
};
// Stops the build when a key is missing or extra, as long as AssetOption is the last type. Keys in
// the wrong order are not noticed, and values would then be stored under another setting's key.
static_assert(Keys.size() == QVNUserDefault::AssetOption + 1);

// Guards each access to the key array; a type beyond its end has no key.
bool isKnown(Type type)
{
    return type < Keys.size();
}

template <class T>
T load(Type type, const T& defaultValue)
{
    return isKnown(type) ? engine::settings().get(Keys[type], defaultValue) : defaultValue;
}

// There is one listener for the whole program; setting another replaces it, and an empty function
// turns the notice off.
std::function<void()> saveFailureListener;

bool save(Type type, engine::Settings::Value value)
{
    if (!isKnown(type))
        return false;
    // The value is set before the flush, so later loads see it even when writing fails.
    engine::settings().set(Keys[type], std::move(value));
    return engine::settings().flush();
}

/// The value stays in memory for this run, but the next start would not have it.
void saveOrTell(Type type, engine::Settings::Value value)
{
    // The type is checked first because save also returns false for an unknown one, which is not a
    // failure to write.
    if (isKnown(type) && !save(type, std::move(value)) && saveFailureListener)
        saveFailureListener();
}

} // namespace

void QVNUserDefault::LoadData(Type type, std::string& out, const std::string& defaultValue)
{
    out = load(type, defaultValue);
}

void QVNUserDefault::LoadData(Type type, bool& out, bool defaultValue)
{
    out = load(type, defaultValue);
}

void QVNUserDefault::LoadData(Type type, int& out, int defaultValue)
{
    out = load(type, defaultValue);
}

void QVNUserDefault::LoadData(Type type, float& out, float defaultValue)
{
    out = load(type, defaultValue);
}

void QVNUserDefault::LoadData(Type type, double& out, double defaultValue)
{
    out = load(type, defaultValue);
}

void QVNUserDefault::LoadData(Type type, QVKData& out)
{
    // For an unknown type the buffer keeps its contents, while the other overloads write the
    // default. A known type with nothing stored empties it.
    if (isKnown(type))
        out = load(type, std::string());
}

void QVNUserDefault::SaveData(Type type, const std::string& value)
{
    saveOrTell(type, value);
}

void QVNUserDefault::SaveData(Type type, bool value)
{
    saveOrTell(type, value);
}

void QVNUserDefault::SaveData(Type type, int value)
{
    saveOrTell(type, value);
}

void QVNUserDefault::SaveData(Type type, float value)
{
    saveOrTell(type, value);
}

void QVNUserDefault::SaveData(Type type, double value)
{
    saveOrTell(type, value);
}

// Reports failure through its result and does not call the listener.
bool QVNUserDefault::SaveData(Type type, const QVKData& value)
{
    const std::string old = load(type, std::string());
    if (save(type, value.CreateEngineData()))
        return true;
    // The failed save has already replaced the value in memory. Setting the old one again makes
    // later loads agree with the false returned here.
    save(type, old);
    return false;
}

void QVNUserDefault::SetSaveFailureListener(std::function<void()> listener)
{
    saveFailureListener = std::move(listener);
}

void QVNUserDefault::DeleteData(Type type)
{
    if (!isKnown(type))
        return;
    // After this, loading the type gives the caller's default again.
    engine::settings().remove(Keys[type]);
    engine::settings().flush();
}

} // namespace QVN::Helper
