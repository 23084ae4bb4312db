/*
 * Stores log lines in a SQLite file and sends them to the server one row at a time. The store owns
 * the database and locks it for each call; the sender's thread picks the oldest unsent row, hands
 * it to the main thread for the request and waits for the answer. The answer marks the row as sent
 * and sets the next pause. Sent rows stay in the file until they are deleted at construction or by
 * `Init`. Shared pointers keep store and sender alive for a request that is still under way.
 */
#include "game/model/log/PersistLog.h"

#include "game/base/TimeHelper.h"
#include "game/model/GlobalContext.h"
#include "game/model/api/ServiceRequests.h"
#include "game/model/storage/Sqlite.h"
#include "platform/engine/core/MainThread.h"

#include <condition_variable>
#include <cstdarg>
#include <mutex>
#include <optional>
#include <thread>

namespace QVN::Model::Helper {
namespace {

using namespace std::chrono_literals;

constexpr size_t MaxTextLength = 131'071;
// With rows waiting, one leaves about every second plus the time of its request; a failure holds
// the whole queue back for 30 seconds.
constexpr auto PauseAfterSuccess = 1s;
constexpr auto PauseWhenIdle = 10s;
constexpr auto PauseAfterFailure = 30s;

// `strftime('%s')` turns both times into Unix seconds. `Store::read` goes by the order of these
// columns, so the two must change together.
const std::string SelectRows =
    "SELECT id, tag, log, strftime('%s', log_time), strftime('%s', send_timestamp), level FROM logs ";

std::string formatText(const char* format, va_list arguments)
{
    std::vector<char> buffer(MaxTextLength + 1);
    // `vsnprintf` returns the length that the whole text would have had, so a result above the
    // limit means that the end is missing.
    const bool cut = std::vsnprintf(buffer.data(), buffer.size(), format, arguments) > int(MaxTextLength);
    std::string text = buffer.data();
    // A cut through a character would have the server refuse the row, which would then be sent again for ever.
    if (cut && text.size() == MaxTextLength) {
        size_t lead = text.size();
        // Steps back over continuation bytes, whose top two bits are 10, to find the byte that
        // leads the last character.
        while (lead > 0 && text.size() - lead < 4 && (static_cast<unsigned char>(text[lead - 1]) & 0xC0) == 0x80)
            --lead;
        if (lead > 0) {
            const auto first = static_cast<unsigned char>(text[lead - 1]);
            // The lead byte tells the length of its character. A text that ends in E3 81 lacks the
            // third byte, so both are dropped; one that ends in E3 81 82 is whole and stays.
            const size_t length = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
            if (lead - 1 + length > text.size())
                text.resize(lead - 1);
        }
    }
    return text;
}

} // namespace

/// The file. If it fails to open, everything here does nothing.
class PersistLog::Store {
public:
    void open()
    {
        const std::lock_guard lock(_mutex);
        close();
        // Makes `markSent` ignore answers to rows that were read before this opening.
        ++_opening;
        _database.open(context().system.dataFolder + "persist_log.data");
        // The log is written and compacted on the main thread, which then need not wait for the disk; a killed game
        // still keeps every row.
        _database.execute("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;");
        // The chain stops at the first failure. The table has to exist before the statements that
        // name it can be prepared.
        const bool ready =
            _database.execute("CREATE TABLE IF NOT EXISTS logs (id INTEGER PRIMARY KEY, level INTEGER, tag TEXT, log "
                              "TEXT, log_time TIMESTAMP DEFAULT CURRENT_TIMESTAMP, send_timestamp TIMESTAMP, send_flg "
                              "INTEGER DEFAULT 0);") &&
            _database.execute("CREATE INDEX IF NOT EXISTS logs_index ON logs(log_time);") &&
            _insert.prepare(_database, "INSERT INTO logs (tag, log, level) VALUES(:1, :2, :3)") &&
            _unsentIds.prepare(_database, "SELECT id FROM logs WHERE send_flg = 0 ORDER BY log_time") &&
            _rowById.prepare(_database, SelectRows + "WHERE id = :1") &&
            _markSent.prepare(
                _database, "UPDATE logs SET send_timestamp = datetime(:1, 'unixepoch'), send_flg = 1 WHERE id = :2") &&
            _oldestUnsent.prepare(_database, SelectRows + "WHERE send_flg = 0 ORDER BY log_time LIMIT 1");
        if (ready)
            _database.execute("vacuum;");
        else
            close();
    }

