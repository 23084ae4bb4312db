#pragma once

#include "platform/engine/render/Material.h"
#include "platform/engine/scene/Node.h"

namespace QVN::Helper {

/// A picture on a grid, so that it can lie on the ground of a 3D scene and still look flat from one camera.
class MeshSprite : public engine::Node {
public:
    /// Null when the picture cannot be loaded, or the grid is empty or has more points than a draw call can name.
    static MeshSprite* create(const std::string& imagePath, int columns, int rows);
    using Node::init;
    virtual bool init(const std::string& imagePath, int columns, int rows);

    bool initMesh(int columns, int rows);
    void setMeshByQuad(const engine::Quad& quad);
    /// Moves each grid point to where the camera's ray through it meets the plane y = 0. The corners are in pixels from
    /// the centre of the view; their z is not used. A ray that never comes down ends far away.
    void setPositionByScreenQuad(engine::Vec3 bottomLeft, engine::Vec3 bottomRight, engine::Vec3 topLeft,
                                 engine::Vec3 topRight, const engine::Mat4& cameraTransform);

    /// Row by row from the bottom left.
    const std::vector<engine::Vertex>& getVertices() const { return _meshVertices; }
    engine::Texture* getTexture() const;
    void draw(engine::Renderer& renderer, const engine::Mat4& transform) override;

private:
    /// Where grid point `index` lies between the corners, from 0 to 1 each way.
    engine::Vec2 shareOf(size_t index) const;

    int _columnCount = 0, _rowCount = 0;
    std::vector<engine::Vertex> _meshVertices;
    std::vector<uint16_t> _meshIndices;
    engine::Ref<engine::Texture> _texture;
};

} // namespace QVN::Helper
