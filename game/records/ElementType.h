#pragma once

#include <cstdint>

namespace QVN::Model::Dto::ElementType {

/// Counted from 0, as icons and filters do. The "element_id" of a row counts from 1.
enum ElementType : uint16_t { Fire, Wind, Earth, Water, Light, Dark, Steel, Dragon };

} // namespace QVN::Model::Dto::ElementType
