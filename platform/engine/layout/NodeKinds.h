// Makes the engine's own kinds of node from their description.
#pragma once

#include "platform/engine/layout/LayoutFile.h"

namespace engine {

class Node;

/// With its kind's properties, but without common properties or children. Null when it cannot be made.
Node* createNodeOfKind(const LayoutNode& description);

/// Changes the main picture of a sprite, image view or button.
void showImage(Node* node, const ImageSource& image);

} // namespace engine
