// Keeps warnings and errors in a local file and uploads them one at a time, oldest first, so that what goes wrong
// offline is still reported. Any thread may log; nothing is ever thrown to the caller.
#pragma once

#include "game/base/LogTags.h"
#include "game/base/Singleton.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace QVN::Model::Helper {

// Keeps `Helper::` meaning the same inside QVN::Model as everywhere else.
using namespace QVN::Helper;

class PersistLog : public Singleton<PersistLog> {
public:
    enum Level { LevelFatal = 1, LevelError = 2, LevelWarn = 3, LevelDebug = 4 };

    struct Row {
        int64_t id = 0;
        uint32_t level = 0;
        std::string tag;
        std::string text;
        uint32_t time = 0;
    };

    PersistLog();
    virtual ~PersistLog();

    /// Debug lines, and lines with the default tag, are not stored.
    [[gnu::format(printf, 4, 5)]] void __log(int level, LogTags tag, const char* format, ...);
    void Fatal(LogTags tag, const std::string& text);
    void Error(LogTags tag, const std::string& text);
    void Warn(LogTags tag, const std::string& text);
    void Debug(LogTags, const std::string&) {}

    /// Stops the sender, forgets its pause and deletes the rows that have been sent.
    void Init();
    void Start();
    void Stop();
    /// Stops the sender and opens the file anew. The rows stay.
    void Clear();

    // For tests alone: what a process that plays several games in a row does between them.

    /// The log stays until the next game's folder opens it.
    void forgetTheGame() {}
    void openTheFolder() { Clear(); }

    std::vector<Row> unsentRows() const;
    /// The unsent rows as lines of text.
    std::vector<std::string> Dump() const;

private:
    class Store;
    class Sender;

    std::shared_ptr<Store> _store;
    std::shared_ptr<Sender> _sender;
};

} // namespace QVN::Model::Helper

namespace QVN::Model {

/// Short for `__log` at the three stored levels.
[[gnu::format(printf, 2, 3)]] void logFatal(LogTags tag, const char* format, ...);
[[gnu::format(printf, 2, 3)]] void logError(LogTags tag, const char* format, ...);
[[gnu::format(printf, 2, 3)]] void logWarning(LogTags tag, const char* format, ...);

} // namespace QVN::Model
