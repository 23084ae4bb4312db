// The numbers that pop up in a battle, and the pool that keeps them ready so that none is made for a hit.
#pragma once

#include "game/ui/battle/SpriteFonts.h"

#include <array>

namespace QVN {

/// A label that is busy from the start of its animation to the end, and ignores a second start meanwhile.
class AnimatedNumberFont : public CustomStringBMFont {
public:
    using CustomStringBMFont::CustomStringBMFont;

    /// Also makes the characters additive.
    void setColor(engine::Color color) override;
    bool isPlaying() const { return _playing; }
    void setCompletion(std::function<void(engine::Node*)> completion) { _completion = std::move(completion); }

protected:
    /// False while it is busy.
    bool beginAnimation();
    void endAnimation();

private:
    bool _playing = false;
    std::function<void(engine::Node*)> _completion;
};

/// Floats up and fades.
class NumberFont : public AnimatedNumberFont {
public:
    static NumberFont* create(const std::string& content, float spacing, const std::string& prefix);
    using AnimatedNumberFont::AnimatedNumberFont;

    void playAnimation() override;
    void playAnimation(int, int) { playAnimation(); }
};

/// Drops in digit by digit over a burst, centred on its position. A larger value is drawn larger.
class DamageNumberFont : public AnimatedNumberFont {
public:
    static DamageNumberFont* create(const std::string& content, float spacing, const std::string& prefix);
    using AnimatedNumberFont::AnimatedNumberFont;
    bool init() override;

    /// `frameIndex`, the attacker's room position, chooses the burst. The lowest bit of `critical` shows the tag.
    void playAnimation(int frameIndex, int critical, float scale);
    /// A mistake of the caller: logs, and plays plainly.
    void playAnimation() override;
    /// Moves it sideways where its digits would run off a window that wide.
    void keepWithin(float windowWidth);

private:
    void createSprites() override;
    void _playCritical();

    std::array<engine::Sprite*, 4> _frames{};
    engine::Sprite* _critical = nullptr;
    float _digitsWidth = 0;
};

/// A ring of hidden labels on one parent. When all are busy, a number is dropped.
template <class Font>
class NumberFontPool {
public:
    NumberFontPool(engine::Node* parent, int zOrder, const std::string& prefix, int count)
    {
        constexpr float spacing = -1;
        for (int i = 0; i < count; ++i) {
            Font* font = Font::create("0", spacing, prefix);
            font->setAnchorPoint({0.5f, 0.5f});
            font->setVisible(false);
            font->setCompletion([](engine::Node* label) { label->setVisible(false); });
            font->setCameraMask(parent->getCameraMask());
            parent->addChild(font, zOrder);
            _fonts.emplace_back(font);
        }
    }

    /// `animation` are the arguments of the font's `playAnimation`. Null when the number is dropped.
    template <class... Animation>
    Font* popNum(int number, engine::Vec2 position, Animation... animation)
    {
        Font* font = findIdleFont();
        if (!font)
            return nullptr;
        font->setContent(std::to_string(number));
        font->setPosition(position);
        font->setVisible(_visible);
        font->playAnimation(animation...);
        return font;
    }

    /// Null when all are busy.
    Font* findIdleFont()
    {
        for (size_t tried = 0; tried < _fonts.size(); ++tried) {
            if (!_fonts[_cursor]->isPlaying())
                return _fonts[_cursor].get();
            _cursor = (_cursor + 1) % _fonts.size();
        }
        return nullptr;
    }

    /// Holds for the numbers in flight and for later ones.
    void setVisible(bool visible)
    {
        _visible = visible;
        for (const auto& font : _fonts)
            font->setVisible(visible && font->isPlaying());
    }
    bool isVisible() const { return _visible; }

    void setColor(engine::Color color)
    {
        for (const auto& font : _fonts)
            font->setColor(color);
    }

private:
    std::vector<engine::Ref<Font>> _fonts;
    size_t _cursor = 0;
    bool _visible = true;
};

} // namespace QVN
