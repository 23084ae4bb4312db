/*
 * Encodes animation files, and decodes them with a check that their parts fit together. The field
 * lists serve as the format, and decode passes what it has read to validate. Player and
 * CustomSprite index rigs, motions and cells without checking again, so a new index field needs
 * its check here.
 */
#include "platform/cutout/MotionFile.h"

#include "platform/engine/core/FlatValues.h"

namespace engine {

// The order of the fields is the file format.
FLAT_FIELDS(cutout::CellMap, r.name, r.image);
FLAT_FIELDS(cutout::Cell, r.name, r.cellMap, r.rect, r.pivot);
FLAT_FIELDS(cutout::Part, r.name, r.parent, r.cell, r.position, r.rotation, r.scale, r.opacity, r.color, r.order,
            r.visible, r.blend, r.nestedMotion);
FLAT_FIELDS(cutout::Rig, r.parts);
FLAT_FIELDS(cutout::Track, r.part, r.property, r.keys);
FLAT_FIELDS(cutout::UserDataKey, r.frame, r.text, r.integer);
FLAT_FIELDS(cutout::Motion, r.name, r.rig, r.frameCount, r.framesPerSecond, r.tracks, r.userData);
FLAT_FIELDS(cutout::MotionFile, r.cellMaps, r.cells, r.rigs, r.motions);

} // namespace engine

namespace cutout {
namespace {

using namespace engine::flat;
constexpr auto require = Reader::require;
constexpr std::string_view Tag = "VCO1";

// Takes a float because the keys of a track are floats. None passes; a NaN fails the comparisons.
void validateCell(const MotionFile& file, float cell)
{
    require(cell >= None && cell < float(file.cells.size()), "a part shows a cell that does not exist");
}

void validateRig(const MotionFile& file, int rig)
{
    int index = 0;
    for (const Part& part : file.rigs[rig].parts) {
        // `index` is the part's own place: part 0 can only be a root, and part 3 may name 0 to 2.
        // This also rules out cycles.
        require(part.parent >= None && part.parent < index++, "a part comes before its parent");
        validateCell(file, float(part.cell));
        if (part.nestedMotion == None)
            continue;
        requireIndex(part.nestedMotion, file.motions, "a part nests a motion that does not exist");
        // Nesting only goes forward and so comes to an end: a part of rig 0 may nest a motion of
        // rig 1, but none of rig 0. Player poses nested players recursively and depends on it.
        require(file.motions[part.nestedMotion].rig > rig, "a nested motion's rig does not come after its parent's");
    }
}

void validateMotion(const MotionFile& file, const Motion& motion)
{
    // Comes first, because the track checks index the rigs with it.
    requireIndex(motion.rig, file.rigs, "a motion's rig does not exist");
    // Player clamps frames to frameCount - 1 and divides by framesPerSecond.
    require(motion.frameCount > 0 && motion.framesPerSecond > 0, "a motion has no frames or no rate");
    for (const Track& track : motion.tracks) {
        requireIndex(track.part, file.rigs[motion.rig].parts, "a track's part does not exist");
        require(!track.keys.empty(), "a track has no keys");
        requireInOrder(track.keys);
        if (track.property == Property::Cell)
            for (const auto& key : track.keys)
                validateCell(file, key.value);
    }
    for (const UserDataKey& key : motion.userData)
        require(key.frame >= 0 && key.frame < motion.frameCount, "user data lies outside its motion");
}

void validate(const MotionFile& file)
{
    // Player selects rig 0 as soon as it gets data.
    require(!file.rigs.empty(), "there is no rig");
    for (const Cell& cell : file.cells)
        requireIndex(cell.cellMap, file.cellMaps, "a cell's map does not exist");
    for (size_t rig = 0; rig < file.rigs.size(); ++rig)
        validateRig(file, int(rig));
    for (const Motion& motion : file.motions)
        validateMotion(file, motion);
}

} // namespace

std::string MotionFile::encode() const
{
    return engine::flat::encode(Tag, *this);
}

std::optional<MotionFile> MotionFile::decode(std::string_view bytes, std::string& error)
{
    return engine::flat::decode<MotionFile>(Tag, bytes, error, validate);
}

} // namespace cutout
