#include "game/ui/containers/LayoutLayer.h"

#include "game/ui/binding/PlaceholderParams.h"

#include <cstdlib>

namespace QVN::View {

using engine::Vec2;

namespace {

using SizeMode = LayoutLayer::SizeMode;

SizeMode sizeModeNamed(std::string_view name)
{
    return name == "fixed"                 ? SizeMode::Fixed
           : name == "match_parent_height" ? SizeMode::MatchParentHeight
           : name == "match_parent_width"  ? SizeMode::MatchParentWidth
           : name == "fill_parent"         ? SizeMode::FillParent
                                           : SizeMode::MatchParent;
}

Vec2 scaleFor(SizeMode mode, engine::Size room, engine::Size size)
{
    // A side without extent keeps its scale.
    const Vec2 ratio(size.width > 0 ? room.width / size.width : 1, size.height > 0 ? room.height / size.height : 1);
    switch (mode) {
    case SizeMode::MatchParent: return Vec2(std::min(ratio.x, ratio.y));
    case SizeMode::MatchParentHeight: return Vec2(ratio.y);
    case SizeMode::MatchParentWidth: return Vec2(ratio.x);
    case SizeMode::FillParent: return ratio;
    case SizeMode::Fixed: break;
    }
    return Vec2(1);
}

/// How far the span from `low` to `high` must move within `room`.
float shift(float low, float high, float room, std::optional<float> lowMargin, std::optional<float> highMargin)
{
    if (lowMargin)
        return highMargin ? 0 : *lowMargin - low;
    return highMargin ? room - high - *highMargin : (room - low - high) / 2;
}

} // namespace

void LayoutLayer::setContentSize(engine::Size size)
{
    LayoutView::setContentSize(size);
    requestLayout();
}

void LayoutLayer::onEnter()
{
    LayoutView::onEnter();
    scheduleUpdate();
}

void LayoutLayer::update(float)
{
    if (std::exchange(_layoutRequested, false))
        doLayout();
}

void LayoutLayer::bind()
{
    for (engine::Node* node : getChildren())
        _contents.push_back(_readContent(node));
    doLayout();
}

LayoutLayer::Content LayoutLayer::_readContent(engine::Node* node)
{
    const PlaceholderParams params(node->getChildByName("$layoutparam"));
    const auto margin = [&](const char* key) -> std::optional<float> {
        const std::string text = params.text(key).value_or(params.text("margin").value_or("auto"));
        return text == "auto" ? std::nullopt : std::optional(std::strtof(text.c_str(), nullptr));
    };

    engine::Rect rect = node->getBoundingBox();
    if (engine::Node* placeholder = node->getChildByName("$viewsize")) {
        rect = placeholder->getBoundingBox();
        node->setContentSize(rect.size);
        placeholder->removeFromParent();
    }
    return {.node = node,
            .rect = rect,
            .sizeMode = sizeModeNamed(params.text("size").value_or("")),
            .top = margin("margin_t"),
            .bottom = margin("margin_b"),
            .left = margin("margin_l"),
            .right = margin("margin_r")};
}

void LayoutLayer::doLayout()
{
    lazyInit();
    std::erase_if(_contents, [this](const Content& content) { return content.node->getParent() != this; });
    for (const Content& content : _contents)
        _place(content);
}

void LayoutLayer::_place(const Content& content)
{
    engine::Node* node = content.node;
    const engine::Size room = getContentSize();
    const Vec2 scale = scaleFor(content.sizeMode, room, content.rect.size);
    node->setScale(scale.x, scale.y);

    const engine::Mat4& transform = node->getNodeToParentTransform();
    const Vec2 low = engine::transformPoint(transform, content.rect.origin);
    const Vec2 high = engine::transformPoint(transform, content.rect.origin + content.rect.size.vec());
    node->setPosition(node->getPosition() + Vec2(shift(low.x, high.x, room.width, content.left, content.right),
                                                 shift(low.y, high.y, room.height, content.bottom, content.top)));
}

} // namespace QVN::View
