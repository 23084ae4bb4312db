/*
 * Builds text and counters out of one sprite per character. For text, a GlyphRow first matches its
 * sprites to the string in show, then arrange places them by their frames' widths, and the label
 * takes the returned extent as its content size. The counter works differently: it makes its
 * places once, then swaps frames and hides the unused high places.
 */
#include "game/ui/battle/SpriteFonts.h"

#include "platform/engine/scene/Sprite.h"

#include <algorithm>
#include <climits>

using namespace engine;

namespace {

std::string glyphFrame(const std::string& prefix, char character)
{
    // With the prefix "num", the character '7' gives "num_7_f.png" and a minus sign gives
    // "num_-_f.png".
    return prefix + "_" + character + "_f.png";
}

float halfWidth(const Sprite* sprite)
{
    return sprite->getContentSize().width / 2;
}

} // namespace

GlyphRow::GlyphRow(Node& label, std::string prefix, int zOrder)
    : _label(label), _prefix(std::move(prefix)), _zOrder(zOrder)
{
    _sprites.reserve(ReservedSize);
}

void GlyphRow::show(const std::string& text)
{
    // The vector holds plain pointers, so a sprite leaves the label and the vector together. Going
    // from "1234" to "56" drops the last two sprites and gives the first two new frames.
    for (; _sprites.size() > text.size(); _sprites.pop_back())
        _sprites.back()->removeFromParent();
    while (_sprites.size() < text.size()) {
        Sprite* sprite = _sprites.emplace_back(Sprite::create());
        sprite->setCameraMask(_label.getCameraMask());
        _label.addChild(sprite, _zOrder);
    }
    for (size_t i = 0; i < text.size(); ++i)
        _sprites[i]->setFrame(glyphFrame(_prefix, text[i]));
    // Sprites just added have no colour or blend of their own yet, so the stored pair is applied
    // again after every change of text.
    _paint();
}

Size GlyphRow::arrange(float spacing)
{
    if (_sprites.empty())
        return {};
    const float middle = _sprites.front()->getContentSize().height / 2;
    // Starting at minus the spacing cancels the gap before the first sprite, whose left edge then
    // lies at 0. Two sprites 10 wide with a spacing of -1 get their centres at 5 and 14, and the
    // row is 19 wide.
    float right = -spacing;
    for (Sprite* sprite : _sprites) {
        sprite->setPosition(right + spacing + halfWidth(sprite), middle);
        right = sprite->getPositionX() + halfWidth(sprite);
    }
    return {right, middle + _sprites.back()->getContentSize().height / 2};
}

void GlyphRow::setColorBlend(Color color, BlendFunc blend)
{
    _colorBlend = {color, blend};
    _paint();
}

void GlyphRow::_paint()
{
    // Until a colour has been set, the sprites keep their own look.
    if (!_colorBlend)
        return;
    for (Sprite* sprite : _sprites) {
        sprite->setBlendFunc(_colorBlend->second);
        sprite->setColor(_colorBlend->first);
    }
}

CustomStringBMFont* CustomStringBMFont::create(const std::string& prefix, const std::string& content, float spacing)
{
    return make<CustomStringBMFont>(prefix, content, spacing);
}

CustomStringBMFont::CustomStringBMFont(const std::string& prefix, std::string content, float spacing)
    : _glyphs(*this, prefix), _content(std::move(content)), _spacing(spacing)
{
}

bool CustomStringBMFont::init()
{
    // Called from here and not from the constructor, where a subclass's override would not yet be
    // reached.
    createSprites();
    return true;
}

void CustomStringBMFont::setContent(const std::string& text)
{
    if (text == _content)
        return;
    _content = text;
    createSprites();
}

void CustomStringBMFont::createSprites()
{
    // The frames must be set before arranging, because the widths come from them.
    _glyphs.show(_content);
    setContentSize(_glyphs.arrange(_spacing));
}

