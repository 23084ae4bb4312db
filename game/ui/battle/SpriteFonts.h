// Labels whose characters are frames of a loaded sheet, one for each byte: "<prefix>_<byte>_f.png". A label keeps its
// sprites when its text changes, and makes or removes only the difference.
#pragma once

#include "platform/engine/render/Material.h"
#include "platform/engine/scene/Node.h"

namespace engine {
class Sprite;
}

/// The sprites of one line of characters, as children of `label`.
class GlyphRow {
public:
    static constexpr size_t ReservedSize = 10;

    GlyphRow(engine::Node& label, std::string prefix, int zOrder = 0);

    void show(const std::string& text);
    /// Lines the sprites up from the origin and returns their extent.
    engine::Size arrange(float spacing);
    /// Also holds for the sprites of later texts.
    void setColorBlend(engine::Color color, engine::BlendFunc blend);
    const std::vector<engine::Sprite*>& sprites() const { return _sprites; }

private:
    void _paint();

    engine::Node& _label;
    std::string _prefix;
    int _zOrder;
    std::vector<engine::Sprite*> _sprites;
    std::optional<std::pair<engine::Color, engine::BlendFunc>> _colorBlend;
};

/// Runs from left to right, with its lower-left corner at the origin.
class CustomStringBMFont : public engine::Node {
public:
    static constexpr size_t VECTOR_RESERVED_SIZE = GlyphRow::ReservedSize;

    static CustomStringBMFont* create(const std::string& prefix, const std::string& content, float spacing);
    CustomStringBMFont(const std::string& prefix, std::string content, float spacing);
    bool init() override;

    virtual void setContent(const std::string& text);
    const std::string& getContent() const { return _content; }
    virtual void playAnimation() {}
    void setColorBlend(engine::Color color, engine::BlendFunc blend) { _glyphs.setColorBlend(color, blend); }
    std::string describeText() const override { return _content; }

protected:
    virtual void createSprites();
    const std::vector<engine::Sprite*>& sprites() const { return _glyphs.sprites(); }

private:
    GlyphRow _glyphs;
    std::string _content;
    float _spacing;
};

/// The same, with a sprite of a second font under each character.
class CustomStringBMFontWithExtraSprite : public engine::Node {
public:
    static constexpr size_t VECTOR_RESERVED_SIZE = GlyphRow::ReservedSize;

    static CustomStringBMFontWithExtraSprite* create(const std::string& prefix, const std::string& extraPrefix,
                                                     const std::string& content, float spacing);
    CustomStringBMFontWithExtraSprite(const std::string& prefix, const std::string& extraPrefix, std::string content,
                                      float spacing);
    bool init() override;

    virtual void setContent(const std::string& text);
    virtual void playAnimation() {}
    void setColorBlend(engine::Color color, engine::BlendFunc blend);
    std::string describeText() const override { return _content; }

private:
    void createSprites();

    GlyphRow _glyphs, _extras;
    std::string _content;
    float _spacing;
};

/// A counter of a fixed number of places, which grows to the left of its units digit at the origin.
class CustomNumberBMFont : public engine::Node {
public:
    static CustomNumberBMFont* create(const std::string& prefix, int digitPlaces, int number, float spacing);
    CustomNumberBMFont(std::string prefix, int digitPlaces, int number, float spacing);
    bool init() override;

    /// A number too large for the places is kept but not shown.
    void setNum(int number);
    int getNum() const { return _number; }
    std::string describeText() const override { return std::to_string(_shown); }

private:
    void createSprites();
    void _show(int number);

    std::vector<engine::Sprite*> _places; ///< The units first.
    std::string _prefix;
    int _digitPlaces, _number, _shown = 0;
    long long _maximum = 0;
    float _spacing;
};
