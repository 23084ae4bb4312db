#include "game/features/battle/logic/BattleManager.h"

#include "game/features/battle/logic/QuestBattleLogic.h"
#include "game/features/battle/tutorial/TutorialBattleLogic.h"

namespace QVN {

void BattleManager::initWithBattleType(BattleType type)
{
    // A kind without a logic of its own keeps the one there is.
    if (type == BattleType::Quest)
        _install(std::make_unique<QuestBattleLogic>());
    else if (type == BattleType::Tutorial)
        _install(std::make_unique<TutorialBattleLogic>());
    _battleType = type;
}

void BattleManager::_install(std::unique_ptr<Logic> logic)
{
    _logic = std::move(logic);
    _logic->relayTo(*this);
    _logic->init();
}

} // namespace QVN
