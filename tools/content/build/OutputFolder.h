// The output folder and its ledger, which says from which recipe each file was made and which bytes it holds.
//
// Only files that the ledger lists are ever removed, so pointing the builder at the wrong folder loses nothing.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace content {

class OutputFolder {
public:
    struct Entry {
        std::string recipe; ///< A hash.
        std::string md5;
        int64_t changedAt = 0; ///< When the bytes last changed, in Unix time. It only ever grows.
    };

    /// Waits until no other builder works in the folder. Files made by another `builder` count as outdated.
    OutputFolder(std::filesystem::path folder, std::string builder);
    ~OutputFolder();

    /// Whether the last build succeeded with this stamp of its inputs, and its files are still there.
    bool isFinished(const std::string& stamp) const;

    /// Calls `make` unless all the paths were made from this recipe. Safe on several threads.
    void update(const std::vector<std::string>& paths, const std::string& recipe,
                const std::function<std::vector<std::string>()>& make);
    void put(const std::string& path, const std::string& bytes);
    Entry entry(const std::string& path) const;
    std::string read(const std::string& path) const;

    /// Removes what this build did not ask for, and records success.
    void finish(const std::string& stamp);
    /// Keeps what a failed build did make.
    void abandon() const { save("failed"); }
    const std::set<std::string>& written() const { return _written; }

private:
    bool claim(const std::vector<std::string>& paths, const std::string& recipe);
    void store(const std::string& path, const std::string& recipe, const std::string& bytes);
    void save(const std::string& stamp) const;

    std::filesystem::path _folder;
    std::string _builder;
    int _lock = -1;
    std::string _stamp;
    mutable std::mutex _mutex;
    std::map<std::string, Entry> _entries;
    std::set<std::string> _wanted;
    std::set<std::string> _written;
};

} // namespace content
