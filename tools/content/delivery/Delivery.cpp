/*
 * Sorts the plan's outputs into routes and then writes what the routes ask for. The first pass
 * only fills the sets of packaged and single files and the map of archives, and any error stops
 * the delivery there. The copies and archives are then made in parallel from the unpacked files,
 * which must already exist. The server's files and the asset index come last, because the index
 * reads the sums and times of the files just delivered.
 */
#include "tools/content/delivery/Delivery.h"

#include "tools/content/build/Files.h"
#include "tools/content/build/OutputFolder.h"
#include "tools/content/build/Parallel.h"
#include "tools/content/build/Plan.h"
#include "tools/content/delivery/Archive.h"
#include "tools/content/masters/Masters.h"

namespace content {
namespace {

constexpr const char* PackageFolder = "package/assets/init_data/";
constexpr const char* AssetFolder = "assets/";

using Captures = std::vector<std::string>;

/// "*" stands for part of a name and "**" for any path; what they stood for is added to `captures`.
bool matches(std::string_view pattern, std::string_view path, Captures& captures)
{
    const size_t star = pattern.find('*');
    if (star == pattern.npos)
        return pattern == path;
    if (!path.starts_with(pattern.substr(0, star)))
        return false;
    path.remove_prefix(star);
    const bool crossesFolders = pattern.substr(star).starts_with("**");
    pattern.remove_prefix(star + (crossesFolders ? 2 : 1));
    // A single star stops before the next slash. Both kinds may stand for nothing.
    const size_t longest = crossesFolders ? path.size() : std::min(path.find('/'), path.size());
    for (size_t length = 0; length <= longest; ++length) {
        captures.emplace_back(path.substr(0, length));
        if (matches(pattern, path.substr(length), captures))
            return true;
        captures.pop_back();
    }
    return false;
}

/// Replaces $1, $2... by the captures.
std::string filledIn(std::string text, const Captures& captures)
{
    // $1 is captures[0]. The first occurrence of each mark is replaced, and a capture without a
    // mark is ignored.
    for (size_t index = 0; index < captures.size(); ++index) {
        const std::string mark = "$" + std::to_string(index + 1);
        if (const size_t at = text.find(mark); at != text.npos)
            text.replace(at, mark.size(), captures[index]);
    }
    return text;
}

// One delivery. Its routes and the ids it has given out pile up in the fields, so an object serves
// a single run().
class Delivery {
public:
    Delivery(Plan& plan, OutputFolder& output)
        : _plan(plan), _output(output), _rules(plan.sources().document("delivery.yaml").root)
    {
        _rules.allowKeys({"password", "package", "download"});
        for (const Value& rule : _rules["download"].items())
            rule.allowKeys({"files", "archive", "entry"});
    }

    std::vector<std::string> run()
    {
        for (const auto& [path, job] : _plan.outputs()) {
            // Kept out of the condition below, where a file with a server route would never be
            // tried for the package. A file may go both ways.
            const bool isPackaged = routeToPackage(path);
            if (!routeToServer(path) && !isPackaged)
                _plan.attempt(
                    [&] { throw ContentError(_plan.jobs()[job].where, "no rule in delivery.yaml covers " + path); });
        }
        // Mistakes recorded before the delivery began also stop it here, before it has written
        // anything.
        if (!_plan.errors().empty())
            return _plan.errors();

        // The steps refer to elements of the three containers, which must not change until the
        // steps have run.
        std::vector<std::function<void()>> steps;
        for (const auto& [name, entries] : _archives)
            steps.push_back([&] { writeArchive(name, entries); });
        for (const std::string& path : _packaged)
            steps.push_back([&] { copy(path, PackageFolder); });
        for (const std::string& path : _singles)
            steps.push_back([&] { copy(path, AssetFolder); });
        const auto errors = inParallel(steps.size(), [&](size_t index) { steps[index](); });
        if (errors.empty())
            writeServerFiles();
        return errors;
    }

private:
    /// From an entry's name to the file it holds.
    using Entries = std::map<std::string, std::string>;

