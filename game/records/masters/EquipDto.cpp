/*
 * Gives indexed access to the eight separately named element columns of an equipment row. Each
 * accessor lists its columns in element order, and pick chooses one or falls back to 0.
 */
#include "game/records/masters/EquipDto.h"

#include <array>

namespace QVN::Model::Dto {

namespace {

uint32_t pick(const std::array<uint32_t, 8>& values, int index)
{
    // std::ssize is signed, so a negative index is compared as it is: -1 fails the first test and
    // 8 the second.
    return index >= 0 && index < std::ssize(values) ? values[index] : 0;
}

} // namespace

uint32_t EquipDto::atk_element(int index) const
{
    // The order of this list is the mapping: index 2 gives atk_element_3.
    return pick({atk_element_1, atk_element_2, atk_element_3, atk_element_4, atk_element_5, atk_element_6,
                 atk_element_7, atk_element_8},
                index);
}

uint32_t EquipDto::max_atk_element(int index) const
{
    return pick({max_atk_element_1, max_atk_element_2, max_atk_element_3, max_atk_element_4, max_atk_element_5,
                 max_atk_element_6, max_atk_element_7, max_atk_element_8},
                index);
}

uint32_t EquipDto::def_element(int index) const
{
    return pick({def_element_1, def_element_2, def_element_3, def_element_4, def_element_5, def_element_6,
                 def_element_7, def_element_8},
                index);
}

uint32_t EquipDto::max_def_element(int index) const
{
    return pick({max_def_element_1, max_def_element_2, max_def_element_3, max_def_element_4, max_def_element_5,
                 max_def_element_6, max_def_element_7, max_def_element_8},
                index);
}

} // namespace QVN::Model::Dto
