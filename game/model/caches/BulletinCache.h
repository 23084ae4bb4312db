#pragma once

#include "game/base/Singleton.h"
#include "game/model/caches/CacheSystemV2.h"
#include "game/records/BulletinDto.h"

namespace QVN {

/// News of other hunters' draws and evolutions, newest first.
class BulletinCache : public Helper::Singleton<BulletinCache>,
                      public CacheSystemV2<BulletinCache, unsigned, std::vector<Model::Dto::BulletinDto>> {
public:
    static constexpr unsigned TheKey = 0;

    BulletinCache() : CacheSystemV2(1) {}

    void load(unsigned key);
    void update() { launchLoading(TheKey); }
};

} // namespace QVN
