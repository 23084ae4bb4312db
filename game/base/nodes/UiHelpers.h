#pragma once

#include "platform/engine/core/Geometry.h"

#include <functional>

namespace engine {
class Node;
class Panel;
class Widget;
} // namespace engine

namespace zadurodi {
namespace ColorHelper {

/// `t` is not clamped. Byte colours are truncated.
engine::Vec4 lerp(const engine::Vec4& a, const engine::Vec4& b, float t);
engine::Rgba lerp(engine::Rgba a, engine::Rgba b, float t);
engine::Color lerp(engine::Color a, engine::Color b, float t);

} // namespace ColorHelper

namespace WidgetHelper {

/// The node itself if it is of that kind already; otherwise a new one with its geometry, name, tag and children.
engine::Widget* convertToWidget(engine::Node* node);
engine::Panel* convertToLayout(engine::Node* node);

} // namespace WidgetHelper
} // namespace zadurodi

namespace QVN::Helper::ButtonHelper {

/// A click with a sound and a bounce, at whose end `onClick` runs. Touches during the bounce are ignored.
void addClickEventListener(engine::Widget* button, std::function<void(engine::Widget*)> onClick);

} // namespace QVN::Helper::ButtonHelper
