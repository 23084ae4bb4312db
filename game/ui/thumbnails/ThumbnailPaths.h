// The files that thumbnails are put together from.
#pragma once

#include "game/records/masters/ElementType.h"

#include <optional>
#include <string>

namespace QVN::Model::ResourceConstants {

/// What a grade's pictures are named after: "13" for rarity 3, "13_2" with a rarity type.
inline std::string getRarityRank(unsigned rarity, std::optional<unsigned> sub = {})
{
    return std::to_string(rarity + 10) + (sub ? "_" + std::to_string(*sub) : "");
}

} // namespace QVN::Model::ResourceConstants

namespace QVN::View::ThumbnailPaths {

inline constexpr const char* Undefined = "thumbnails/common/thumb/t_undefined.png";
inline constexpr const char* AddMark = "thumbnails/common/thumb/t_plus.png";
inline constexpr const char* TakeOff = "thumbnails/common/thumb/t_takeoff.png";
inline constexpr const char* Lock = "thumbnails/common/thumb/t_lock.png";
inline constexpr const char* Blank = "thumbnails/common/thumb/t_none.png";
/// The sheet whose frames are the grades' backgrounds, frames and rarity marks, the elements and `CardNewTag`, named
/// as their paths.
inline constexpr const char* GradeSheet = "thumbnails/common/grades.plist";
/// What marks a new piece on the draw's grid.
inline constexpr const char* CardNewTag = "thumbnails/common/tag/card_new.png";

std::string background(unsigned rarity, std::optional<unsigned> sub = {});
std::string frame(unsigned rarity, std::optional<unsigned> sub = {});
std::string rarityIcon(unsigned rarity, std::optional<unsigned> sub = {});
std::string element(Model::Dto::ElementType::ElementType type);
std::string limitBreakCount(unsigned count);

/// `basePath` is what `ResourceConstants::getEquipBasePath` gives.
std::string equip(const std::string& basePath);
std::string material(unsigned id);
std::string item(unsigned id);
std::string monster(unsigned id);
std::string crystal(unsigned id);
/// The large picture of a detail screen.
std::string materialPicture(unsigned id);

} // namespace QVN::View::ThumbnailPaths
