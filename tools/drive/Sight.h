// What a player could see: the visible nodes of the running scene and the notification node.
#pragma once

#include "platform/engine/core/Geometry.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace engine {
class Node;
}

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

/// What tells a button apart from the others a player has seen: its screen, its name, its class and its text.
std::string identityOf(const engine::Node& node);

void printTree(std::ostream& out);

} // namespace drive
