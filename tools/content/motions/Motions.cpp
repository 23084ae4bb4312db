/*
 * Plans motion files and cell lists from the "motions" documents. For a motion file the cell maps
 * and cells are read at once, while the rigs are compiled later, in the job's make step, on a copy
 * of what was gathered. A cell list is packed and written out as text straight away.
 */
#include "tools/content/motions/Motions.h"

#include "tools/content/language/Functions.h"
#include "tools/content/motions/Rigs.h"
#include "tools/content/pictures/Bitmap.h"

#include <algorithm>

namespace content {
namespace {

void addCell(cutout::MotionFile& file, const Value& name, const engine::Rect& rect, const Value& pivot)
{
    // Names must be unique in the whole file, across its cell maps.
    if (std::ranges::count(file.cells, name.text(), &cutout::Cell::name) > 0)
        name.fail("there is already a cell \"" + name.text() + "\"");
    const engine::Vec2 middle(rect.size.width / 2, rect.size.height / 2);
    // The cell belongs to the cell map added last, so its map has to be in the file before this is
    // called. Without a pivot the middle of the rectangle is used.
    file.cells.push_back(
        {name.text(), int32_t(file.cellMaps.size() - 1), rect, pivot.isNull() ? middle : pairOf(pivot)});
}

engine::Rect rectOf(const Value& value)
{
    const Value::List& numbers = value.items();
    if (numbers.size() != 4)
        value.fail("expected [x, y, width, height]");
    return {numbers[0].real(), numbers[1].real(), numbers[2].real(), numbers[3].real()};
}

/// For a cell map that lists no cells, and so is one itself.
engine::Size wholeSize(const Plan& plan, const Value& map, const std::string& image, float density)
{
    // A stated size goes before that of the picture and is taken as it is.
    if (map.has("size")) {
        const engine::Vec2 size = pairOf(map["size"]);
        return {size.x, size.y};
    }
    const PictureInfo* picture = plan.picture(image);
    if (!picture)
        map.fail("a cell map needs `cells`, a `size`, or an `image` that something makes");
    // Pixels become layout units: a picture 200 wide at density 2 counts as 100.
    return picture->size * (1 / density);
}

void addMotionFile(Plan& plan, const Value& source)
{
    source.allowKeys({"file", "density", "cellMaps", "rigs"});
    const std::filesystem::path path = source.required("file").text();
    const float density = source["density"].real(1);
    // Checked before the cell maps are read, since wholeSize divides by it.
    if (density <= 0)
        source["density"].fail("the density must be above 0");

    Job job{source.where(), {path}, source.json(), nullptr, {}};
    cutout::MotionFile file;
    for (const Value& map : source["cellMaps"].items()) {
        map.allowKeys({"name", "image", "size", "pivot", "cells"});
        file.cellMaps.push_back({map.required("name").text(), map["image"].text("")});
        // Images are named relative to the motion file's folder; the joined path is normalised to
        // give the name under which the picture is looked up and needed.
        const std::string image = (path.parent_path() / file.cellMaps.back().image).lexically_normal();
        if (map.has("image"))
            job.needs.push_back({image, map.where()});
        for (const Value& cell : map["cells"].items()) {
            cell.allowKeys({"name", "rect", "pivot"});
            addCell(file, cell.required("name"), rectOf(cell.required("rect")), cell["pivot"]);
        }
        if (!map.has("cells")) {
            const engine::Size size = wholeSize(plan, map, image, density);
            // The map becomes its own only cell, under its own name and with its own pivot.
            addCell(file, map["name"], {0, 0, size.width, size.height}, map["pivot"]);
            // The size may come from a picture and then does not appear in the source, so it is
            // added to the recipe for a change of it to show there.
            job.recipe += " " + spell(size.width) + " " + spell(size.height);
        }
    }
    // Captured by value, because the job is handed to the plan and runs without this function's
    // variables.
    job.make = [file, density, rigs = source.required("rigs")] {
        // The captured file is constant inside the lambda, and a copy also lets the step start
        // afresh if it is run again.
        cutout::MotionFile whole = file;
        compileRigs(rigs, whole);
        // Has to follow compileRigs, so that the density reaches what the rigs add as well.
        applyDensity(whole, density);
        std::string bytes = whole.encode();
        // The bytes are read back at once, so a file that the decoder would refuse fails here, at
        // its rigs, and not in the game.
        if (std::string error; !cutout::MotionFile::decode(bytes, error))
            rigs.fail(error);
        return std::vector{std::move(bytes)};
    };
    plan.add(std::move(job));
}

std::string numberPair(const std::string& tag, int first, int second)
{
    return "<" + tag + ">" + std::to_string(first) + " " + std::to_string(second) + "</" + tag + ">";
}

/// Where the game is to paste single pictures when it assembles an atlas itself.
void addCellList(Plan& plan, const Value& source)
{
    source.allowKeys({"file", "cells"});
    const Value::List& cells = source.required("cells").items();
    std::vector<PixelRect> sizes;
    for (const Value& cell : cells) {
        cell.allowKeys({"name", "size"});
        const engine::Vec2 size = pairOf(cell.required("size"));
        // Rounded up so that a picture is not cut: 10.2 takes 11 pixels.
        sizes.push_back({0, 0, int(std::ceil(size.x)), int(std::ceil(size.y))});
    }
    const Packing packing = pack(std::move(sizes));
    std::string text = "<cellMap>\n" + numberPair("pixelSize", packing.width, packing.height) + "\n<cells>\n";
    for (size_t index = 0; index < cells.size(); ++index) {
        // The places are read by the index of the cells, so the two lists must keep the same
        // order.
        const PixelRect& place = packing.places[index];
        text += "<cell><name>" + cells[index].required("name").text() + "</name>" +
                numberPair("pos", place.x, place.y) + numberPair("size", place.width, place.height) + "</cell>\n";
    }
    plan.addFile(source.where(), source.required("file").text(), text + "</cells>\n</cellMap>\n");
}

} // namespace

// Files and lists are planned one by one in the order of the document, and keys other than these
// two are refused.
void planMotions(Plan& plan)
{
    plan.forEachDocument("motions", [&](const Document& document) {
        document.root.allowKeys({"files", "cellLists"});
        for (const Value& file : document.root["files"].items())
            addMotionFile(plan, file);
        for (const Value& list : document.root["cellLists"].items())
            addCellList(plan, list);
    });
}

} // namespace content
