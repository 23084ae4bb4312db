#pragma once

#include "game/base/Singleton.h"
#include "game/model/caches/CacheSystemV2.h"
#include "game/records/PvPDtos.h"

namespace QVN {

/// Hunters' standing in PvP, by hunter id.
class PvPHunterDtoCache : public Helper::Singleton<PvPHunterDtoCache>,
                          public CacheSystemV2<PvPHunterDtoCache, unsigned, Model::Dto::PvPHunterDto, CacheFailure> {
public:
    PvPHunterDtoCache() : CacheSystemV2(1024) {}

    void load(unsigned hunterId);
};

} // namespace QVN
