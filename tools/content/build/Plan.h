// What a build will make. Each kind of source has one function that reads its files and adds jobs to the plan
// (Builder.cpp lists them); the builder then runs, in parallel, the jobs whose recipe changed.
//
// A job's files may depend on nothing but its recipe: put everything that `make` reads into it.
#pragma once

#include "platform/engine/core/Geometry.h"
#include "tools/content/build/Sources.h"

#include <optional>

namespace content {

/// A file that another cannot do without, by the name the game asks for.
struct Need {
    std::string name;
    Location where;
};

struct Job {
    Location where;
    /// Paths below the game's data folder ("sounds/bgms/ALL.acb"). "images/..." is short for "res/images/...".
    std::vector<std::string> outputs;
    std::string recipe;
    /// The bytes of each output, in their order. Runs on a worker thread, and may throw.
    std::function<std::vector<std::string>()> make;
    /// They must exist, and are packaged whenever one of the outputs is.
    std::vector<Need> needs;
};

/// What layouts need to know of a picture or of a sheet's frame.
struct PictureInfo {
    engine::Size size;
    std::optional<engine::Insets> slices;
    std::string sheet; ///< For a frame.
    std::string frame; ///< The frame's name, when it is not the picture's.
};

class Plan {
public:
    explicit Plan(std::filesystem::path contentFolder) : _sources(std::move(contentFolder)) {}

    Sources& sources() { return _sources; }
    /// Visits each file with that ending below a folder. A mistake in one is recorded, and the others are still read.
    void forEachFile(std::string_view folder, std::string_view ending,
                     const std::function<void(const std::string&)>& visit);
    void forEachDocument(std::string_view folder, const std::function<void(const Document&)>& visit);
    void attempt(const std::function<void()>& step);

    void add(Job job);
    /// A job with one output.
    void add(const Location& where, const std::string& path, std::string recipe, std::function<std::string()> make);
    /// A file that costs nothing to make, so that its bytes are their own recipe.
    void addFile(const Location& where, const std::string& path, std::string bytes, std::vector<Need> needs = {});
    /// A file for the server and not for the game, by its path in the output folder ("masters/items.json").
    void addServerFile(const std::string& path, std::string bytes) { _serverFiles[path] = std::move(bytes); }
    /// `name` is an output's path or a frame's name.
    void describePicture(const std::string& name, PictureInfo info);

    /// The output that the game finds under a name: it searches the data folder, then its "res".
    std::optional<std::string> resolve(const std::string& name) const;
    const PictureInfo* picture(const std::string& name) const;

    const std::vector<Job>& jobs() const { return _jobs; }
    /// The index of the job that makes each output.
    const std::map<std::string, size_t>& outputs() const { return _outputs; }
    const std::map<std::string, std::string>& serverFiles() const { return _serverFiles; }
    const std::vector<std::string>& errors() const { return _errors; }

private:
    Sources _sources;
    std::vector<Job> _jobs;
    std::map<std::string, size_t> _outputs;
    std::map<std::string, PictureInfo> _pictures;
    std::map<std::string, std::string> _serverFiles;
    std::vector<std::string> _errors;
};

/// "art/a/b.svg" gives "a/b" + extension: the source's path without its top folder.
std::string outputPathOf(const std::string& source, std::string_view extension);

} // namespace content
