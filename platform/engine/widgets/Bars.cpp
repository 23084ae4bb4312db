/*
 * Shows a percentage as a partly visible picture, or as a knob on a track with such a picture as
 * its fill. A new percentage is clamped and stored, and onSizeChanged then places the parts afresh
 * from it and the content size. On a slider a touch runs through follow into setPercent, and the
 * listener hears of it afterwards.
 */
#include "platform/engine/widgets/Bars.h"

#include "platform/engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>

namespace engine {

LoadingBar* LoadingBar::create(const std::string& picture, float percent)
{
    LoadingBar* bar = make<LoadingBar>();
    bar->loadTexture(picture);
    bar->setPercent(percent);
    return bar;
}

LoadingBar::LoadingBar() : _sprite(addPicturePart(-1)) {}

void LoadingBar::loadTexture(const std::string& name, PictureKind kind)
{
    showPicture(_sprite, name, kind);
    // The whole picture is remembered here, because onSizeChanged narrows the sprite's own
    // rectangle and could not widen it again from that.
    _picture = _sprite->getTextureRect();
    adaptToContent();
}

void LoadingBar::setSliceInsets(const Insets& insets)
{
    _sprite->setSliceInsets(insets);
    onSizeChanged();
}

void LoadingBar::setReversed(bool reversed)
{
    _reversed = reversed;
    onSizeChanged();
}

void LoadingBar::setPercent(float percent)
{
    // Callers divide by totals that may be 0.
    _percent = std::isnan(percent) ? 0 : std::clamp(percent, 0.f, 100.f);
    onSizeChanged();
}

void LoadingBar::onSizeChanged()
{
    const float share = _percent / 100;
    // Reversed at 25 percent, a bar 200 wide shows 50, starting at 150; of a picture 100 wide it
    // shows the last 25.
    const float skipped = _reversed ? 1 - share : 0;
    Rect shown = _picture;
    if (_sprite->getSliceInsets() == Insets()) {
        shown.origin.x += shown.size.width * skipped;
        shown.size.width *= share;
    }
    const Size size = getContentSize();
    _sprite->setTextureRect(shown);
    stretchPicture(_sprite, {size.width * share, size.height});
    _sprite->setPositionX(size.width * skipped);
}

Slider::Slider() : _track(addPicturePart(-3)), _fill(make<LoadingBar>()), _knob(addPicturePart(-1))
{
    // The slider gives the fill its size, so the fill must not take that of its picture.
    _fill->setAdaptsToContent(false);
    _fill->setAnchorPoint({0, 0});
    addInternalChild(_fill, -2);
    _knob->setAnchorPoint({0.5f, 0.5f});
    setTouchEnabled(true);
}

void Slider::loadTrackTexture(const std::string& name, PictureKind kind)
{
    showPicture(_track, name, kind);
    adaptToContent();
}

void Slider::loadFillTexture(const std::string& name, PictureKind kind)
{
    _fill->loadTexture(name, kind);
    onSizeChanged();
}

void Slider::loadKnobTexture(const std::string& name, PictureKind kind)
{
    showPicture(_knob, name, kind);
    onSizeChanged();
}

void Slider::setSliceInsets(const Insets& insets)
{
    _track->setSliceInsets(insets);
    _fill->setSliceInsets(insets);
}

void Slider::setPercent(int percent)
{
    _percent = std::clamp(percent, 0, 100);
    onSizeChanged();
}

bool Slider::onTouchBegan(Touch& touch)
{
    // Follows before the base class hears of the touch, so the percentage is already up to date
    // there.
    follow(touch);
    return Widget::onTouchBegan(touch);
}

void Slider::onTouchMoved(Touch& touch)
{
    follow(touch);
    Widget::onTouchMoved(touch);
}

void Slider::follow(const Touch& touch)
{
    const auto point = projectToNodeSpace(touch.getLocation());
    const float width = getContentSize().width;
    // Without a point on the node's plane or without a width there is nothing to divide by, and
    // the percentage stays.
    if (!point || width <= 0)
        return;
    const int before = _percent;
    // At width 150, x = 50 gives 33. A finger beyond either end is clamped to 0 or 100.
    setPercent(std::lround(point->x / width * 100));
    // Called through a copy, so that the listener may replace itself while it runs. Moves within
    // the same percent are not reported.
    if (const auto listener = _onPercent; listener && _percent != before)
        listener(this);
}

std::optional<Size> Slider::contentExtent() const
{
    return _track->getTextureRect().size;
}

void Slider::onSizeChanged()
{
    const Size size = getContentSize();
    stretchPicture(_track, size);
    _fill->setContentSize(size);
    _fill->setPercent(_percent);
    _knob->setPosition(size.width * _percent / 100, size.height / 2);

    // The knob overhangs the track, and must be grabbed anywhere.
    const Size knob = _knob->getContentSize();
    // A track of 200 by 10 with a knob of 30 by 40 gives 230 by 40, with its corner at (-15, -15),
    // so the knob is covered at both ends.
    const Size reach(size.width + knob.width, std::max(size.height, knob.height));
    setTouchRect(Rect(size.center() - reach.center(), reach));
}

} // namespace engine