    void add(Level level, LogTags tag, const std::string& text)
    {
        if (tag == LogTags::Default)
            return;
        const std::lock_guard lock(_mutex);
        // Time and send flag come from the column defaults: the moment of the insert, and 0 for
        // unsent.
        _insert.bind(nameOf(tag), text, int64_t{level}).run();
    }

    /// The oldest row that waits, with the opening of the file that it belongs to.
    std::optional<std::pair<Row, unsigned>> oldestUnsent()
    {
        const std::lock_guard lock(_mutex);
        std::optional<std::pair<Row, unsigned>> oldest;
        _oldestUnsent.forEachRow([&](const Sqlite::Statement& row) { oldest.emplace(read(row), _opening); });
        return oldest;
    }

    // Reads the ids, oldest first, and fetches each row through a second statement, so that the
    // inner query does not reset the outer one.
    std::vector<Row> unsent()
    {
        const std::lock_guard lock(_mutex);
        std::vector<Row> rows;
        _unsentIds.forEachRow([&](const Sqlite::Statement& id) {
            _rowById.bind(id.integer(0)).forEachRow([&](const Sqlite::Statement& row) { rows.push_back(read(row)); });
        });
        return rows;
    }

    /// Ids start again in a file that has been made anew, so a row of an earlier opening marks nothing.
    void markSent(int64_t id, unsigned opening)
    {
        const std::lock_guard lock(_mutex);
        if (opening == _opening)
            _markSent.bind(TimeHelper::GetUnixTimestamp(), id).run();
    }

    void deleteSent()
    {
        const std::lock_guard lock(_mutex);
        _database.execute("DELETE FROM logs WHERE send_flg = 1;");
    }

private:
    // Column 4, the time of sending, is not taken over.
    static Row read(const Sqlite::Statement& row)
    {
        return {.id = row.integer(0),
                .level = static_cast<uint32_t>(row.integer(5)),
                .tag = row.text(1),
                .text = row.text(2),
                .time = static_cast<uint32_t>(row.integer(3))};
    }

    void close()
    {
        // SQLite cannot fully close a connection while prepared statements are left on it.
        for (auto* statement : {&_insert, &_unsentIds, &_rowById, &_markSent, &_oldestUnsent})
            statement->finalize();
        _database.close();
    }

    std::mutex _mutex;
    unsigned _opening = 0;
    Sqlite::Database _database;
    Sqlite::Statement _insert, _unsentIds, _rowById, _markSent, _oldestUnsent;
};

/// The thread that paces the uploads. The request itself is made on the main thread, which owns the session.
class PersistLog::Sender : public std::enable_shared_from_this<Sender> {
public:
    explicit Sender(std::shared_ptr<Store> store) : _store(std::move(store)) {}

    void start()
    {
        // A thread that already runs is left alone, so calling this twice is harmless. After
        // `stop` the member is empty and a new thread can begin.
        if (!_thread.joinable())
            _thread = std::jthread([this](std::stop_token stop) { run(stop); });
    }

    // Assigning an empty `jthread` asks the old one to stop and joins it, so this returns only
    // when `run` has ended. Calling it with `_mutex` held could therefore block for ever.
    void stop() { _thread = {}; }

    void resetPause()
    {
        const std::lock_guard lock(_mutex);
        _pause = PauseAfterSuccess;
    }

private:
    void run(const std::stop_token& stop)
    {
        std::unique_lock lock(_mutex);
        // Waits until no upload is under way. A stop request ends the wait too, and the loop with
        // it if the upload has not finished.
        while (_wake.wait(lock, stop, [this] { return !_uploading; })) {
            // The condition is never true, so a notification cannot shorten the pause; only its
            // end or a stop request does.
            _wake.wait_for(lock, stop, _pause, [] { return false; });
            if (stop.stop_requested())
                return;
            const auto unsent = _store->oldestUnsent();
            // Set under the lock before the request is posted, so the loop cannot pick the same
            // row again until the answer clears it.
            _uploading = unsent.has_value();
            // Adding a row does not wake this thread, so after an idle round a new line may wait
            // up to 10 seconds.
            if (unsent)
                engine::runOnMainThread(
                    [self = shared_from_this(), unsent] { self->upload(unsent->first, unsent->second); });
            else
                _pause = PauseWhenIdle;
        }
    }

