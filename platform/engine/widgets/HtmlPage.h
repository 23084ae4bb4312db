// Lays a web page out as plain nodes: colour layers for its boxes, labels for its text and a widget over each link.
#pragma once

#include "platform/engine/core/Geometry.h"

#include <functional>
#include <string>

namespace engine {

class Node;

/// A node as wide as the view and at least as high. `onLink` gets a tapped link's address as the page spells it.
Node* buildHtmlPage(const std::string& html, Size view, std::function<void(const std::string&)> onLink);

/// `reference` as seen from the page at `base`.
std::string resolveUrl(const std::string& base, const std::string& reference);

} // namespace engine
