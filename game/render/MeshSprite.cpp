/*
 * Builds a grid of vertices over a picture and draws it as indexed triangles. `initMesh` fixes the
 * grid's size and indices, and the two setters then work out each vertex by blending four corners
 * according to its place in the grid. `setMeshByQuad` writes whole vertices, while
 * `setPositionByScreenQuad` replaces positions only, so calling the former afterwards undoes the
 * projection.
 */
#include "game/render/MeshSprite.h"

#include "game/model/log/PersistLog.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/render/TextureCache.h"

namespace QVN::Helper {
namespace {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

/// In pixels, for a view 1136 high and 60 degrees.
constexpr float FocalLength = 983.8049f;
// Measured along the view axis rather than along the ray, since rays are built with a z of -1.
constexpr float FarthestDepth = 1e6f;
// Indices are 16 bits wide and reach 65535, which makes 65536 points.
constexpr long long MostPoints = 65536;

// Blends up the left and right edges by `share.y`, then across by `share.x`. With 0 on the left
// corners, 10 on the right and a share of (0.5, 0.5), the result is 5.
template <class T>
T between(T bottomLeft, T bottomRight, T topLeft, T topRight, Vec2 share)
{
    const T left = bottomLeft + (topLeft - bottomLeft) * share.y;
    const T right = bottomRight + (topRight - bottomRight) * share.y;
    return left + (right - left) * share.x;
}

Vec4 channelsOf(const engine::Vertex& vertex)
{
    return {vertex.color.r, vertex.color.g, vertex.color.b, vertex.color.a};
}

Vec3 onGround(Vec2 screen, const engine::Mat4& camera)
{
    const Vec3 eye(camera[3]);
    // The w of 0 keeps the camera's translation out of the direction.
    const Vec3 ray(camera * Vec4(screen / FocalLength, -1, 0));
    // The first test bounds the distance and rules out a level ray, so the division never meets a
    // zero; the second requires the ray to head towards the plane. An eye at height 10 with
    // `ray.y` -0.5 lands at 20.
    const bool meetsGround = std::abs(ray.y) * FarthestDepth > std::abs(eye.y) && eye.y * ray.y <= 0;
    const Vec3 point = eye + ray * (meetsGround ? -eye.y / ray.y : FarthestDepth);
    return {point.x, 0, point.z};
}

} // namespace

MeshSprite* MeshSprite::create(const std::string& imagePath, int columns, int rows)
{
    return engine::makeWithInit<MeshSprite>(imagePath, columns, rows);
}

bool MeshSprite::init(const std::string& imagePath, int columns, int rows)
{
    _texture = engine::textures().load(imagePath);
    if (!_texture) {
        Model::logFatal(LogTags::NotFoundResource, "<MeshSprite::init> : %s", imagePath.c_str());
        return false;
    }
    if (!initMesh(columns, rows))
        return false;
    const engine::Size size = _texture->getSize();
    setMeshByQuad(engine::Quad::of({-size.center(), size}, {0, 0, 1, 1}, {}));
    return true;
}

bool MeshSprite::initMesh(int columns, int rows)
{
    // The `1LL` widens the product before it can overflow an int. A grid of 255 by 255 just fits,
    // with 65536 points.
    if (columns < 1 || rows < 1 || (columns + 1LL) * (rows + 1LL) > MostPoints)
        return false;
    _columnCount = columns;
    _rowCount = rows;
    _meshVertices.resize((columns + 1) * (rows + 1));
    // Without this, a second call would append to the old grid's triangles.
    _meshIndices.clear();
    // Each cell gives two triangles. With 2 columns a row has 3 points, so the first cell uses 0,
    // 1, 3 and 3, 1, 4.
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            for (const int corner : {0, 1, columns + 1, columns + 1, 1, columns + 2})
                _meshIndices.push_back(uint16_t(row * (columns + 1) + column + corner));
    return true;
}

Vec2 MeshSprite::shareOf(size_t index) const
{
    // The integer remainder and quotient give column and row: in a 2 by 2 grid, index 4 is (1, 1)
    // and yields (0.5, 0.5).
    return Vec2(index % (_columnCount + 1), index / (_columnCount + 1)) / Vec2(_columnCount, _rowCount);
}

void MeshSprite::setMeshByQuad(const engine::Quad& quad)
{
    for (size_t index = 0; index < _meshVertices.size(); ++index) {
        const auto interpolate = [&](auto valueOf) {
            return between(std::invoke(valueOf, quad.bottomLeft), std::invoke(valueOf, quad.bottomRight),
                           std::invoke(valueOf, quad.topLeft), std::invoke(valueOf, quad.topRight), shareOf(index));
        };
        const Vec4 color = interpolate(channelsOf);
        _meshVertices[index] = {interpolate(&engine::Vertex::position),
                                engine::Rgba(color.r, color.g, color.b, color.a), interpolate(&engine::Vertex::uv)};
    }
}

void MeshSprite::setPositionByScreenQuad(Vec3 bottomLeft, Vec3 bottomRight, Vec3 topLeft, Vec3 topRight,
                                         const engine::Mat4& cameraTransform)
{
    for (size_t index = 0; index < _meshVertices.size(); ++index) {
        const Vec3 screen = between(bottomLeft, bottomRight, topLeft, topRight, shareOf(index));
        // Texture coordinates and colours stay as the last quad set them.
        _meshVertices[index].position = onGround(Vec2(screen), cameraTransform);
    }
}

engine::Texture* MeshSprite::getTexture() const
{
    return _texture;
}

void MeshSprite::draw(engine::Renderer& renderer, const engine::Mat4& transform)
{
    const auto blend = _texture->isPremultiplied() ? engine::BlendFunc::Premultiplied : engine::BlendFunc::Straight;
    renderer.drawTriangles({_texture, blend}, _meshVertices, _meshIndices, transform, getGlobalZOrder());
}

} // namespace QVN::Helper
