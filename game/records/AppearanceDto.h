#pragma once

#include <cstdint>

namespace QVN::Model {

/// Any is what master rows say when they suit both.
enum class AvatarGender : uint8_t { Any = 0, Male = 1, Female = 2 };

} // namespace QVN::Model

namespace QVN::Model::Dto {

struct AppearancePartDto {
    uint16_t color = 0;
    uint16_t shape = 0;

    bool operator==(const AppearancePartDto&) const = default;

    void fields(auto& field)
    {
        field.cut("color", color);
        field.cut("shape", shape);
    }
};

struct AppearanceDto {
    AppearancePartDto body; ///< Its colour is the skin's.
    AppearancePartDto face; ///< Its colour is the eyes'.
    AppearancePartDto hair;
    uint32_t voice = 0; ///< Row of "voices".

    bool operator==(const AppearanceDto&) const = default;

    void fields(auto& field)
    {
        field("101", body);
        field("102", face);
        field("103", hair);
        field("104", voice);
    }
};

} // namespace QVN::Model::Dto
