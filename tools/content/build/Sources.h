// The content folder as the compilers see it: files, expanded YAML documents and master tables.
#pragma once

#include "tools/content/language/Scope.h"

#include <filesystem>
#include <set>

namespace content {

/// A YAML file after expansion, without its `vars`, `templates` and `defs`, which went into the scope.
struct Document {
    std::string path; ///< Below the content folder.
    Value root;
    std::shared_ptr<const Scope> scope;
};

/// A mistake in shared declarations. It ends the build, since every file after it would report its consequences.
struct BrokenLibrary : std::runtime_error {
    using runtime_error::runtime_error;
};

/// Paths are relative to the content folder. Not for use inside jobs, which run on other threads.
class Sources {
public:
    explicit Sources(std::filesystem::path folder);

    /// The sorted files below a folder whose names have that ending, without the libraries ("_*.yaml").
    std::vector<std::string> list(std::string_view folder, std::string_view ending = "") const;
    std::string read(const std::string& path) const;
    Location locationOf(const std::string& path) const { return Location::of((_folder / path).string()); }
    Document document(const std::string& path);
    /// What the kit and the libraries above a file declare.
    const Scope& scopeFor(const std::string& path);
    /// The finished rows of a master table. An unknown table is reported at `asker`.
    Value table(const std::string& name, const Location& asker = {});

private:
    Value parse(const std::string& path) const;
    const Scope& scopeOfFolder(const std::filesystem::path& folder);

    std::filesystem::path _folder;
    std::vector<std::string> _files;
    Scope _root;
    std::map<std::string, std::unique_ptr<Scope>> _scopes;
    std::map<std::string, Value> _tables;
    std::set<std::string> _tablesUnderway;
};

} // namespace content
