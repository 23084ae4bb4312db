/*
 * Joins a table of picture paths with an XML cell map to make avatar atlases, either as textures
 * handed to a callback or as PNG files beside the cell map. The pictures are first chosen by cell
 * name, layoutOf then adds the positions, and TextureAtlasGenerator does the pasting. An edge
 * atlas reuses the layout of its picture atlas with other file names and another background, so
 * the cells of both lie at the same places. Textures are made without the pictures that do not
 * exist, whereas the file writers keep those cells and fail on them. Nothing is stored here
 * between calls.
 */
#include "game/render/atlas/AtlasHelper.h"

#include "game/base/StringHelper.h"
#include "game/records/HunterEquipDto.h"
#include "game/render/outline/EdgeTexture.h"
#include "platform/engine/io/LoadFile.h"
#include "platform/engine/render/TextureCache.h"

#include <tinyxml2.h>

#include <sstream>

namespace QVN::Helper {
namespace {

using Atlases = SsPlayerAtlasHelper;
using StringHelper::ReplaceString;
using tinyxml2::XMLElement;

constexpr const char* BodyCellMap = "spritestudio/avatar/avater_primefield.ssce";
constexpr const char* ProtectorCellMap = "spritestudio/avatar/avater_protective.ssce";
constexpr const char* WeaponCellMap = "spritestudio/avatar/weapon.ssce";

/// The two kinds of atlas. White is "far from the shape" in an edge picture.
struct Kind {
    // Stands in for ".png" in a picture's path and for ".ssce" in the cell map's, so one value
    // names both the sources and the result.
    const char* ending;
    engine::Rgba background;
    // Read for textures alone; writeFiles passes no such flag, so the files keep their colours
    // unmultiplied.
    bool premultiply;
};
constexpr Kind Picture{".png", {0, 0, 0, 0}, true};
constexpr Kind Edge{".png.edge.png", {255, 255, 255, 255}, false};

struct Layout {
    Atlases::Cells cells;
    engine::Size size;
};

// A missing element and an empty one both give an empty string, which pairOf turns into 0, 0.
std::string textOf(const XMLElement& parent, const char* name)
{
    const XMLElement* child = parent.FirstChildElement(name);
    return child && child->GetText() ? child->GetText() : "";
}

engine::Vec2 pairOf(const XMLElement& parent, const char* name)
{
    // Whatever cannot be read stays 0: "128" gives 128, 0. A number beyond 16 bits becomes the
    // nearest limit and stops the reading, so "40000 5" gives 32767, 0.
    int16_t first = 0, second = 0;
    std::istringstream(textOf(parent, name)) >> first >> second;
    return {first, second};
}

// Works on its own copy, so one layout can serve both kinds. The paths must still be picture
// paths: "a.png" becomes "a.png.edge.png", and a second pass with Edge would change it again.
Atlases::Cells cellsOfKind(Atlases::Cells cells, const Kind& kind)
{
    for (auto& cell : cells)
        cell.imagePath = ReplaceString(cell.imagePath, Picture.ending, kind.ending);
    return cells;
}

Layout layoutOf(const Atlases::CellImages& images, const std::string& cellMapPath)
{
    Layout layout;
    Atlases::getAvatarPrimefieldDatas(cellMapPath, images, layout.cells, layout.size);
    return layout;
}

void generateTexture(const Layout& layout, const Kind& kind, const Atlases::Callback& callback)
{
    Atlases::Cells cells = cellsOfKind(layout.cells, kind);
    // The generator gives up the whole atlas on a picture it cannot load, so missing ones are
    // taken out first and their places show the background. A file that exists but cannot be
    // decoded still fails the atlas.
    std::erase_if(cells, [](const auto& cell) { return !engine::files().exists(cell.imagePath); });
    TextureAtlasGenerator().generate(cells, int(layout.size.width), int(layout.size.height), callback, kind.background,
                                     kind.premultiply);
}

void writeFiles(const Atlases::CellImages& images, const std::string& cellMapPath, std::initializer_list<Kind> kinds)
{
    const std::string cellMap = engine::files().resolve(cellMapPath);
    const Layout layout = layoutOf(images, cellMapPath);
    for (const Kind& kind : kinds) {
        // "weapon.ssce" leads to "weapon.png" and "weapon.png.edge.png" in the same folder.
        const std::string path = ReplaceString(cellMap, ".ssce", kind.ending);
        // Under any other name the atlas would replace its cell map.
        if (path == cellMap)
            return engine::logError(cellMapPath + ": not a cell map");
        // A new generator for each kind, because its error flag is never reset: a failed picture
        // atlas would otherwise keep a good edge atlas from being reloaded.
        TextureAtlasGenerator generator;
        generator.generate(cellsOfKind(layout.cells, kind), path, int(layout.size.width), int(layout.size.height),
                           kind.background);
        if (!generator.hasError())
            engine::textures().reload(path);
    }
}

} // namespace

void Atlases::getAvatarPrimefieldDatas(const std::string& cellMapPath, const CellImages& images, Cells& cells,
                                       engine::Size& atlasSize)
{
    tinyxml2::XMLDocument document;
    // A file that cannot be read counts as empty text, which does not parse either, so both cases
    // leave the caller's cells and size as they were.
    if (document.Parse(engine::readExpected(cellMapPath).value_or("").c_str()) != tinyxml2::XML_SUCCESS)
        return;
    // Cells are appended in document order, which is also the order of pasting. With several
    // top-level elements the cells add up, but the size is that of the last one. A missing
    // pixelSize gives 0 x 0, which the generator refuses.
    for (const XMLElement* map = document.FirstChildElement(); map; map = map->NextSiblingElement()) {
        atlasSize = engine::Size(pairOf(*map, "pixelSize"));
        const XMLElement* list = map->FirstChildElement("cells");
        for (auto* cell = list ? list->FirstChildElement("cell") : nullptr; cell;
             cell = cell->NextSiblingElement("cell")) {
            const std::string name = textOf(*cell, "name");
            if (images.contains(name))
                cells.push_back({name, images.at(name), pairOf(*cell, "pos"), engine::Size(pairOf(*cell, "size"))});
            else
                engine::logError("getAvatarPrimefieldDatas: no picture is known for the cell \"" + name + '"');
        }
    }
}

void Atlases::getAvatarPrimefieldDatas(const std::string& cellMapPath, const CellImages& images, Cells& cells,
                                       Cells& edgeCells, engine::Size& atlasSize)
{
    getAvatarPrimefieldDatas(cellMapPath, images, cells, atlasSize);
    // Replaces what edgeCells held, whereas cells is added to. Both lists then run in parallel,
    // with the same names and positions.
    edgeCells = cellsOfKind(cells, Edge);
}

void Atlases::createTexture(const CellImages& images, const std::string& cellMapPath, const Callback& callback, float)
{
    generateTexture(layoutOf(images, cellMapPath), Picture, callback);
}

void Atlases::createAvatarTexture(const AvatarTextureParam& param, const Callback& callback, float)
{
    createTexture(getPartsCellMapData(param), BodyCellMap, callback);
}

void Atlases::createProtectorTexture(const ProtectorTextureParam& param, const Callback& callback, float)
{
    createTexture(getEquipProtectorCellMapData(param), ProtectorCellMap, callback);
}

void Atlases::createWeaponTexture(const WeaponTextureParam& param, const Callback& callback, float)
{
    createTexture(getEquipWeaponCellMapData(param), WeaponCellMap, callback);
}

void Atlases::createEdgeTexture(const CellImages& images, const std::string& cellMapPath, const EdgeCallback& callback,
                                float)
{
    // Made before either atlas is started, so that both callbacks have a place to store their
    // half.
    const ScopedRef<EdgeTexture> pair = EdgeTexture::create(nullptr, nullptr);
    // Shared by both callbacks: the first answer brings it to 1 and returns, the second brings it
    // to 0 and reports. It is a plain int, so the two must not run at the same time on different
    // threads.
    const auto outstanding = std::make_shared<int>(2);
    const auto storingIn = [&](ScopedRef<engine::Texture>& half) {
        // The half is captured by reference, which holds because the copied pair keeps the object
        // around it alive. The callback is copied too, as createEdgeTexture has returned by the
        // time a background task ends.
        return [=, &half](engine::Texture* texture) {
            half = texture;
            if (--*outstanding > 0)
                return;
            // The callback gets a plain pointer, and the references held here go away with the two
            // functions. The extra retain, given back by the autorelease pool, keeps the pair
            // alive a little longer; a receiver that wants to keep it must retain it.
            pair->retain();
            pair->autorelease();
            // One failed half fails the pair. Missing edge pictures do not count as failure, as
            // they merely leave white places.
            callback(pair->_texture && pair->_edgeTexture ? pair.get() : nullptr);
        };
    };
    const Layout layout = layoutOf(images, cellMapPath);
    generateTexture(layout, Picture, storingIn(pair->_texture));
    generateTexture(layout, Edge, storingIn(pair->_edgeTexture));
}

void Atlases::createAvatarEdgeTexture(const AvatarTextureParam& param, const EdgeCallback& callback, float)
{
    createEdgeTexture(getPartsCellMapData(param), BodyCellMap, callback);
}

void Atlases::createProtectorEdgeTexture(const ProtectorTextureParam& param, const EdgeCallback& callback, float)
{
    createEdgeTexture(getEquipProtectorCellMapData(param), ProtectorCellMap, callback);
}

void Atlases::createWeaponEdgeTexture(const WeaponTextureParam& param, const EdgeCallback& callback, float)
{
    createEdgeTexture(getEquipWeaponCellMapData(param), WeaponCellMap, callback);
}

void Atlases::genarateAtlasPng(const std::string& cellMapPath, uint32_t gender,
                               const Model::Dto::AppearanceDto& appearance)
{
    writeFiles(getPartsCellMapData({gender, appearance}), cellMapPath, {Picture});
}

void Atlases::genarateAtlasPngPlusEdge(const std::string& cellMapPath, uint32_t gender,
                                       const Model::Dto::AppearanceDto& appearance)
{
    writeFiles(getPartsCellMapData({gender, appearance}), cellMapPath, {Picture, Edge});
}

void Atlases::genarateEquipsAtlasPngPlusEdge(const std::string& protectorCellMapPath,
                                             const std::string& weaponCellMapPath, uint32_t gender,
                                             const Model::Dto::EquipsListDto& equips)
{
    // Filled by position, and the fields share one type, so a change of order in
    // ProtectorTextureParam would compile and mix up the pictures.
    const ProtectorTextureParam protectors{gender,
                                           equips.accessory.equip_id,
                                           equips.head.equip_id,
                                           equips.body.equip_id,
                                           equips.back.equip_id,
                                           equips.feet.equip_id};
    writeFiles(getEquipProtectorCellMapData(protectors), protectorCellMapPath, {Picture, Edge});
    writeFiles(getEquipWeaponCellMapData({gender, equips.weapon.equip_id}), weaponCellMapPath, {Picture, Edge});
}

void Atlases::genarateAllAtlasPngPlusEdge(const std::string& bodyCellMapPath, const std::string& protectorCellMapPath,
                                          const std::string& weaponCellMapPath, uint32_t gender,
                                          const Model::Dto::AppearanceDto& appearance,
                                          const Model::Dto::EquipsListDto& equips)
{
    // The steps are independent: an atlas that fails does not stop the following ones, and no
    // result is returned.
    genarateAtlasPngPlusEdge(bodyCellMapPath, gender, appearance);
    genarateEquipsAtlasPngPlusEdge(protectorCellMapPath, weaponCellMapPath, gender, equips);
}

} // namespace QVN::Helper
