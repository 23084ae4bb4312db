#pragma once

#include "game/base/Singleton.h"
#include "game/model/caches/CacheSystemV2.h"
#include "game/records/HunterLiteDto.h"

namespace QVN::Model::Dto {
struct HunterDto;
}

namespace QVN {

/// Summaries of other hunters, by hunter id.
class HunterLiteDtoCache : public Helper::Singleton<HunterLiteDtoCache>,
                           public CacheSystemV2<HunterLiteDtoCache, unsigned, Model::Dto::HunterLiteDto> {
public:
    HunterLiteDtoCache() : CacheSystemV2(500) {}

    void load(unsigned hunterId);

    /// Keeps a summary that another reply brought, unless the stored one is as recent. Answers no waiting caller.
    void add(const Model::Dto::HunterLiteDto& hunter);
    void add(const Model::Dto::HunterDto& hunter);

    /// Answers at once from the player's own record, and returns true, if that is the hunter asked for.
    bool fastCallbackSelfHunterDto(unsigned hunterId, const SuccessCallback& callback) const;
};

} // namespace QVN
