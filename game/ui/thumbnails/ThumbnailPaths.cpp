/*
 * Builds the relative paths of thumbnail pictures from a folder, a prefix and a key, without
 * checking that a file exists. The grade pictures all take their key from getRarityRank, so the
 * background, frame and rarity mark of one grade end alike, while the others use an id, a count or
 * a name.
 */
#include "game/ui/thumbnails/ThumbnailPaths.h"

namespace QVN::View::ThumbnailPaths {

using Model::ResourceConstants::getRarityRank;

std::string background(unsigned rarity, std::optional<unsigned> sub)
{
    // Rarity 5 with sub 1 gives "thumbnails/common/bg/b_15_1.png", and without sub
    // "thumbnails/common/bg/b_15.png".
    return "thumbnails/common/bg/b_" + getRarityRank(rarity, sub) + ".png";
}

std::string frame(unsigned rarity, std::optional<unsigned> sub)
{
    return "thumbnails/common/frame/f_" + getRarityRank(rarity, sub) + ".png";
}

std::string rarityIcon(unsigned rarity, std::optional<unsigned> sub)
{
    return "thumbnails/common/rarity/r_" + getRarityRank(rarity, sub) + ".png";
}

std::string element(Model::Dto::ElementType::ElementType type)
{
    // Starting from a std::string makes + join text even if the name is a plain character pointer.
    return std::string("thumbnails/common/elem/e_") + Model::Dto::getElementNameByType(type) + ".png";
}

std::string limitBreakCount(unsigned count)
{
    return "thumbnails/common/tag/limbrk_" + std::to_string(count) + ".png";
}

std::string equip(const std::string& basePath)
{
    return "thumbnails/equips/t_" + basePath + ".png";
}

std::string material(unsigned id)
{
    return "thumbnails/materials/t_" + std::to_string(id) + ".png";
}

std::string item(unsigned id)
{
    return "thumbnails/items/t_" + std::to_string(id) + ".png";
}

std::string monster(unsigned id)
{
    return "thumbnails/monsters/t_" + std::to_string(id) + ".png";
}

std::string crystal(unsigned id)
{
    return "thumbnails/crystals/t_" + std::to_string(id) + ".png";
}

std::string materialPicture(unsigned id)
{
    return "materials/m_" + std::to_string(id) + ".png";
}

} // namespace QVN::View::ThumbnailPaths