CustomStringBMFontWithExtraSprite* CustomStringBMFontWithExtraSprite::create(const std::string& prefix,
                                                                             const std::string& extraPrefix,
                                                                             const std::string& content, float spacing)
{
    return make<CustomStringBMFontWithExtraSprite>(prefix, extraPrefix, content, spacing);
}

CustomStringBMFontWithExtraSprite::CustomStringBMFontWithExtraSprite(const std::string& prefix,
                                                                     const std::string& extraPrefix,
                                                                     std::string content, float spacing)
    : _glyphs(*this, prefix, 1), _extras(*this, extraPrefix), _content(std::move(content)), _spacing(spacing)
{
}

bool CustomStringBMFontWithExtraSprite::init()
{
    createSprites();
    return true;
}

void CustomStringBMFontWithExtraSprite::setContent(const std::string& text)
{
    if (text == _content)
        return;
    _content = text;
    createSprites();
}

void CustomStringBMFontWithExtraSprite::setColorBlend(Color color, BlendFunc blend)
{
    _glyphs.setColorBlend(color, blend);
    _extras.setColorBlend(color, blend);
}

void CustomStringBMFontWithExtraSprite::createSprites()
{
    _extras.show(_content);
    _glyphs.show(_content);
    setContentSize(_glyphs.arrange(_spacing));
    // Both rows show the same text and so have equally many sprites, which makes the shared index
    // valid. The extras are never arranged themselves; they take the characters' centres, so a
    // wider extra does not stretch the row.
    for (size_t i = 0; i < _content.size(); ++i)
        _extras.sprites()[i]->setPosition(_glyphs.sprites()[i]->getPosition());
}

CustomNumberBMFont* CustomNumberBMFont::create(const std::string& prefix, int digitPlaces, int number, float spacing)
{
    return make<CustomNumberBMFont>(prefix, digitPlaces, number, spacing);
}

CustomNumberBMFont::CustomNumberBMFont(std::string prefix, int digitPlaces, int number, float spacing)
    : _prefix(std::move(prefix)), _digitPlaces(digitPlaces), _number(number), _spacing(spacing)
{
}

bool CustomNumberBMFont::init()
{
    createSprites();
    return true;
}

void CustomNumberBMFont::createSprites()
{
    // A negative count would turn into a huge size_t; here it reserves nothing, and the loop makes
    // no places.
    _places.reserve(size_t(std::max(_digitPlaces, 0)));
    for (int place = 0; place < _digitPlaces; ++place) {
        addChild(_places.emplace_back(Sprite::createWithFrame(glyphFrame(_prefix, '0'))));
        // Three places give 9, 99 and then 999. The cap at each step matches what an int can hold
        // and keeps many places from overflowing the product.
        _maximum = std::min<long long>(_maximum * 10 + 9, INT_MAX);
    }
    _show(_number);
}

void CustomNumberBMFont::setNum(int number)
{
    _number = number;
    // Compared with the number on display, not the last one set, since the two can differ: with
    // three places showing 999, setNum(1000) changes only getNum, and a later setNum(999) has
    // nothing to redraw.
    if (number != _shown && number <= _maximum)
        _show(number);
}

void CustomNumberBMFont::_show(int number)
{
    const std::string digits = std::to_string(number);
    for (size_t i = 0; i < _places.size(); ++i) {
        Sprite* place = _places[i];
        place->setVisible(i < digits.size());
        // Place 0 is the units, so the text is read from its end: 42 on three places sets '2',
        // then '4', and hides the third.
        if (i < digits.size())
            place->setFrame(glyphFrame(_prefix, digits[digits.size() - 1 - i]));
        if (i > 0) {
            const Sprite* lower = _places[i - 1];
            // Widths may change with the frames, so each place is set again from its lower
            // neighbour, units first. With frames 10 wide and a spacing of -1, the tens sit at -9.
            place->setPosition(lower->getPositionX() - halfWidth(lower) - halfWidth(place) - _spacing, 0);
        }
    }
    _shown = number;
}
