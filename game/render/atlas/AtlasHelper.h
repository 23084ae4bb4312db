// Builds whole avatar atlases from a cell map and one picture for each cell. The screens do not use it: they swap the
// textures of cell maps instead.
//
// A cell map is XML: a top-level element with <pixelSize>w h</pixelSize> and <cells>, whose <cell> elements have
// <name>, <pos>x y</pos> and <size>w h</size>.
#pragma once

#include "game/records/AppearanceDto.h"
#include "game/render/atlas/TextureAtlasGenerator.h"

#include <map>

namespace QVN {
class EdgeTexture;
}

namespace QVN::Model::Dto {
struct EquipsListDto;
}

namespace QVN::Helper {

class SsPlayerAtlasHelper {
public:
    // Nested, so that inside QVN::Helper the first does not hide the avatar view's record of the same name.
    struct AvatarTextureParam {
        uint32_t gender = 0;
        Model::Dto::AppearanceDto appearance;
    };
    struct ProtectorTextureParam {
        uint32_t gender = 0;
        uint32_t accessory = 0; ///< Not drawn.
        uint32_t head = 0, body = 0, back = 0, foot = 0;
    };
    struct WeaponTextureParam {
        uint32_t gender = 0;
        uint32_t weapon = 0;
    };

    /// Picture paths by cell name.
    using CellImages = std::map<std::string, std::string>;
    using Cells = TextureAtlasGenerator::Cells;
    /// Both hear null on failure.
    using Callback = TextureAtlasGenerator::Callback;
    using EdgeCallback = std::function<void(EdgeTexture*)>;

    static CellImages getPartsCellMapData(const AvatarTextureParam& param);
    static CellImages getEquipProtectorCellMapData(const ProtectorTextureParam& param);
    static CellImages getEquipWeaponCellMapData(const WeaponTextureParam& param);
    static std::string replaceEquipProtectorImageName(int avatarGender, int equipId, const std::string& pattern);

    /// A cell map that cannot be parsed changes nothing. A cell without a picture's name is logged and left out.
    static void getAvatarPrimefieldDatas(const std::string& cellMapPath, const CellImages& images, Cells& cells,
                                         engine::Size& atlasSize);
    static void getAvatarPrimefieldDatas(const std::string& cellMapPath, const CellImages& images, Cells& cells,
                                         Cells& edgeCells, engine::Size& atlasSize);

    // In the background, leaving out the pictures that are missing. The last argument is not read.
    static void createTexture(const CellImages& images, const std::string& cellMapPath, const Callback& callback,
                              float = 0);
    static void createAvatarTexture(const AvatarTextureParam& param, const Callback& callback, float = 0);
    static void createProtectorTexture(const ProtectorTextureParam& param, const Callback& callback, float = 0);
    static void createWeaponTexture(const WeaponTextureParam& param, const Callback& callback, float = 0);
    static void createEdgeTexture(const CellImages& images, const std::string& cellMapPath,
                                  const EdgeCallback& callback, float = 0);
    static void createAvatarEdgeTexture(const AvatarTextureParam& param, const EdgeCallback& callback, float = 0);
    static void createProtectorEdgeTexture(const ProtectorTextureParam& param, const EdgeCallback& callback, float = 0);
    static void createWeaponEdgeTexture(const WeaponTextureParam& param, const EdgeCallback& callback, float = 0);

    // As PNG files beside the cell maps. An atlas that lacks a picture is not written.
    static void genarateAtlasPng(const std::string& cellMapPath, uint32_t gender,
                                 const Model::Dto::AppearanceDto& appearance);
    static void genarateAtlasPngPlusEdge(const std::string& cellMapPath, uint32_t gender,
                                         const Model::Dto::AppearanceDto& appearance);
    static void genarateEquipsAtlasPngPlusEdge(const std::string& protectorCellMapPath,
                                               const std::string& weaponCellMapPath, uint32_t gender,
                                               const Model::Dto::EquipsListDto& equips);
    static void genarateAllAtlasPngPlusEdge(const std::string& bodyCellMapPath, const std::string& protectorCellMapPath,
                                            const std::string& weaponCellMapPath, uint32_t gender,
                                            const Model::Dto::AppearanceDto& appearance,
                                            const Model::Dto::EquipsListDto& equips);
};

} // namespace QVN::Helper
