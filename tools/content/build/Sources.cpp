/*
 * Reads the content folder's YAML and hands out expanded documents and finished master tables.
 * Scopes form a chain: the root, which looks up tables, then one scope per folder for its
 * libraries, then the document's own. Folder scopes and tables are built when first asked for and
 * then kept in the object, with no lock around them. The two lookups can call each other, because
 * a table is itself a document with a scope.
 */
#include "tools/content/build/Sources.h"

#include "tools/content/build/Files.h"

#include <algorithm>

namespace content {
namespace fs = std::filesystem;
namespace {

const std::vector<std::string_view> Declarations = {"vars", "templates", "defs"};

bool isLibrary(const fs::path& path)
{
    return path.extension() == ".yaml" && (path.parent_path() == "kit" || path.filename().string().starts_with('_'));
}

/// The kit holds everywhere.
fs::path reachOf(const fs::path& library)
{
    return library.parent_path() == "kit" ? fs::path() : library.parent_path();
}

Value rowsOf(const Value& table)
{
    table.allowKeys({"rows", "defaults", "references"});
    Value::List rows;
    std::map<double, Location> seen;
    double nextId = 1;
    for (const Value& written : table["rows"].items()) {
        const Value counted(Value::Map{{"id", Value(nextId, written.where())}}, written.where());
        // Later maps win: the counted id gives way to the defaults, and both give way to the
        // written row. Counting goes on from the row before, so rows with no id, id 10 and no id
        // get 1, 10 and 11.
        const Value row = counted.overriddenBy(table["defaults"]).overriddenBy(written);
        if (const auto [earlier, isNew] = seen.emplace(row["id"].number(), row.where()); !isNew)
            row.fail("id " + row["id"].text() + " is already used at " + earlier->second.text());
        nextId = row["id"].number() + 1;
        rows.push_back(row);
    }
    return {std::move(rows), table.where()};
}

} // namespace

// The files are listed once, so one created later is not seen. The root scope's callback holds
// `this`, so the object must stay where it was built.
Sources::Sources(fs::path folder)
    : _folder(std::move(folder)), _files(filesBelow(_folder)),
      _root([this](const Value& name) { return table(name.text(), name.where()); })
{
}

std::vector<std::string> Sources::list(std::string_view folder, std::string_view ending) const
{
    const std::string prefix = std::string(folder) + "/";
    std::vector<std::string> found;
    std::ranges::copy_if(_files, std::back_inserter(found), [&](const std::string& path) {
        return path.starts_with(prefix) && path.ends_with(ending) && !isLibrary(path);
    });
    return found;
}

std::string Sources::read(const std::string& path) const
{
    return readFile(_folder / path);
}

Value Sources::parse(const std::string& path) const
{
    return Value::parse(read(path), (_folder / path).string());
}

Document Sources::document(const std::string& path)
{
    const Value file = parse(path);
    // The document's own declarations go in before its body is expanded, so that the body can use
    // them.
    const auto scope = std::make_shared<Scope>(&scopeFor(path));
    scope->declare(file);
    return {path, scope->expand(file.without(Declarations)), scope};
}

const Scope& Sources::scopeFor(const std::string& path)
{
    return scopeOfFolder(fs::path(path).parent_path());
}

const Scope& Sources::scopeOfFolder(const fs::path& folder)
{
    // Climbs until the path is empty, so "a/b" first needs the scopes of the content folder and of
    // "a".
    const Scope& parent = folder.empty() ? _root : scopeOfFolder(folder.parent_path());
    // This reference survives the nested calls that add folders, since a std::map does not move
    // its elements.
    std::unique_ptr<Scope>& scope = _scopes[folder.string()];
    if (scope)
        return *scope;
    // Registered before it is filled, because a library may read a master table, whose file asks for this scope.
    scope = std::make_unique<Scope>(&parent);
    try {
        for (const std::string& path : _files) {
            if (!path.ends_with(".yaml") || !isLibrary(path) || reachOf(path) != folder)
                continue;
            const Value library = parse(path);
            library.allowKeys(Declarations);
            scope->declare(library);
        }
    } catch (const ContentError& error) {
        throw BrokenLibrary(error.what());
    }
    return *scope;
}

Value Sources::table(const std::string& name, const Location& asker)
{
    if (const auto known = _tables.find(name); known != _tables.end())
        return known->second;
    const std::string path = "masters/" + name + ".yaml";
    if (!std::ranges::binary_search(_files, path))
        throw ContentError(asker, "there is no master table \"" + name + "\"");
    if (!_tablesUnderway.insert(name).second)
        throw ContentError(asker, "the rows of \"" + name + "\" depend on themselves");
    try {
        // The right side runs first, so a table has an entry only once its rows are finished.
        return _tables[name] = rowsOf(document(path).root);
    } catch (...) {
        // Forgets the attempt, so that the next asker meets the real mistake again and not a
        // report of a cycle.
        _tablesUnderway.erase(name);
        throw;
    }
}

} // namespace content
