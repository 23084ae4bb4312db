/*
 * Runs the view registration of the toolkit and of each listed feature in one pass, through a
 * single static call that keeps no state of its own. GameApplication::onLaunch makes that call
 * before it creates the splash scene, so that the game's own view classes are known by the time a
 * screen is built from its layout.
 */
#include "game/app/CustomReaderRegister.h"

#include "game/features/battle/BattleViews.h"
#include "game/features/chat/ChatViews.h"
#include "game/features/equipment/EquipmentViews.h"
#include "game/features/equipment/material/MaterialViews.h"
#include "game/features/equipment/training/TrainingViews.h"
#include "game/features/friends/FriendViews.h"
#include "game/features/gacha/GachaViews.h"
#include "game/features/guild/GuildViews.h"
#include "game/features/home/HomeViews.h"
#include "game/features/library/LibraryViews.h"
#include "game/features/menu/MenuViews.h"
#include "game/features/menu/status/StatusViews.h"
#include "game/features/pvp/PvPViews.h"
#include "game/features/quest/QuestViews.h"
#include "game/features/shop/ShopViews.h"
#include "game/features/title/TitleViews.h"
#include "game/features/tutorial/TutorialViews.h"
#include "game/ui/ToolkitViews.h"

namespace QVN {

void CustomReaderRegister::regist()
{
    // A feature with a registration function of its own needs its call in this list, as nothing
    // here finds it by itself.
    registerToolkitViews();
    registerChatViews();
    registerHomeViews();
    registerBattleViews();
    registerQuestViews();
    registerTitleViews();
    registerTutorialViews();
    registerGachaViews();
    registerPvPViews();
    registerStatusViews();
    registerFriendViews();
    registerGuildViews();
    registerEquipmentViews();
    registerLibraryViews();
    registerMenuViews();
    registerMaterialViews();
    registerTrainingViews();
    registerShopViews();
}

} // namespace QVN
