#pragma once

#include "platform/engine/render/Renderer.h"
#include "platform/engine/scene/Node.h"

namespace engine {

struct SpriteFrame;

/// A rectangle of a texture, anchored at its centre and stretched over the content size. An empty sprite has the
/// shared white texture and no size; so has one whose picture is missing.
class Sprite : public Node {
public:
    static Sprite* create() { return make<Sprite>(); }
    static Sprite* create(const std::string& file);
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* createWithTexture(Texture* texture, const Rect& rect);
    static Sprite* createWithFrame(const std::string& frameName);
    Sprite();

    /// Shows a whole file or texture, or a frame, and takes its size. False, and empty, when it is missing.
    bool setImage(const std::string& file);
    void setImage(Texture* texture);
    bool setFrame(const std::string& frameName);
    void setFrame(const SpriteFrame& frame);

    /// Keeps the rectangle; null is the white texture. The blend function follows unless one was set.
    virtual void setTexture(Texture* texture);
    Texture* getTexture() const;
    /// In pixels from the texture's top left. Also sets the content size.
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return _rect; }

    void setFlippedX(bool flipped) { _flippedX = flipped; }
    void setFlippedY(bool flipped) { _flippedY = flipped; }
    bool isFlippedX() const { return _flippedX; }
    bool isFlippedY() const { return _flippedY; }

    /// Borders that keep their size when the content size differs from the rectangle's: a nine-slice picture.
    void setSliceInsets(const Insets& insets) { _insets = insets; }
    const Insets& getSliceInsets() const { return _insets; }

    void setBlendFunc(BlendFunc blend) { _blend = blend; }
    BlendFunc getBlendFunc() const;
    /// Null is the standard program.
    void setProgram(Program* program);
    Program* getProgram() const;
    Material getMaterial() const;

    /// In the sprite's own space, with the displayed colour.
    virtual Quad getQuad() const;
    /// What `draw` paints when it is not a nine-slice picture; none when that is nothing.
    std::optional<Renderer::Layer> getLayer(const Mat4& transform) const;
    void draw(Renderer& renderer, const Mat4& transform) override;

private:
    void drawSlices(Renderer& renderer, const Mat4& transform) const;

    Ref<Texture> _texture;
    Ref<Program> _program;
    Rect _rect;
    Insets _insets;
    std::optional<BlendFunc> _blend;
    bool _flippedX = false, _flippedY = false;
};

} // namespace engine
