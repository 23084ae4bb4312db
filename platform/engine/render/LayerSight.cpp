// What the renderer makes of one layer given together with others: where the window shows it, and, where a summed
// pass can take it, what the pass samples and how it blends (`Sight`, which the plan reads).
#include "platform/engine/render/LayerPlan.h"
#include "platform/engine/render/Program.h"

#include <algorithm>
#include <array>

namespace engine {

using layers::Part;
using layers::Sight;

Sight Renderer::sightOf(const Layer& layer)
{
    // A flat colour over an affine picture of the standard program, which keeps all, none or a fixed share of what is
    // under it, can be summed.
    const Material& given = layer.material;
    const bool trims = given.texture && (!given.program || given.program == Program::standard()) &&
                       (given.blend == BlendFunc::Additive || given.blend == BlendFunc::Premultiplied);
    const Quad quad = trims ? layer.quad.trimmedTo(*given.texture) : layer.quad;
    if (quad.topLeft.position == quad.bottomRight.position)
        return Sight{.empty = true};
    static constexpr std::array<uint16_t, 6> indices{0, 1, 2, 2, 1, 3};
    const std::array vertices{quad.topLeft, quad.bottomLeft, quad.topRight, quad.bottomRight};
    Sight seen;
    seen.bounds = keepVisible(vertices, indices, _pass.viewProjection * layer.transform);
    if (_visible.empty())
        return Sight{.empty = true};
    const Vec2 low = glm::max(seen.bounds.min, Vec2(-1)), high = glm::min(seen.bounds.max, Vec2(1));
    seen.area = glm::max(high - low, Vec2(0)).x * glm::max(high - low, Vec2(0)).y;

    Material material = given;
    if (!material.texture)
        material.texture = Texture::white();
    if (!material.program)
        material.program = Program::standard();
    if (material.program == Program::standard() && material.texture->isPlainWhite())
        material.program = Program::colour();
    if (material.program != Program::standard() && material.program != Program::colour())
        return seen;
    const Rgba colour = quad.topLeft.color;
    if (quad.bottomLeft.color != colour || quad.topRight.color != colour || quad.bottomRight.color != colour)
        return seen;
    if (material.texture->isOpaque() && colour.a == 255 &&
        (material.blend == BlendFunc::Premultiplied || material.blend == BlendFunc::Straight))
        material.blend = BlendFunc::Opaque;
    Part& part = seen.part;
    if (material.blend == BlendFunc::Opaque)
        part.keep = 0;
    else if (material.blend == BlendFunc::Additive)
        part.keep = 1;
    else if (material.blend == BlendFunc::Premultiplied && material.program == Program::colour())
        part.keep = 1 - float(colour.a) / 255;
    else if (material.blend == BlendFunc::Premultiplied)
        part.over = true;
    else
        return seen;

    // The same depth at every corner: the window's coordinates are then affine in the picture's.
    std::array<Vec2, 4> place;
    for (size_t corner = 0; corner < 4; ++corner) {
        const Vec4& clip = _clip[corner];
        if (clip.w <= 0 || std::abs(clip.w - _clip[0].w) > 1e-6f * _clip[0].w)
            return seen;
        place[corner] = Vec2(clip) / clip.w;
    }
    const glm::mat2 across(place[2] - place[0], place[1] - place[0]);
    const glm::mat2 texels(vertices[2].uv - vertices[0].uv, vertices[1].uv - vertices[0].uv);
    const auto near = [](Vec2 one, Vec2 other, float slack) {
        return glm::all(glm::lessThanEqual(glm::abs(one - other), Vec2(slack)));
    };
    if (glm::determinant(across) == 0 || !near(place[3], place[2] + place[1] - place[0], 1e-4f) ||
        !near(vertices[3].uv, vertices[2].uv + vertices[1].uv - vertices[0].uv, 1e-5f))
        return seen;
    const glm::mat2 map = texels * glm::inverse(across);
    const Vec2 origin = vertices[0].uv - map * place[0];
    part.u = Vec3(map[0][0], map[1][0], origin.x);
    part.v = Vec3(map[0][1], map[1][1], origin.y);
    part.colour = Vec4(colour.r, colour.g, colour.b, colour.a) / 255.f;
    if (material.program == Program::standard()) {
        part.texture = material.texture;
        part.filter =
            material.texture->getFilter() == Texture::Filter::Linear && landsOnTexels(vertices, *material.texture)
                ? Texture::Filter::Nearest
                : material.texture->getFilter();
    }
    seen.within =
        std::max({colour.r, colour.g, colour.b}) <= colour.a && (!part.texture || part.texture->isWithinAlpha());
    // A mask to the texture's coordinates keeps a layer to its quad only where the quad shows all of the texture;
    // trimmed, it leaves out only texels that add nothing.
    const Quad& shown = layer.quad;
    const std::array corners{shown.topLeft.uv, shown.bottomLeft.uv, shown.topRight.uv, shown.bottomRight.uv};
    seen.whole =
        std::ranges::all_of(
            corners,
            [](Vec2 uv) { return glm::all(glm::lessThan(glm::min(glm::abs(uv), glm::abs(uv - 1.f)), Vec2(1e-6f))); }) &&
        glm::round(corners[0]) + glm::round(corners[3]) == Vec2(1) &&
        glm::round(corners[1]) + glm::round(corners[2]) == Vec2(1);
    seen.rectangle = _visible.size() == indices.size() ? uprightRectangle(indices) : std::nullopt;
    seen.area = std::min(std::abs(glm::determinant(across)), seen.area);
    seen.summable = true;
    return seen;
}

} // namespace engine
