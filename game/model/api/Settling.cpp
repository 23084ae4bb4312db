#include "game/model/api/Settling.h"

#include "game/base/Maybe.h"
#include "game/base/Singleton.h"
#include "game/model/api/AccountRequests.h"
#include "game/model/api/BaseAPIRequest.h"
#include "game/model/tables/TableModel.h"
#include "game/model/tables/TableRegistry.h"
#include "game/model/tables/VersionDataManager.h"
#include "platform/engine/scene/Scheduler.h"

#include <memory>
#include <vector>

namespace QVN::Model::API {
namespace {

/// Longer than a read and a fetch of every table take on a slow network, short enough that a player waits it out.
constexpr float LongestSettle = 30;

struct Settles {
    int underWay = 0;
    std::vector<std::function<void()>> next;
};

Settles& settles()
{
    static Settles& all = Helper::ProcessReset::add(*new Settles);
    return all;
}

/// One settle: it ends once, with the truth or without it.
class Settle : public std::enable_shared_from_this<Settle> {
public:
    explicit Settle(std::function<void()> settled) : _settled(std::move(settled)) {}

    void start()
    {
        ++settles().underWay;
        const auto self = shared_from_this();
        engine::scheduler().scheduleOnce(this, "settle", LongestSettle, [self] { self->end(false); });
        // A read that only the player's own session may make, so that its answer reports the player's revisions; it
        // is refused where the session that the lost request may have replaced is gone.
        UserSettingGetRequest().send([self](const Dto::ErrorCodeDto& result, auto&) { self->reported(result); },
                                     [self](const Dto::ErrorCodeDto&) { self->end(false); });
    }

private:
    /// The read's answer has noted every table's revision, and the stale ones have begun to fetch.
    void reported(const Dto::ErrorCodeDto& result)
    {
        if (!result.succeeded())
            return end(false);
        // Before the first full fetch no table follows the revisions, and the full fetch brings them all.
        if (!VersionDataManager::getInstance()->AllFetchCompleted())
            return end(true);
        const auto self = shared_from_this();
        const std::vector<TableModel*>& tables = userTables();
        _tables = tables.size();
        for (TableModel* table : tables)
            table->whenNewest([self] { self->tableNewest(); }, [self](const Dto::ErrorCodeDto&) { self->end(false); });
    }

    void tableNewest()
    {
        if (--_tables == 0)
            end(true);
    }

    void end(bool truthKnown)
    {
        if (std::exchange(_ended, true))
            return;
        engine::scheduler().unschedule(this, "settle");
        if (truthKnown)
            BaseAPIRequest::forgetUnsettled();
        Maybe::call(_settled);
        // A settle that a test's earlier game left running counts in no later game.
        if (settles().underWay > 0 && --settles().underWay == 0)
            for (const auto& next : std::exchange(settles().next, {}))
                next();
    }

    std::function<void()> _settled;
    size_t _tables = 0;
    bool _ended = false;
};

} // namespace

void settleGivenUp(std::function<void()> settled)
{
    if (!BaseAPIRequest::screensAwaitOutcome())
        return Maybe::call(settled);
    std::make_shared<Settle>(std::move(settled))->start();
}

void afterSettling(std::function<void()> next)
{
    if (settles().underWay == 0)
        return Maybe::call(next);
    settles().next.push_back(std::move(next));
}

} // namespace QVN::Model::API
