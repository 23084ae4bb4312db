/*
 * Collects what the planners want made, as jobs with their output paths, along with descriptions
 * of pictures and the errors met on the way. Planners walk the sources through forEachFile or
 * forEachDocument, where each visit is an attempt of its own, so one bad file does not hide the
 * errors in others. _outputs maps each path to its job's index, which keeps paths unique and lets
 * resolve find them.
 */
#include "tools/content/build/Plan.h"

#include <algorithm>

namespace content {
namespace fs = std::filesystem;
namespace {

// "images/a.png" becomes "res/images/a.png"; other paths stay as they are.
std::string inFull(const std::string& path)
{
    return path.starts_with("images/") ? "res/" + path : path;
}

bool staysInside(const fs::path& path)
{
    // Refuses "/a", "a/", "a//b", "a/../b" and "../a". An empty path has no filename, so begin()
    // is never read for it.
    return path.is_relative() && path.has_filename() && path.lexically_normal().string() == path.string() &&
           *path.begin() != "..";
}

} // namespace

void Plan::forEachFile(std::string_view folder, std::string_view ending,
                       const std::function<void(const std::string&)>& visit)
{
    for (const std::string& path : _sources.list(folder, ending))
        attempt([&] { visit(path); });
}

void Plan::forEachDocument(std::string_view folder, const std::function<void(const Document&)>& visit)
{
    forEachFile(folder, ".yaml", [&](const std::string& path) { visit(_sources.document(path)); });
}

// Only a ContentError is gathered; others pass to the caller. The same message from two planners
// is kept once.
void Plan::attempt(const std::function<void()>& step)
{
    try {
        step();
    } catch (const ContentError& error) {
        if (std::ranges::find(_errors, error.what()) == _errors.end())
            _errors.push_back(error.what());
    }
}

void Plan::add(Job job)
{
    // All paths are checked before one is registered, so a refused job leaves the plan as it was.
    for (std::string& path : job.outputs) {
        path = inFull(path);
        if (!staysInside(path))
            throw ContentError(job.where, "\"" + path + "\" is not a plain path below the data folder");
        if (const auto other = _outputs.find(path); other != _outputs.end())
            throw ContentError(job.where, path + " is already made by " + _jobs[other->second].where.text());
    }
    for (const std::string& path : job.outputs)
        _outputs[path] = _jobs.size();
    _jobs.push_back(std::move(job));
}

void Plan::add(const Location& where, const std::string& path, std::string recipe, std::function<std::string()> make)
{
    add({where, {path}, std::move(recipe), [make = std::move(make)] { return std::vector{make()}; }});
}

void Plan::addFile(const Location& where, const std::string& path, std::string bytes, std::vector<Need> needs)
{
    // The bytes are both recipe and result; the copy in the lambda lives until the job runs.
    add({where, {path}, bytes, [bytes] { return std::vector{bytes}; }, std::move(needs)});
}

void Plan::describePicture(const std::string& name, PictureInfo info)
{
    // A picture within a sheet goes by its bare name, as it has no file of its own.
    const std::string key = info.sheet.empty() ? inFull(name) : name;
    _pictures[key] = std::move(info);
}

std::optional<std::string> Plan::resolve(const std::string& name) const
{
    // The name as given wins over the one below "res/".
    for (const std::string& path : {name, "res/" + name}) {
        if (_outputs.contains(path))
            return path;
    }
    return std::nullopt;
}

const PictureInfo* Plan::picture(const std::string& name) const
{
    // Names that no job makes, such as pictures within a sheet, are looked up as they stand.
    const auto found = _pictures.find(resolve(name).value_or(name));
    return found == _pictures.end() ? nullptr : &found->second;
}

std::string outputPathOf(const std::string& source, std::string_view extension)
{
    // Drops the first folder: "layouts/menu/main.yaml" with ".json" gives "menu/main.json".
    // Without a slash, npos + 1 is 0 and the whole name stays.
    return fs::path(source.substr(source.find('/') + 1)).replace_extension(extension).string();
}

} // namespace content
