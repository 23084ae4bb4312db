#pragma once

#include "game/base/Singleton.h"
#include "game/records/ErrorCodeDto.h"
#include "game/records/HunterLiteDto.h"

#include <functional>
#include <map>

namespace QVN::Model {

/// The summaries of the hunters met during play. Main thread only.
class HunterContext : public QVN::Helper::Singleton<HunterContext> {
public:
    /// An empty summary for a hunter who is not stored.
    const Dto::HunterLiteDto& getByHunterId(int hunterId) const;
    const std::map<int, Dto::HunterLiteDto>& getHunters() const { return _hunters; }
    void setHunterDto(const Dto::HunterLiteDto& hunter) { _hunters[hunter.id] = hunter; }
    void clear() { _hunters.clear(); }

    /// Asks the server and stores the answer. Either callback may be empty.
    void fetchHunterDto(int hunterId, std::function<void(const Dto::HunterLiteDto&)> onDone,
                        std::function<void(const Dto::ErrorCodeDto&)> onError);

private:
    std::map<int, Dto::HunterLiteDto> _hunters;
};

} // namespace QVN::Model
