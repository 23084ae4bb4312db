/*
 * Compares a stamp of the builder and the content with the one in the output folder's ledger, and
 * builds only when they differ. The planners then fill one Plan in turn, the needs of its jobs are
 * checked, the jobs run in parallel, and the results are delivered. Errors found while planning
 * are gathered, and no job runs if there are any. The OutputFolder lives through the whole build
 * and is closed with either finish or abandon.
 */
#include "tools/content/Builder.h"

#include "tools/content/build/Files.h"
#include "tools/content/build/OutputFolder.h"
#include "tools/content/build/Parallel.h"
#include "tools/content/build/Plan.h"
#include "tools/content/delivery/Delivery.h"
#include "tools/content/effects/Effects.h"
#include "tools/content/layouts/Layouts.h"
#include "tools/content/masters/Masters.h"
#include "tools/content/motions/Motions.h"
#include "tools/content/passes/Passes.h"
#include "tools/content/pictures/Art.h"
#include "tools/content/skeletons/Skeletons.h"
#include "tools/content/sounds/Sounds.h"

#include <link.h>

namespace content {
namespace fs = std::filesystem;
namespace {

/// Every kind of source. Whatever asks for a picture's size comes after what makes pictures.
constexpr void (*Planners[])(Plan&) = {
    planMasters, planWebPages, planSounds, planArt, planMotions, planSkeletons, planEffects, planLayouts, planPasses,
};

// Takes path, size and time rather than the bytes, so that a check without changes reads no
// contents. A file that was merely touched changes the stamp too.
std::string stampOf(const fs::path& file)
{
    return file.string() + " " + std::to_string(fs::file_size(file)) + " " +
           std::to_string(fs::last_write_time(file).time_since_epoch().count()) + "\n";
}

/// The file formats are written by the platform's libraries, so they are part of the builder.
std::string stampOfBuilder()
{
    std::string stamp = stampOf("/proc/self/exe");
    const auto addLibrary = [](dl_phdr_info* library, size_t, void* result) {
        // The main program is listed with an empty name and is stamped above. The check for
        // existence keeps file_size from throwing.
        if (fs::path(library->dlpi_name).filename().string().starts_with("libvezu") && fs::exists(library->dlpi_name))
            *static_cast<std::string*>(result) += stampOf(library->dlpi_name);
        // Any other value would end dl_iterate_phdr's walk.
        return 0;
    };
    dl_iterate_phdr(addLibrary, &stamp);
    return md5(stamp);
}

// Relies on filesBelow sorting its paths: the same files in another order would give another
// stamp.
std::string stampOfContent(const fs::path& folder)
{
    std::string stamp;
    for (const std::string& path : filesBelow(folder))
        stamp += stampOf(folder / path);
    return md5(stamp);
}

// Must run after all the planners, as a job may need what a later planner makes. Each miss has its
// own attempt, so one build reports them all.
void checkNeeds(Plan& plan)
{
    for (const Job& job : plan.jobs()) {
        for (const Need& need : job.needs) {
            if (!plan.resolve(need.name))
                plan.attempt([&] { throw ContentError(need.where, "nothing makes \"" + need.name + "\""); });
        }
    }
}

// A ContentError already tells its place and passes unchanged; anything else gets the job's place
// and first output.
void run(const Job& job, OutputFolder& output)
{
    std::vector<std::string> paths;
    for (const std::string& path : job.outputs)
        paths.push_back(UnpackedFolder + path);
    try {
        output.update(paths, job.recipe, job.make);
    } catch (const ContentError&) {
        throw;
    } catch (const std::exception& error) {
        throw ContentError(job.where, job.outputs.front() + ": " + error.what());
    }
}

std::vector<std::string> planAndRun(const fs::path& contentFolder, OutputFolder& output)
{
    Plan plan(contentFolder);
    for (const auto planner : Planners)
        plan.attempt([&] { planner(plan); });
    // After a failed planner, needs would also be reported whose makers were just never planned.
    if (plan.errors().empty())
        checkNeeds(plan);
    if (!plan.errors().empty())
        return plan.errors();

    // inParallel joins its threads before it returns, so deliver sees every job's files.
    const auto errors = inParallel(plan.jobs().size(), [&](size_t index) { run(plan.jobs()[index], output); });
    return errors.empty() ? deliver(plan, output) : errors;
}

} // namespace

BuildReport build(const fs::path& contentFolder, const fs::path& outputFolder)
{
    // Comes before the OutputFolder, whose constructor would create a folder for a mistyped call.
    if (!fs::is_directory(contentFolder))
        return {{contentFolder.string() + ": no such folder"}};
    const std::string builder = stampOfBuilder();
    OutputFolder output(outputFolder, builder);
    // Taken before any source is read, so a file edited during the build gives the next build
    // another stamp. The builder's half also goes alone into the OutputFolder, where it outdates
    // each file it made before.
    const std::string stamp = builder + stampOfContent(contentFolder);
    if (output.isFinished(stamp))
        return {};

    BuildReport report;
    try {
        report.errors = planAndRun(contentFolder, output);
    } catch (const std::exception& error) {
        report.errors = {error.what()};
    }
    if (report.errors.empty())
        output.finish(stamp);
    else
        output.abandon();
    // Runs last, when the entries that this build used have fresh times.
    pruneCache();
    report.written = output.written();
    return report;
}

} // namespace content
