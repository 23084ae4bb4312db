/*
 * Plans the building of each creature's skeleton, atlas, page and portraits. Planning builds the
 * figure, its animations and one picture for each look, then hands the plan a function that does
 * the heavy work: `assemble` renders the pictures, cuts them out, packs them on one sheet and
 * hangs them on the bones as attachments. A region's name ties picture, cutting, atlas entry and
 * attachment together, and both parts of a pair share it. Drawings have Y pointing down and
 * skeletons up; `cutOut` and `attachmentOf` make the change between them.
 */
#include "tools/content/skeletons/Skeletons.h"

#include "tools/content/pictures/Picture.h"
#include "tools/content/skeletons/Figure.h"

#include <algorithm>

namespace content {
namespace {

using engine::Vec2;

/// Where shapes may lie, in the drawing's units with Y pointing down.
constexpr PixelRect Canvas{-340, -560, 680, 600};
// In pixels of a cutting. It is the upper bound for a mesh cell's sides and also the distance over
// which a joint's pull fades.
constexpr int MeshCell = 28;

/// One look of a part, cut out of the canvas.
struct Cutting {
    // Empty at first, so that a map can make a Cutting before it is filled.
    Bitmap bitmap{0, 0};
    Vec2 topLeft{0}; ///< In pixels from the drawing's origin, with Y pointing up.
};

PixelRect paintedArea(const Bitmap& bitmap)
{
    // The bounds start inside out. If nothing is painted they stay so, and the width comes out as
    // 3 less the bitmap's, which is below 0 on a canvas and tells `cutOut` that the part is empty.
    // Paint in columns 10 to 12 gives left 9 and width 5.
    int left = bitmap.width, top = bitmap.height, right = 0, bottom = 0;
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) {
            if (bitmap.at(x, y)[3] == 0)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = y;
        }
    }
    // A clear rim keeps the edge smooth when the part turns.
    return {left - 1, top - 1, right - left + 3, bottom - top + 3};
}

Cutting cutOut(const Picture& picture, float scale)
{
    const Bitmap canvas = picture.render();
    const PixelRect area = paintedArea(canvas);
    // The clear rim must fit as well, so paint on the canvas's outermost pixels is refused. The
    // copying below relies on this to stay within the canvas.
    if (area.width < 0 || std::min(area.x, area.y) < 0 || area.x + area.width > canvas.width ||
        area.y + area.height > canvas.height)
        throw ContentError(picture.where, "a part must show something, within x -340 to 340 and y -40 to 560");
    // At a scale of 0.5, an area at (100, 50) has its corner at -170 + 100 = -70 and 280 - 50 =
    // 230, which is above the origin.
    Cutting cutting{Bitmap(area.width, area.height), {Canvas.x * scale + area.x, -Canvas.y * scale - area.y}};
    for (int y = 0; y < area.height; ++y)
        std::copy_n(canvas.at(area.x, area.y + y), area.width * Bitmap::Channels, cutting.bitmap.at(0, y));
    return cutting;
}

/// A joint pulls at what lies round the stretch from it to the next.
std::vector<skeletal::BoneWeight> weightsAt(Vec2 point, const FigurePart& part, const Figure& figure)
{
    std::vector<skeletal::BoneWeight> weights;
    float sum = 0;
    for (size_t joint = 0; joint < part.bones.size(); ++joint) {
        // The last joint has no next one and stands in for it, so its pull centres on its own
        // pivot.
        const Vec2 next = figure.pivots[part.bones[std::min(joint + 1, part.bones.size() - 1)]];
        const float distance = glm::distance(point, (figure.pivots[part.bones[joint]] + next) / 2.f);
        // The pull is 1 at no distance and 1/32 at 28. It never reaches 0, so each joint has a
        // share in every vertex and the sum can be divided by.
        weights.push_back({part.bones[joint], std::pow(MeshCell / (distance + MeshCell), 5.f)});
        sum += weights.back().weight;
    }
    for (skeletal::BoneWeight& weight : weights)
        weight.weight /= sum;
    return weights;
}

skeletal::AttachmentData attachmentOf(const Cutting& cutting, const FigurePart& part, const Figure& figure)
{
    const Vec2 size(cutting.bitmap.width, cutting.bitmap.height);
    const Vec2 flip(part.isMirrored ? -1 : 1, 1);
    // From a place in the bitmap, 0 to 1 from its top left, to the skeleton's space. The flip
    // comes before the offset, so a part is mirrored about the drawing's own x = 0: a centre at x
    // 20 goes to -20, then moves with the offset.
    const auto placeOf = [&](Vec2 uv) { return (cutting.topLeft + uv * size * Vec2(1, -1)) * flip + figure.offset; };
    skeletal::AttachmentData attachment{.slot = part.slot};
    if (part.bones.size() == 1) {
        // A part on one bone is a plain picture, placed from that bone's pivot. The flip serves as
        // its scale, so the shared bitmap shows mirrored; a mesh needs none, since its vertices
        // are already mirrored.
        attachment.placement = {placeOf(Vec2(0.5f)) - figure.pivots[part.bones[0]], 0, flip};
        attachment.size = {size.x, size.y};
        return attachment;
    }

    attachment.type = skeletal::AttachmentType::SkinnedMesh;
    // 100 pixels give 4 columns of 25. The added one also keeps a bitmap narrower than a cell from
    // having no column.
    const int columns = cutting.bitmap.width / MeshCell + 1, rows = cutting.bitmap.height / MeshCell + 1;
    for (int row = 0; row <= rows; ++row) {
        for (int column = 0; column <= columns; ++column) {
            const Vec2 uv = Vec2(column, row) / Vec2(columns, rows);
            // Vertices go row by row with columns + 1 in each, so the one below is that many
            // further on. Those in the last row and column close cells but start none.
            const int corner = int(attachment.vertices.size()), below = corner + columns + 1;
            attachment.vertices.push_back({placeOf(uv), uv, weightsAt(placeOf(uv), part, figure)});
            if (row == rows || column == columns)
                continue;
            // Two triangles fill a cell. Indices must fit in 16 bits: at a scale of 1 the full
            // canvas makes 26 by 23 vertices, 598 in all.
            for (const int index : {corner, below, corner + 1, corner + 1, below, below + 1})
                attachment.triangles.push_back(uint16_t(index));
        }
    }
    return attachment;
}

