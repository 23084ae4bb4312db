// Master rows number the elements from 1; the screens count them from 0.
#pragma once

#include <cstdint>

namespace QVN::Model::Dto {

namespace ElementType {
enum ElementType : uint16_t { Fire, Wind, Earth, Water, Light, Dark, Steel, Dragon };
}

inline constexpr int ElementCount = 8;

/// An `element_id` that names no element counts as fire.
constexpr ElementType::ElementType toElementType(uint32_t elementId)
{
    return static_cast<ElementType::ElementType>(elementId >= 1 && elementId <= ElementCount ? elementId - 1 : 0);
}

/// The element's word in file names; empty for any other value.
constexpr const char* getElementNameByType(ElementType::ElementType type)
{
    constexpr const char* Names[ElementCount] = {"fire", "wind", "earth", "water", "light", "dark", "steel", "dragon"};
    return type < ElementCount ? Names[type] : "";
}

} // namespace QVN::Model::Dto
