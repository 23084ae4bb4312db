// Who is in one of the lobby's slots. Slot 0 is the player's own.
#pragma once

#include "game/realtime/BattleEntities.h"
#include "game/records/HunterLiteDto.h"
#include "game/rules/HunterFormula.h"

namespace engine {
class Sprite;
}

namespace QVN::ViewModel {

class QuestRoomHunterItemViewModel {
public:
    void initData(int slot);
    void setData(const Model::Entity::BattleHunterEntity& member);
    void setData(const Model::Dto::HunterLiteDto& hunter);
    void setNoHunterData() { _noHunter = true; }
    /// Forgets who it was, but not how the slot looked.
    void clear();

    bool isNoHunter() const { return _noHunter; }
    bool empty() const { return _hunterId < 1; }
    const Model::Dto::HunterLiteDto& getHunter() const { return _hunter; }

    /// Null until both the member and its record are known.
    engine::Sprite* createCurrentPlayerMarkImage() const;
    engine::Sprite* createNameLabelImage() const;
    std::string getEnableFrameName() const { return _slot == 0 ? "@self" : "@other"; }
    /// Total, hit points, attack, guard and luck.
    std::string getEquipParamAt(int index) const;

private:
    Model::Entity::BattleHunterEntity _member;
    Model::Dto::HunterLiteDto _hunter;
    Model::HunterStatus _status;
    int _hunterId = 0, _slot = 0;
    bool _noHunter = true;
    std::string _kind, _colour;
};

} // namespace QVN::ViewModel