    void upload(const Row& row, unsigned opening)
    {
        // Serves as both handlers, since the result itself tells success from failure. A row that
        // failed stays unsent and, being the oldest, is tried first again after the pause.
        const auto finish = [self = shared_from_this(), id = row.id, opening](const Dto::ErrorCodeDto& result) {
            if (result.succeeded())
                self->_store->markSent(id, opening);
            // Taken only after `markSent` has let go of the store's mutex. `run` locks the store
            // while it holds this one, so nesting them the other way round could deadlock.
            const std::lock_guard lock(self->_mutex);
            self->_pause = result.succeeded() ? PauseAfterSuccess : PauseAfterFailure;
            self->_uploading = false;
            self->_wake.notify_all();
        };
        API::LoggerRequest(row.level, row.tag, row.text, row.time).send(finish, finish);
    }

    std::shared_ptr<Store> _store;
    // Guards `_pause` and `_uploading`, which the thread shares with the main thread.
    std::mutex _mutex;
    std::condition_variable_any _wake;
    std::chrono::seconds _pause = PauseAfterSuccess;
    /// Outlasts a restart of the thread, so that a row in flight is not sent twice.
    bool _uploading = false;
    // Declared last and so destroyed first: the thread is joined while the mutex and the condition
    // that it waits on still exist.
    std::jthread _thread;
};

PersistLog::PersistLog() : _store(std::make_shared<Store>()), _sender(std::make_shared<Sender>(_store))
{
    _store->open();
    _store->deleteSent();
}

PersistLog::~PersistLog()
{
    Stop();
}

// The text is formatted before the level is looked at, so a debug line costs its formatting too. A
// level outside the four is dropped.
void PersistLog::__log(int level, LogTags tag, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const std::string text = formatText(format, arguments);
    va_end(arguments);

    switch (level) {
    case LevelFatal: return Fatal(tag, text);
    case LevelError: return Error(tag, text);
    case LevelWarn: return Warn(tag, text);
    case LevelDebug: return Debug(tag, text);
    }
}

void PersistLog::Fatal(LogTags tag, const std::string& text)
{
    _store->add(LevelFatal, tag, text);
}

void PersistLog::Error(LogTags tag, const std::string& text)
{
    _store->add(LevelError, tag, text);
}

void PersistLog::Warn(LogTags tag, const std::string& text)
{
    _store->add(LevelWarn, tag, text);
}

// The thread is joined before the pause is reset and rows are deleted. Uploads go on only after
// another `Start`.
void PersistLog::Init()
{
    _sender->stop();
    _sender->resetPause();
    _store->deleteSent();
}

// May be called again after `Stop`; the static registers the exit handler just once.
void PersistLog::Start()
{
    _sender->start();
    // Exit handlers run newest first, so the thread ends before anything that it uses is torn down.
    [[maybe_unused]] static const int registered = std::atexit([] { getInstance()->Stop(); });
}

void PersistLog::Stop()
{
    _sender->stop();
}

// Opening anew raises the store's count, so an answer still under way marks nothing. `Start` has
// to be called again afterwards.
void PersistLog::Clear()
{
    _sender->stop();
    _sender->resetPause();
    _store->open();
}

std::vector<PersistLog::Row> PersistLog::unsentRows() const
{
    return _store->unsent();
}

std::vector<std::string> PersistLog::Dump() const
{
    std::vector<std::string> lines;
    for (const Row& row : unsentRows())
        lines.push_back(TimeHelper::Strftime(row.time, "%Y-%m-%d %H:%M:%S") + " [" + row.tag + "] " + row.text);
    return lines;
}

} // namespace QVN::Model::Helper

namespace QVN::Model {

// A variadic function cannot pass its `...` on to another one, so this and the two below format
// the text themselves instead of calling `__log`.
void logFatal(LogTags tag, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    Helper::PersistLog::getInstance()->Fatal(tag, Helper::formatText(format, arguments));
    va_end(arguments);
}

void logError(LogTags tag, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    Helper::PersistLog::getInstance()->Error(tag, Helper::formatText(format, arguments));
    va_end(arguments);
}

void logWarning(LogTags tag, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    Helper::PersistLog::getInstance()->Warn(tag, Helper::formatText(format, arguments));
    va_end(arguments);
}

} // namespace QVN::Model
