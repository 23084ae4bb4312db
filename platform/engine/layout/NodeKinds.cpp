/*
 * Turns a layout description into a live node by switching on its kind, and swaps the main picture
 * of a node that already exists. Widgets pass through one shared step that applies size and touch,
 * then their kind's own function adds pictures, text and ranges. A value that the file leaves out
 * mostly never reaches its setter, so the node keeps what its class starts with; a few functions
 * pass a fallback of their own instead. A picture that lives in a sheet has that sheet added
 * before the node is asked to show it by name.
 */
#include "platform/engine/layout/NodeKinds.h"

#include "platform/engine/render/SpriteFrames.h"
#include "platform/engine/scene/ParticleSystem.h"
#include "platform/engine/scene/Sprite.h"
#include "platform/engine/text/BitmapText.h"
#include "platform/engine/widgets/Bars.h"
#include "platform/engine/widgets/Button.h"
#include "platform/engine/widgets/ImageView.h"
#include "platform/engine/widgets/ListView.h"
#include "platform/engine/widgets/PageView.h"
#include "platform/engine/widgets/TextInput.h"

namespace engine {
namespace {

/// Loads the sheet that the picture is in, if any.
PictureKind prepare(const ImageSource& image)
{
    if (image.sheet.empty())
        return PictureKind::File;
    spriteFrames().addSheet(image.sheet);
    return PictureKind::Frame;
}

// The setter is a member pointer, so one helper serves properties of different classes and types.
// An empty optional makes no call at all, which differs from passing zero or false.
template <class T, class Value, class Setter>
void setIfStated(T* target, Setter setter, const std::optional<Value>& value)
{
    if (value)
        (target->*setter)(*value);
}

// `prepare` runs while the arguments are evaluated, so the sheet has been added before the
// loader's body starts.
template <class T, class Loader>
void loadIfStated(T* target, Loader loader, const std::optional<ImageSource>& image)
{
    if (image)
        (target->*loader)(image->name, prepare(*image));
}

// The first step of each widget kind: the functions that load pictures or text rely on the size
// being in place by then.
template <class T>
T* createWidget(const LayoutNode& description)
{
    T* widget = make<T>();
    // A stated size comes with adapting to the content switched off. Without one neither call is
    // made, and the widget keeps its own way of sizing.
    if (description.common.size) {
        widget->setAdaptsToContent(false);
        widget->setContentSize(*description.common.size);
    }
    setIfStated(widget, &T::setTouchEnabled, description.own.touchEnabled);
    return widget;
}

// Takes the sprite itself, so that it serves both a plain sprite and the one inside an image view.
void styleSprite(Sprite* sprite, const KindProperties& own)
{
    setIfStated(sprite, &Sprite::setSliceInsets, own.slices);
    setIfStated(sprite, &Sprite::setFlippedX, own.flipX);
    setIfStated(sprite, &Sprite::setFlippedY, own.flipY);
    // Other blend values leave the sprite's blend function untouched.
    if (own.blend == Blend::Additive)
        sprite->setBlendFunc(BlendFunc::Additive);
}

/// Labels, texts and text inputs spell these alike.
template <class T>
void styleText(T* text, const KindProperties& own)
{
    setIfStated(text, &T::setFontName, own.file);
    setIfStated(text, &T::setFontSize, own.fontSize);
    setIfStated(text, &T::setTextColor, own.textColor);
    setIfStated(text, &T::setString, own.text);
}

// Both values go in one call, so this one is made even when the file states neither: the outline
// is then black with width 0.
void styleOutline(Label* label, const KindProperties& own)
{
    label->setOutline(own.outlineColor.value_or(Color::Black), own.outlineWidth.value_or(0));
}

Node* createSprite(const KindProperties& own)
{
    Sprite* sprite = Sprite::create();
    // The picture comes before the styling, so that slices and flips are applied to a sprite that
    // already shows it.
    if (own.image)
        showImage(sprite, *own.image);
    styleSprite(sprite, own);
    return sprite;
}

Node* createImageView(const LayoutNode& description)
{
    auto* view = createWidget<ImageView>(description);
    loadIfStated(view, &ImageView::loadTexture, description.own.image);
    styleSprite(view->getSprite(), description.own);
    return view;
}

Node* createText(const LayoutNode& description)
{
    const KindProperties& own = description.own;
    auto* text = createWidget<Text>(description);
    // An unstated `wrap` is not equal to true, so it counts as no wrapping. The width is read back
    // from the widget, which is why this follows `createWidget`: a stated size of 200 by 50 gives
    // an area of 200 by 0.
    if (own.wrap == true)
        text->setTextAreaSize({text->getContentSize().width, 0});
    text->setAlignment(own.align.value_or(TextAlign::Left), own.verticalAlign.value_or(VerticalAlign::Top));
    styleText(text, own);
    styleOutline(text->getLabel(), own);
    return text;
}

Node* createTextField(const LayoutNode& description)
{
    const KindProperties& own = description.own;
    auto* field = createWidget<TextField>(description);
    // The vertical fallback is the centre here, while `createText` falls back to the top.
    field->setAlignment(own.align.value_or(TextAlign::Left), own.verticalAlign.value_or(VerticalAlign::Center));
    styleText(field, own);
    setIfStated(field, &TextField::setPlaceholder, own.placeholder);
    setIfStated(field, &TextField::setMaxLength, own.maxLength);
    setIfStated(field, &TextField::setWraps, own.wrap);
    return field;
}

Node* createButton(const LayoutNode& description)
{
    const KindProperties& own = description.own;
    auto* button = createWidget<Button>(description);
    // Font, colour and outline belong to the title label, so they go to it directly; pictures,
    // slices and flips go to the button.
    styleText(button->getTitleLabel(), own);
    styleOutline(button->getTitleLabel(), own);
    setIfStated(button, &Button::setTitleText, own.text);
    loadIfStated(button, &Button::loadTextureNormal, own.image);
    loadIfStated(button, &Button::loadTexturePressed, own.pressedImage);
    loadIfStated(button, &Button::loadTextureDisabled, own.disabledImage);
    setIfStated(button, &Button::setSliceInsets, own.slices);
    // Both flips travel in one call, so an unstated one is passed as false. For a sprite it would
    // be left alone.
    button->setFlipped(own.flipX == true, own.flipY == true);
    return button;
}

// Also the base of the scrolling kinds, so `T` must offer the panel's setters as well as the
// widget's.
template <class T>
T* createPanel(const LayoutNode& description)
{
    const KindProperties& own = description.own;
    T* panel = createWidget<T>(description);
    setIfStated(panel, &T::setClippingEnabled, own.clipping);
    setIfStated(panel, &T::setBackgroundColor, own.backgroundColor);
    // Picture and slices are handed over together: slices stated without a picture have no effect,
    // and a picture without slices gets default insets.
    if (own.image)
        panel->setBackgroundImage(own.image->name, prepare(*own.image), own.slices.value_or(Insets()));
    return panel;
}

// Adds scrolling on top of `createPanel`, which itself builds on `createWidget`, so size and
// background are set by the time these run.
template <class T>
T* createScroller(const LayoutNode& description)
{
    T* view = createPanel<T>(description);
    setIfStated(view, &T::setDirection, description.own.direction);
    setIfStated(view, &T::setInnerContainerSize, description.own.innerSize);
    setIfStated(view, &T::setBounceEnabled, description.own.bounce);
    return view;
}

Node* createList(const LayoutNode& description)
{
    auto* list = createScroller<ListView>(description);
    setIfStated(list, &ListView::setItemSpacing, description.own.itemSpacing);
    return list;
}

Node* createLoadingBar(const LayoutNode& description)
{
    const KindProperties& own = description.own;
    auto* bar = createWidget<LoadingBar>(description);
    loadIfStated(bar, &LoadingBar::loadTexture, own.image);
    setIfStated(bar, &LoadingBar::setSliceInsets, own.slices);
    setIfStated(bar, &LoadingBar::setReversed, own.reversed);
    setIfStated(bar, &LoadingBar::setPercent, own.percent);
    return bar;
}

Node* createSlider(const LayoutNode& description)
{
    const KindProperties& own = description.own;
    auto* slider = createWidget<Slider>(description);
    loadIfStated(slider, &Slider::loadTrackTexture, own.image);
    loadIfStated(slider, &Slider::loadFillTexture, own.fillImage);
    loadIfStated(slider, &Slider::loadKnobTexture, own.knobImage);
    setIfStated(slider, &Slider::setSliceInsets, own.slices);
    // Passed even when unstated, as 0. Values are clamped and then lose their fraction: 120 gives
    // 100, -5 gives 0 and 42.7 gives 42.
    slider->setPercent(int(glm::clamp(own.percent.value_or(0), 0.f, 100.f)));
    return slider;
}

} // namespace

// The result may be null, so a caller must check it before applying common properties or children.
Node* createNodeOfKind(const LayoutNode& description)
{
    const KindProperties& own = description.own;
    switch (description.kind) {
    case NodeKind::Node: return Node::create();
    case NodeKind::Sprite: return createSprite(own);
    case NodeKind::ImageView: return createImageView(description);
    case NodeKind::Text: return createText(description);
    case NodeKind::BitmapText: return BitmapText::create(own.text.value_or(""), own.file.value_or(""));
    case NodeKind::Button: return createButton(description);
    case NodeKind::Panel: return createPanel<Panel>(description);
    case NodeKind::ScrollView: return createScroller<ScrollView>(description);
    case NodeKind::ListView: return createList(description);
    case NodeKind::PageView: return createScroller<PageView>(description);
    case NodeKind::LoadingBar: return createLoadingBar(description);
    case NodeKind::Slider: return createSlider(description);
    case NodeKind::TextField: return createTextField(description);
    case NodeKind::Particles: return ParticleSystem::create(own.file.value_or(""));
    case NodeKind::Nested: break;
    }
    // Reached for a nested layout, which is no kind of its own here.
    return nullptr;
}

// Also called for the picture tracks of a timeline. A node of another class, or null, is left as
// it is, though the sheet has been added by then.
void showImage(Node* node, const ImageSource& image)
{
    const PictureKind kind = prepare(image);
    if (auto* view = dynamic_cast<ImageView*>(node)) {
        view->loadTexture(image.name, kind);
    } else if (auto* button = dynamic_cast<Button*>(node)) {
        button->loadTextureNormal(image.name, kind);
    } else if (auto* sprite = dynamic_cast<Sprite*>(node)) {
        // A sprite whose size differs from its picture's has been stretched, and keeps its size
        // across the change: one of 100 by 40 showing a 50 by 20 picture stays 100 by 40.
        // Otherwise the size is left to the new picture.
        const Size size = sprite->getContentSize();
        const bool stretched = size != sprite->getTextureRect().size;
        if (kind == PictureKind::Frame)
            sprite->setFrame(image.name);
        else
            sprite->setImage(image.name);
        if (stretched)
            sprite->setContentSize(size);
    }
}

} // namespace engine