std::string regionOf(const FigurePart& part, const std::string& look)
{
    return part.baseName + "/" + look;
}

/// The skeleton, the atlas and its page.
std::vector<std::string> assemble(const Figure& figure, const std::map<std::string, Picture>& pictures,
                                  const std::string& page)
{
    // Sorted by region as `pictures` is, so the sizes, the packed places and the regions below all
    // run in the same order.
    std::map<std::string, Cutting> cuttings;
    std::vector<PixelRect> sizes;
    for (const auto& [region, picture] : pictures) {
        const Bitmap& bitmap = (cuttings[region] = cutOut(picture, figure.scale)).bitmap;
        sizes.push_back({0, 0, bitmap.width, bitmap.height});
    }
    const Packing packing = pack(std::move(sizes));
    Bitmap sheet(packing.width, packing.height);
    skeletal::AtlasFile atlas{{page}};
    for (const auto& [region, cutting] : cuttings) {
        // The number of regions written so far is the index of this cutting, so the place must be
        // read before the region is added.
        const PixelRect place = packing.places[atlas.regions.size()];
        sheet.paste(cutting.bitmap, place.x, place.y);
        atlas.regions.push_back({region, 0, engine::Rect(place.x, place.y, place.width, place.height)});
    }

    skeletal::SkeletonFile skeleton = figure.skeleton;
    skeletal::SkinData& skin = skeleton.skins.emplace_back(skeletal::SkinData{"default"});
    for (const FigurePart& part : figure.parts) {
        for (const auto& [look, markup] : part.looks) {
            skin.attachments.push_back(attachmentOf(cuttings.at(regionOf(part, look)), part, figure));
            skin.attachments.back().name = look;
            skin.attachments.back().region = regionOf(part, look);
        }
    }
    // Decoding the bytes at once makes a skeleton that cannot be read back fail the build.
    const std::string bytes = skeleton.encode();
    if (std::string error; !skeletal::SkeletonFile::decode(bytes, error))
        throw std::runtime_error(error);
    // In the order of the outputs that `planSkeleton` names: .json, .atlas, .png.
    return {bytes, atlas.encode(), sheet.png()};
}

// The resting figure goes in front of the portrait's own markup as a definition with the id
// "figure", which that markup can place as it likes.
void planPortrait(Plan& plan, const Value& portrait, const Figure& figure, const Scope& scope)
{
    portrait.allowKeys({"file", "size", "view", "look", "svg"});
    const std::string drawing =
        "<defs><g id=\"figure\">" + figure.markup(portrait["look"].text(PlainLook)) + "</g></defs>";
    const Value svg(drawing + markupOf(portrait.required("svg")), portrait.where());
    addPicture(plan, portrait.required("file").text(),
               Picture::from(portrait.overriddenBy(Value(Value::Map{{"svg", svg}}, portrait.where())), scope));
}

void planSkeleton(Plan& plan, const Value& description, const Scope& scope)
{
    description.allowKeys({"file", "scale", "offset", "colors", "parts", "poses", "animations", "portraits"});
    Figure figure(description, scope);
    // Must come before the recipe, which encodes the skeleton with its animations.
    figure.skeleton.animations = animationsOf(description, figure, scope);

    // The offset is spelled out because the skeleton has no attachments yet; `assemble` works it
    // into them later.
    std::string recipe = figure.skeleton.encode() + spell(figure.offset.x) + " " + spell(figure.offset.y);
    std::map<std::string, Picture> pictures;
    const std::string placement = "<g transform=\"scale(" + spell(figure.scale) + ") translate(" + spell(-Canvas.x) +
                                  " " + spell(-Canvas.y) + ")\">";
    for (const FigurePart& part : figure.parts) {
        for (const auto& [look, markup] : part.looks) {
            const Picture picture = Picture::fromMarkup(placement + markup + "</g>", int(Canvas.width * figure.scale),
                                                        int(Canvas.height * figure.scale), scope, part.source.where());
            recipe += look + picture.svg;
            // The second of a pair finds its region already there, and the first one's picture
            // stays.
            pictures.insert({regionOf(part, look), picture});
        }
    }
    const std::string stem = description.required("file").text();
    const std::string page = std::filesystem::path(stem).filename().string() + ".png";
    // The function holds copies, so it does not depend on these locals still being there when it
    // runs.
    plan.add({description.where(), {stem + ".json", stem + ".atlas", stem + ".png"}, recipe, [figure, pictures, page] {
                  return assemble(figure, pictures, page);
              }});
    for (const Value& portrait : description["portraits"].items())
        planPortrait(plan, portrait, figure, scope);
}

} // namespace

void planSkeletons(Plan& plan)
{
    plan.forEachDocument("creatures", [&](const Document& document) {
        const Value& root = document.root;
        // A document either lists its skeletons or is itself the description of one.
        for (const Value& description : root.has("skeletons") ? root["skeletons"].items() : Value::List{root})
            planSkeleton(plan, description, *document.scope);
    });
}

} // namespace content
