/*
 * Passes the one router to every feature's listing function, so that a single call makes their
 * paths known; Social.h is included for addSocialEndpoints(), which Endpoints.h does not declare.
 */
#include "server/api/endpoints/Endpoints.h"

#include "server/api/social/Social.h"

namespace server::api {

void addEndpoints(Router& router)
{
    addAccountEndpoints(router);
    addEquipmentEndpoints(router);
    addGachaEndpoints(router);
    addHomeEndpoints(router);
    addHunterEndpoints(router);
    addQuestEndpoints(router);
    addRewardEndpoints(router);
    addServiceEndpoints(router);
    addShopEndpoints(router);
    addSocialEndpoints(router);
    addSyncEndpoints(router);
    addSynthesisEndpoints(router);
    addTrainingEndpoints(router);
}

} // namespace server::api
