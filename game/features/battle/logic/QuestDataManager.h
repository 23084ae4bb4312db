// The battle's notice board: each wave's monster, put up while loading, and each hunter's record.
#pragma once

#include "game/base/Singleton.h"
#include "game/features/battle/logic/BattleRecords.h"
#include "game/features/battle/logic/EnemyDtoData.h"

namespace QVN {

/// The getters throw `std::out_of_range` for an unknown key. Look up keys that come from the room with `find...`.
class QuestDataManager : public Helper::Singleton<QuestDataManager> {
public:
    /// The record stays its hunter's.
    void setAvatarGameData(int position, AvatarGameData* data) { _hunters[position] = data; }
    AvatarGameData* getAvatarGameData(int position) const { return _hunters.at(position); }
    AvatarGameData* findAvatarGameData(int position) const
    {
        return _hunters.contains(position) ? _hunters.at(position) : nullptr;
    }
    const std::map<int, AvatarGameData*>& getAvatarGameDataMap() const { return _hunters; }
    void removeAllAvatarGameData() { _hunters.clear(); }

    /// A wave keeps the first record that it is given.
    void setEnemiesDtoData(int wave, const EnemyDtoData& data) { _enemies.emplace(wave, data); }
    const EnemyDtoData& getEnemiesDtoData(int wave) const { return _enemies.at(wave); }
    const EnemyDtoData* findEnemiesDtoData(int wave) const
    {
        return _enemies.contains(wave) ? &_enemies.at(wave) : nullptr;
    }
    const std::map<int, EnemyDtoData>& getEnemiesDtoMapData() const { return _enemies; }
    void removeAllEnemiesDtoData() { _enemies.clear(); }

    void setCurrentWave(int wave) { _currentWave = wave; }
    int getCurrentWave() const { return _currentWave; }
    const EnemyDtoData& getEnemyDtoData() const { return getEnemiesDtoData(_currentWave); }

private:
    std::map<int, AvatarGameData*> _hunters;
    std::map<int, EnemyDtoData> _enemies;
    int _currentWave = 0;
};

} // namespace QVN
