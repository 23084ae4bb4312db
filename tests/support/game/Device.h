#pragma once

#include "game/base/Event.h"
#include "game/records/TableId.h"
#include "tests/support/platform/TempSave.h"

#include <functional>
#include <optional>
#include <tuple>
#include <vector>

namespace support {

/// The game's model layer on fresh folders, with no server and no display. See `Client` for one that is online.
class Device {
public:
    Device();
    ~Device();

    /// Ends in "/".
    const std::string& dataFolder() const;

    /// Steps of 1/30 s, each after outstanding requests and jobs have finished. Events and downloads move on with them.
    void frames(int count = 1);
    /// Steps until the condition holds; false after `limit` steps.
    [[nodiscard]] bool runUntil(const std::function<bool()>& condition, int limit = 900);
    /// Like `runUntil`, for what a thread does in real time.
    [[nodiscard]] bool waitUntil(const std::function<bool()>& condition);

    /// Sends a request and returns its completion's arguments: `auto [result, user] = call(LoginRequest(...));`
    /// Each is sent a second after the last, as a player's would be: the server takes the same request made in the
    /// same second for one sent again.
    template <class Request, class... Extra>
    auto call(const Request& request, const Extra&... extra)
    {
        nextSecond();
        return await(typename Request::Completion(), [&](const auto& done) { request.send(done, extra...); });
    }

    /// Applies a difference as if the server had sent it. `updated` and `deleted` are JSON arrays.
    static void apply(QVN::Model::TableId table, uint64_t revision, const std::string& updated,
                      const std::string& deleted = "[]");
    /// Drops all that the tables hold in memory and loads them from their files, as a new process would.
    void reloadTables();

private:
    static void nextSecond();

    template <class... Arguments>
    auto await(std::function<void(Arguments...)>, const auto& send)
    {
        const auto answer = std::make_shared<std::optional<std::tuple<std::decay_t<Arguments>...>>>();
        send([answer](Arguments... arguments) { answer->emplace(std::move(arguments)...); });
        if (!runUntil([&] { return answer->has_value(); }))
            throw std::runtime_error("the request's completion was not called");
        return std::move(**answer);
    }

    TempSave _save;
};

/// Collects the payloads of one category of the global event system, for as long as it lives.
class EventLog : private QVN::System::EventListener {
public:
    explicit EventLog(QVN::System::EventCategoryId category);
    ~EventLog() override;

    size_t count() const { return _events.size(); }
    void clear() { _events.clear(); }

    template <class T>
    std::vector<T> payloads() const
    {
        std::vector<T> values;
        for (const auto& event : _events)
            values.push_back(*QVN::System::payloadOf<T>(event));
        return values;
    }

private:
    bool HandleEvent(const std::shared_ptr<const QVN::System::Event>& event) override;

    QVN::System::EventCategoryId _category;
    std::vector<std::shared_ptr<const QVN::System::Event>> _events;
};

} // namespace support