    bool routeToPackage(const std::string& path)
    {
        for (const Value& pattern : _rules["package"].items()) {
            if (Captures captures; matches(pattern.text(), path, captures)) {
                package(path);
                return true;
            }
        }
        return false;
    }

    void package(const std::string& path)
    {
        // Marked before its needs are followed, so that files which need each other end the
        // recursion.
        if (!_packaged.insert(path).second)
            return;
        // The dereference relies on each need resolving to an output of the plan.
        for (const Need& need : _plan.jobs()[_plan.outputs().at(path)].needs)
            package(*_plan.resolve(need.name));
    }

    bool routeToServer(const std::string& path)
    {
        // The first matching rule wins, so in delivery.yaml a narrow pattern has to stand before a
        // wide one.
        for (const Value& rule : _rules["download"].items()) {
            Captures captures;
            if (!matches(rule.required("files").text(), path, captures))
                continue;
            // Without `entry`, the file's own path is its name in the archive.
            if (rule.has("archive"))
                _archives[filledIn(rule["archive"].text(), captures)][filledIn(rule["entry"].text(path), captures)] =
                    path;
            else
                _singles.insert(path);
            return true;
        }
        return false;
    }

    void copy(const std::string& path, const std::string& folder)
    {
        const std::string source = UnpackedFolder + path;
        // The sum of the unpacked file is the recipe, which ties the copy to the file's bytes and
        // not to how they were made.
        _output.update({folder + path}, _output.entry(source).md5, [&] { return std::vector{_output.read(source)}; });
    }

    void writeArchive(const std::string& name, const Entries& entries)
    {
        const std::string password = _rules.required("password").text();
        std::string recipe = password;
        // Entry names count as well as sums, so a renamed entry changes the recipe even when its
        // bytes are the same.
        for (const auto& [entry, path] : entries)
            recipe += entry + _output.entry(UnpackedFolder + path).md5;
        _output.update({AssetFolder + name}, recipe, [&] {
            std::map<std::string, std::string> files;
            for (const auto& [entry, path] : entries)
                files[entry] = _output.read(UnpackedFolder + path);
            return std::vector{archive(files, password)};
        });
    }

    void writeServerFiles()
    {
        for (const auto& [path, bytes] : _plan.serverFiles())
            _output.put(path, bytes);
        _output.put("delivery.json", Value(Value::Map{{"archive_password", _rules.required("password")}}, {}).json());

        std::set<std::string> assets = _singles;
        for (const auto& entry : _archives)
            assets.insert(entry.first);
        Value::List rows;
        for (const std::string& path : assets)
            rows.push_back(indexRow(path));
        _output.put("masters/file_assets.json", tableJson(rows));
    }

    /// A row's id comes from its path, so that it survives the coming and going of other files. Its time is that of
    /// the last change, because the game downloads a file again only when the time has grown.
    Value indexRow(const std::string& path)
    {
        constexpr size_t IdDigits = 7;
        // Seven hex digits plus one give 1 to 268435456, which fits a signed 32-bit integer: a sum
        // starting with "00000ff" gives 256. If that id is taken, the next free one is used.
        auto id = std::stoul(md5(path).substr(0, IdDigits), nullptr, 16) + 1;
        while (!_ids.insert(id).second)
            ++id;
        const OutputFolder::Entry file = _output.entry(AssetFolder + path);
        const Value time(double(file.changedAt), {});
        const Value sum(file.md5, {});
        return {Value::Map{{"id", Value(double(id), {})},
                           {"path", Value(path, {})},
                           {"state", Value(1.0, {})},
                           {"created_at", time},
                           {"updated_at", time},
                           {"hash", sum},
                           {"md5sum", sum}},
                {}};
    }

    Plan& _plan;
    OutputFolder& _output;
    // Worker threads read it in writeArchive, so it must not change after construction.
    const Value _rules;
    std::set<std::string> _packaged;
    std::set<std::string> _singles;
    // From an archive's name to its entries.
    std::map<std::string, Entries> _archives;
    std::set<unsigned long> _ids;
};

} // namespace

std::vector<std::string> deliver(Plan& plan, OutputFolder& output)
{
    return Delivery(plan, output).run();
}

} // namespace content
