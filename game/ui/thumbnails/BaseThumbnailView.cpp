/*
 * Builds an icon from stacked sprites, tags and labels, and loads its main picture without
 * blocking. The fixed layers live in a container whose origin is the view's centre, with a spinner
 * beside it; setLoading decides which of the two is seen. Each picture request takes a new number,
 * and callbacks carrying an older number do nothing, which lets a cell be reused in the middle of
 * a load. Tags, labels and the limit-break count are created when first needed and then placed by
 * updateTagPosition. On every update, the nodes that share a place are faded in turn.
 */
#include "game/ui/thumbnails/BaseThumbnailView.h"

#include "game/model/assets/AssetHelper.h"
#include "game/render/LoadingSprite.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/render/TextureCache.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Sprite.h"
#include "platform/engine/text/Label.h"

#include <algorithm>

namespace QVN::View::Common {

using engine::Color;
using engine::Label;
using engine::Node;
using engine::Sprite;
using engine::Vec2;

namespace {

namespace Z {
// The z orders inside the container, from back to front. The sequence is the meaning: moving an
// entry changes what covers what.
enum {
    BackGround,
    Thumbnail,
    Frame,
    Element,
    Rarity,
    Level,
    New,
    LimitBreak,
    LimitBreakCount,
    ElementBonus,
    Equipping,
    SubEquipping,
    Repairing,
    Broken,
    BeneathQuantity,
    Quantity,
    Fraction,
    Caption
};
}

struct TagLook {
    const char* name;
    int z;
};
// In the order of BaseThumbnailView::Tag.
constexpr TagLook TagLooks[] = {
    {"icon_new", Z::New},           {"icon_limbrk", Z::LimitBreak},        {"element_bonus", Z::ElementBonus},
    {"icon_fitting", Z::Equipping}, {"icon_fitting_sub", Z::SubEquipping}, {"icon_repairing", Z::Repairing},
    {"icon_broken", Z::Broken},
};

constexpr const char* Font = "res/font1.otf";
constexpr const char* CaptionPlate = "thumbnails/common/tag/caption_plate.png";
constexpr float QuantityFontSize = 23, SmallFontSize = 20, CaptionFontSize = 18, OutlineWidth = 2;
constexpr float CaptionSqueeze = 0.9f, CaptionPlateHeight = 26, CaptionPlateOverhang = 3;
constexpr long LongestLargeQuantity = 6;
/// Keeps the quantity off the view's edge, where the cell's frames draw their border.
constexpr Vec2 QuantityInset{6, -3};
/// The icon size at which the spinner is drawn unscaled.
constexpr float SpinnerReference = 160;
// A turn lasts 45 frames, and its last 15 are the fade into the next one.
constexpr unsigned FramesPerTurn = 45, FadeFrames = 15;

// Accepts null because tags and labels exist only once they have been asked for, while
// updateTagPosition goes through all of them each time.
void place(Node* node, Vec2 anchor, Vec2 position)
{
    if (!node)
        return;
    node->setAnchorPoint(anchor);
    node->setPosition(position);
}

// Turns a hidden node into null, which _crossFade leaves out of the rotation.
Node* ifVisible(Node* node)
{
    return node && node->isVisible() ? node : nullptr;
}

} // namespace

bool BaseThumbnailView::init()
{
    if (!LazilyBound::init())
        return false;
    // Colour and opacity set on the thumbnail have to pass through the container as well to reach
    // the pictures, hence the same setting on both.
    cascadeColorAndOpacity();
    _container = Node::create();
    _container->setCascadeColorEnabled(true);
    _container->setCascadeOpacityEnabled(true);
    addChild(_container, 0);

    const auto addLayer = [this](const char* name, int z) {
        Sprite* sprite = Sprite::create();
        sprite->setName(name);
        // Hidden until a picture has been found for the layer.
        sprite->setVisible(false);
        _container->addChild(sprite, z);
        return sprite;
    };
    _backGround = addLayer("background", Z::BackGround);
    _thumbnail = addLayer("picture", Z::Thumbnail);
    _frame = addLayer("frame", Z::Frame);
    _element = addLayer("element", Z::Element);
    _rarityIcon = addLayer("stars", Z::Rarity);

    _loadingSprite = LoadingSprite::create();
    // A sibling of the container, not a child, because setLoading hides the container while the
    // spinner has to be seen.
    addChild(_loadingSprite, 1);
    // Has to follow the creation of the layers and the spinner, all of which it uses without a
    // null check.
    _applyViewRect();
    return true;
}

void BaseThumbnailView::bind()
{
    if (Node* area = optionalChild("_viewsize")) {
        // The placeholder only carries a rectangle. Its box is read before the removal, after
        // which the node may no longer exist.
        _viewRect = area->getBoundingBox();
        area->removeFromParent();
        _applyViewRect();
    }
}

void BaseThumbnailView::onEnter()
{
    LazilyBound::onEnter();
    scheduleUpdate();
    // Sets the opacities right away, so that the first frame does not show nodes sharing a place
    // on top of each other until update runs.
    _updateAnimation();
}

// Size and placement

void BaseThumbnailView::setViewSize(const engine::Rect& rect)
{
    // Binding later would put the layout's size back.
    lazyInit();
    _viewRect = rect;
    _applyViewRect();
}

void BaseThumbnailView::_applyViewRect()
{
    const Vec2 size = _viewRect.size.vec();
    setContentSize(_viewRect.size);
    // Turns the rectangle's origin into an anchor: an origin of (-50, -50) with a size of 100 x
    // 100 gives (0.5, 0.5), so the view is centred on its position. The lower limit of 1 prevents
    // a division by zero for an empty size.
    setAnchorPoint(-_viewRect.origin / glm::max(size, Vec2(1)));
    // Puts the container's origin at the centre. From here on its children count from the middle,
    // and the edges lie at plus and minus half the size.
    _container->setPosition(size * 0.5f);
    _loadingSprite->setPosition(size * 0.5f);
    _loadingSprite->setScale(size.x / SpinnerReference, size.y / SpinnerReference);
    // Refits the pictures already there to the new size; a layer without a texture is left alone.
    for (Sprite* sprite : {_backGround, _thumbnail, _frame, _element, _rarityIcon})
        updateTexture(sprite);
    updateTagPosition();
}

// Must run after any of these nodes is created and after the size changes, since nothing else
// places them. For a 100 x 100 view the tags of the right top corner end at (55, 53), slightly
// outside the icon, and the new tag starts at (-52, 49).
void BaseThumbnailView::updateTagPosition()
{
    const Vec2 size = _viewRect.size.vec();
    for (const Tag tag : {EquippingTag, SubEquippingTag, RepairingTag, BrokenTag})
        place(_tags[tag], {1, 1}, size * 0.5f + Vec2(5, 3));
    place(_tags[NewTag], {0, 1}, size * Vec2(-0.52f, 0.49f));
    for (Node* node : std::initializer_list<Node*>{_quantityLabel, _fractionLabel})
        place(node, {0, 1}, size * Vec2(-0.5f, 0.5f) + QuantityInset);
    for (const Tag tag : {LimitBreakTag, ElementBonusTag})
        place(_tags[tag], {0.5f, 0.5f}, {0, 0});
    place(_limitBreakCountSprite, {1, 1}, size * 0.42f);
    place(_levelLabel, {0.5f, 0}, size * Vec2(0, -0.5f));
    place(_captionLeft, {0, 1}, size * Vec2(-0.5f, -0.52f));
    place(_captionRight, {1, 1}, size * Vec2(0.5f, -0.52f));
    place(_captionPlate, {0.5f, 1}, size * Vec2(0, -0.52f));
    // Wider than the icon by the overhang on both sides: 100 gives 100 + 2 * 3 = 106.
    if (_captionPlate)
        _captionPlate->setContentSize({size.x + 2 * CaptionPlateOverhang, CaptionPlateHeight});
}

// Pictures

void BaseThumbnailView::setBackGround(unsigned rarity, std::optional<unsigned> sub)
{
    setBackGround(ThumbnailPaths::background(rarity, sub));
}

void BaseThumbnailView::setRarityIcon(unsigned rarity, std::optional<unsigned> sub)
{
    setRarityIcon(ThumbnailPaths::rarityIcon(rarity, sub));
}

void BaseThumbnailView::hideDecorations()
{
    for (Sprite* sprite : {_backGround, _frame, _element, _rarityIcon})
        sprite->setVisible(false);
}

// Stretches the texture over the whole view, each axis for itself: one of 200 x 100 in a 100 x 100
// view is scaled by 0.5 and 1. A null texture keeps the present picture and scale.
void BaseThumbnailView::updateTexture(Sprite* sprite, engine::Texture* texture)
{
    if (!texture)
        return;
    sprite->setImage(texture);
    const Vec2 scale = _viewRect.size.vec() / glm::max(texture->getSize().vec(), Vec2(1));
    sprite->setScale(scale.x, scale.y);
}

void BaseThumbnailView::updateTexture(Sprite* sprite)
{
    updateTexture(sprite, sprite->getTexture());
}

// Loads within the call, unlike the main picture, and hides the layer if there is no texture. The
// old texture then stays on the sprite, unseen.
void BaseThumbnailView::_updateTextureHelper(Sprite* sprite, const std::string& path)
{
    engine::Texture* texture = engine::textures().load(path);
    sprite->setVisible(texture != nullptr);
    updateTexture(sprite, texture);
}

// The shortcut applies only while a load is running. Asking again for a picture already shown
// starts a new request, which normally ends at once in the cache.
void BaseThumbnailView::_request(const std::string& path, Look look)
{
    // A grid refreshes its cells far more often than a picture loads: the same picture again keeps its load going.
    if (_loading && path == _pendingPath && look == _pendingLook)
        return;
    _pendingPath = path;
    _pendingLook = look;
    setLoading(true);
    // The number is raised before the load begins, so every callback of an earlier request is out
    // of date from this point.
    _loadThumbnail(path, ++_loadRequestNumber, look);
}

// A cached texture goes straight to show. Otherwise checkFile leads to decode, then to the
// asynchronous load, then to show. A failure starts the same path once more with the undefined
// picture, under the same request number.
void BaseThumbnailView::_loadThumbnail(const std::string& path, unsigned request, Look look)
{
    const auto fail = weakly(this, [=, this] {
        // The fallback runs with the special look, so its own failure does not pass this test and
        // the recursion ends after one step.
        if (request == _loadRequestNumber && look == Look::Decorated)
            _loadThumbnail(ThumbnailPaths::Undefined, request, Look::Special);
    });
    const auto show = weakly(this, [=, this](engine::Texture* texture) {
        if (request != _loadRequestNumber)
            return;
        if (!texture)
            return fail();
        updateTexture(_thumbnail, texture);
        _thumbnail->setVisible(true);
        // After a fallback this is the path of the undefined picture, not the one first asked for,
        // because the second run has its own path.
        _shownPath = path;
        // Done on arrival rather than on request, so decorations set while a special picture was
        // loading are hidden too.
        if (look == Look::Special)
            hideDecorations();
        // Comes last, so the container reappears only when picture and decorations are ready.
        setLoading(false);
    });
    const auto decode = weakly(this, [=, this](const std::string& file) {
        // Checked here as well, to spare the decoding of a picture that was replaced while its
        // file was being checked.
        if (request == _loadRequestNumber)
            engine::textures().loadAsync(file, show);
    });
    // A picture decoded before shows at once, so that a grid refreshing its cells does not blink through spinners
    // while each waits a round of the asset queue.
    if (engine::Texture* cached = Model::Assets::AssetHelper::cachedTexture(path))
        return show(cached);
    Model::Assets::AssetHelper::checkFile(path, decode, fail);
}

void BaseThumbnailView::setLoading(bool loading)
{
    if (std::exchange(_loading, loading) == loading)
        return;
    // The spinner leaves the tree instead of being hidden, and the same one is added again for the
    // next load; the member that holds it is a Ref for that reason. The parent test matters for
    // the first load, as init has already added the spinner while _loading was false.
    if (!loading)
        _loadingSprite->removeFromParent();
    else if (!_loadingSprite->getParent())
        addChild(_loadingSprite, 1);
    _container->setVisible(!loading);
}

// Tags, the limit-break count and the level

void BaseThumbnailView::_showTag(Tag tag, bool shown)
{
    // A reference to the slot, so the assignments below change the array. A null slot means that
    // the tag is not shown.
    Sprite*& sprite = _tags[tag];
    if (shown == (sprite != nullptr))
        return;
    // Empties the slot before the sprite goes, so no pointer to a removed sprite is left for the
    // fades or the placement.
    if (!shown)
        return std::exchange(sprite, nullptr)->removeFromParent();

    const auto [name, z] = TagLooks[tag];
    // Without a file the slot stays null, so the tag takes no turn, and the next call to show it
    // tries again.
    if (auto* texture = engine::textures().load(std::string("thumbnails/common/tag/") + name + ".png")) {
        sprite = Sprite::createWithTexture(texture);
        sprite->setName(name);
        _container->addChild(sprite, z);
        updateTagPosition();
    }
}

// Stores the value and compares it with the old one in a single step; an unchanged value costs no
// redraw. The setters for the level work the same way.
void BaseThumbnailView::setLimitBreakCount(unsigned count)
{
    if (std::exchange(_limitBreakCount, count) != count)
        updateLimitBreakCount();
}

void BaseThumbnailView::showLimitBreakCount(bool shown)
{
    if (std::exchange(_limitBreakCountVisible, shown) != shown)
        updateLimitBreakCount();
}

// A count of 0 is hidden even when showing is switched on. The flag is kept, so a later count
// appears without another call to showLimitBreakCount.
void BaseThumbnailView::updateLimitBreakCount()
{
    if (!_limitBreakCountVisible || _limitBreakCount == 0)
        return Maybe::setVisible(_limitBreakCountSprite, false);
    if (!_limitBreakCountSprite) {
        _limitBreakCountSprite = Sprite::create();
        _container->addChild(_limitBreakCountSprite, Z::LimitBreakCount);
        updateTagPosition();
    }
    // The result of setImage decides the visibility, so a count without a picture shows nothing
    // instead of the previous number.
    _limitBreakCountSprite->setVisible(
        _limitBreakCountSprite->setImage(ThumbnailPaths::limitBreakCount(_limitBreakCount)));
}

void BaseThumbnailView::setLevel(int level)
{
    if (std::exchange(_level, level) != level)
        updateLevel();
}

void BaseThumbnailView::setMaxLevel(int level)
{
    if (std::exchange(_maxLevel, level) != level)
        updateLevel();
}

void BaseThumbnailView::showLevel(bool shown)
{
    if (std::exchange(_levelVisible, shown) != shown)
        updateLevel();
}

void BaseThumbnailView::updateLevel()
{
    if (!_levelVisible || _level <= 0)
        return Maybe::setVisible(_levelLabel, false);
    if (!_levelLabel) {
        _levelLabel = _addLabel(SmallFontSize, Z::Level);
        updateTagPosition();
    }
    // With a maximum of 80, level 50 reads "Lv.50" and 80 reads "Lv.Max". While the maximum is
    // still 0 every positive level reads "Lv.Max", so both values have to be set.
    _levelLabel->setString(_level < _maxLevel ? "Lv." + std::to_string(_level) : "Lv.Max");
    _levelLabel->setVisible(true);
}

// Quantities

void BaseThumbnailView::addBeneathQuantity(Node* node)
{
    node->setPosition({0, 0});
    _container->addChild(node, Z::BeneathQuantity);
}

Label* BaseThumbnailView::_addLabel(float fontSize, int z)
{
    Label* label = Label::create("", Font, fontSize);
    label->setOutline(Color::Black, OutlineWidth);
    _container->addChild(label, z);
    return label;
}

Label* BaseThumbnailView::lazyInitQuantityLabel()
{
    if (!_quantityLabel) {
        _quantityLabel = _addLabel(QuantityFontSize, Z::Quantity);
        _quantityLabel->setName("quantity");
        updateTagPosition();
    }
    return _quantityLabel;
}

Label* BaseThumbnailView::lazyInitQuantityFracLabel()
{
    if (!_fractionLabel) {
        _fractionLabel = _addLabel(SmallFontSize, Z::Fraction);
        updateTagPosition();
    }
    return _fractionLabel;
}

void BaseThumbnailView::lazyInitQuantityCaptionLabel()
{
    // The plate stands for all three nodes, which are created together; once it exists, both
    // captions do too.
    if (_captionPlate)
        return;
    // The captions are black, and most screens are dark.
    _captionPlate = Sprite::create(CaptionPlate);
    _container->addChild(_captionPlate, Z::Caption);
    for (Label** caption : {&_captionLeft, &_captionRight}) {
        *caption = _addLabel(CaptionFontSize, Z::Caption);
        (*caption)->setOutline(Color::Black, 0);
        (*caption)->setTextColor(Color::Black);
        (*caption)->setScaleX(CaptionSqueeze);
    }
    updateTagPosition();
}

void BaseThumbnailView::showQuantity(bool shown)
{
    // Showing creates the label if need be, but hiding never does, so cells without a quantity
    // carry no label.
    Maybe::setVisible(shown ? lazyInitQuantityLabel() : _quantityLabel, shown);
}

void BaseThumbnailView::showQuantityFrac(bool shown)
{
    Maybe::setVisible(shown ? lazyInitQuantityFracLabel() : _fractionLabel, shown);
}

void BaseThumbnailView::showQuantityCaption(bool shown)
{
    if (shown)
        lazyInitQuantityCaptionLabel();
    for (Node* node : std::initializer_list<Node*>{_captionPlate, _captionLeft, _captionRight})
        Maybe::setVisible(node, shown);
}

void BaseThumbnailView::_setQuantityText(const std::string& text)
{
    Label* label = lazyInitQuantityLabel();
    label->setString(text);
    // Counts characters, not bytes: in UTF-8 every byte after a character's first has the form
    // 10xxxxxx, and "×" alone takes two bytes. "×99999" has six characters and keeps its size,
    // while "×100000" has seven and shrinks, even if setQuantityFontSize chose another size
    // before.
    const auto startsCharacter = [](unsigned char byte) { return (byte & 0xC0) != 0x80; };
    if (std::ranges::count_if(text, startsCharacter) > LongestLargeQuantity)
        label->setFontSize(SmallFontSize);
}

void BaseThumbnailView::setQuantityFrac(unsigned numerator, unsigned denominator)
{
    lazyInitQuantityFracLabel()->setString(std::to_string(numerator) + "/" + std::to_string(denominator));
}

void BaseThumbnailView::setQuantityCaption(unsigned owned)
{
    lazyInitQuantityCaptionLabel();
    _captionLeft->setString("所持");
    _captionRight->setString(std::to_string(owned) + "個");
}

void BaseThumbnailView::setQuantityColor(engine::Rgba color)
{
    lazyInitQuantityLabel()->setOutline(color, OutlineWidth);
}

void BaseThumbnailView::setQuantityFracColor(engine::Rgba color)
{
    lazyInitQuantityFracLabel()->setOutline(color, OutlineWidth);
}

void BaseThumbnailView::setQuantityCaptionColor(engine::Rgba color)
{
    lazyInitQuantityCaptionLabel();
    _captionLeft->setTextColor(color);
    _captionRight->setTextColor(color);
}

void BaseThumbnailView::setQuantityFontSize(unsigned size)
{
    lazyInitQuantityLabel()->setFontSize(float(size));
}

// Taking turns

void BaseThumbnailView::_updateAnimation()
{
    _updateRightTopObjectAnimation();
    _updateCenterObjectAnimation();
    _updateBottomObjectAnimation();
}

void BaseThumbnailView::_updateRightTopObjectAnimation()
{
    // Null slots and a hidden count drop out, so the rotation covers just the nodes present at
    // this moment.
    _crossFade({_tags[EquippingTag], _tags[SubEquippingTag], _tags[BrokenTag], ifVisible(_limitBreakCountSprite)});
    // The count has a turn of its own, but stays in sight under the tags.
    if (_limitBreakCountSprite)
        _limitBreakCountSprite->setOpacity(255);
}

void BaseThumbnailView::_updateCenterObjectAnimation()
{
    _crossFade({_tags[LimitBreakTag], _tags[ElementBonusTag]});
}

void BaseThumbnailView::_updateBottomObjectAnimation()
{
    // Only what is in sight takes a turn, so that no turn shows an empty place.
    _crossFade({ifVisible(_levelLabel), ifVisible(_rarityIcon)});
}

/// Goes by the global frame count, so that all thumbnails fade in step. Null members are left out.
void BaseThumbnailView::_crossFade(std::initializer_list<Node*> group) const
{
    const auto count = unsigned(group.size() - std::ranges::count(group, nullptr));
    if (count == 0)
        return;
    // Three members share a cycle of 135 frames. At frame 170 the time is 35, so member 0 is
    // current and member 1 is next; fading is (45 - 35) * 255 / 15 = 170, which gives opacities of
    // 170, 85 and 0.
    const unsigned time = engine::director().getTotalFrames() % (FramesPerTurn * count);
    const unsigned current = time / FramesPerTurn, next = (current + 1) % count;
    // Stays at 255 for frames 0 to 30 of a turn, then falls by 17 a frame to 17 at frame 44. The
    // next frame begins the following turn, with the new member at 255.
    const unsigned fading = std::min(255u, (FramesPerTurn - time % FramesPerTurn) * 255 / FadeFrames);

    // Counts only the members present, as count does, so no turn falls to a null entry.
    unsigned index = 0;
    for (Node* member : group) {
        if (!member)
            continue;
        // A single member would be its own successor and dim at the end of every turn, so it is
        // kept opaque. With the animation off all members are opaque together.
        if (count == 1 || !_tagAnimationEnabled)
            member->setOpacity(255);
        else
            member->setOpacity(index == current ? fading : index == next ? 255 - fading : 0);
        ++index;
    }
}

} // namespace QVN::View::Common
