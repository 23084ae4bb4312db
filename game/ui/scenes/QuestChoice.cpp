/*
 * Picks the scene to go back to from where the quest was started: area and material quests share
 * the area map, and an unlisted origin leads home.
 */
#include "game/ui/scenes/QuestChoice.h"

#include "game/model/contexts/QuestBattleContext.h"
#include "game/ui/Routes.h"

namespace QVN {

engine::Scene* createQuestChoice()
{
    switch (Model::QuestBattleContext::Get()->getTransitionFrom()) {
    case Model::TransitionFrom::EventQuest: return Routes::questMap(QuestMapViewType::EventLevelSelect);
    case Model::TransitionFrom::AreaQuest:
    case Model::TransitionFrom::MaterialQuest: return Routes::questMap(QuestMapViewType::AreaMap);
    default: return Routes::home();
    }
}

} // namespace QVN
