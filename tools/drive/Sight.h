// What a player could see: the visible nodes of the running scene and the notification node.
#pragma once

#include "platform/engine/core/Geometry.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace engine {
class Node;
class ScrollView;
} // namespace engine

namespace drive {

/// Without namespaces and template arguments.
std::string classNameOf(const engine::Node& node);

/// The node's bounds in the window, through the camera that draws it. A node without a size spans its children.
engine::Rect windowRectOf(const engine::Node& node);

/// Each step of a path such as "Footer/ButtonView[2]" is the name or the class of some descendant of the step before;
/// an index picks among the matches, from 0 in drawing order. Matches come in drawing order, so the last is in front.
std::vector<engine::Node*> findByPath(const std::string& path);

/// The nodes inside the window whose text holds `text`; those that show exactly it come last.
std::vector<engine::Node*> findByText(const std::string& text);

/// The names of the visible screens, which end in "Scene", from the back to the front.
std::vector<std::string> visibleScreens();

/// What tells a button apart from the others a player has seen: its name, its class and the texts on it.
std::string identityOf(engine::Node& node);

/// The part of the node's bounds that shows: inside the window and inside every clipping panel above it.
engine::Rect visibleRectOf(const engine::Node& node);

/// What looks like a button, by a class whose name ends in "Button": also those that hear no touch themselves but are
/// handed touches by a layer, as a battle's buttons are.
std::vector<engine::Node*> buttonsOnScreen();

/// The views on the screen that a drag would scroll, because they hold more than they show; the front-most last.
std::vector<engine::ScrollView*> scrollersOnScreen();

void printTree(std::ostream& out);

} // namespace drive
