// What a player could see: the visible nodes of the running scene and the notification node.
#pragma once

#include "platform/engine/core/Geometry.h"

#include <iosfwd>
#include <string>
#include <utility>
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

/// Whether some text that holds `text` is drawn, also on a screen that another covers.
bool isTextDrawn(const std::string& text);

/// The names of the visible screens, which end in "Scene", from the back to the front.
std::vector<std::string> visibleScreens();

/// What tells a button apart from the others a player has seen: its name, its class and the texts on it.
std::string identityOf(engine::Node& node);

/// The part of the node's bounds that shows: inside the window and inside every clipping panel above it.
engine::Rect visibleRectOf(const engine::Node& node);
/// The part of a rectangle of the window that shows where the node draws.
engine::Rect clipOf(const engine::Node& node, engine::Rect rect);

/// A text as a player sees it.
struct ShownText {
    engine::Node* node = nullptr;
    /// Round its glyphs, line by line, in the window: cut by the window and by whatever clips it.
    std::vector<engine::Rect> lines;
    /// The nearest of it and the nodes above it that is meant to lie over other texts, as a badge or a count on its
    /// icon: its texts may cross those outside it, but not each other.
    const engine::Node* overlay = nullptr;
    /// An opaque panel drawn after it that hides a part of it, but not all, and is not meant to lie over it: a bar
    /// laid over a row, say. The first such, and the part of the window it covers.
    struct Cover {
        const engine::Node* node = nullptr;
        engine::Rect rect;
    } coveredBy;
};

/// The texts that a player reads, in drawing order, within what `within` finds when it is given: those in front of
/// every dark veil over the whole window, as a dialog's, and of every opaque picture over it, as a screen's sky.
/// Behind a dialog's veil a player reads nothing, and its panel may well cover what crosses there; a screen hides the
/// one that it covers. The lines that an opaque panel drawn later hides whole are left out.
std::vector<ShownText> textsOnScreen(const std::vector<engine::Node*>* within = nullptr);

/// The pairs of texts whose glyphs cross, but for a text that is meant to lie over the other.
std::vector<std::pair<ShownText, ShownText>> crossingTexts(const std::vector<ShownText>& texts);

/// The texts that an opaque panel drawn after them covers in part (`ShownText::coveredBy`).
std::vector<ShownText> coveredTexts(const std::vector<ShownText>& texts);

/// "TEXT" (x,y wxh), for a failure.
std::string quoted(const ShownText& text);
/// "TEXT" (x,y wxh) lies in part under NAME <CLASS> (x,y wxh).
std::string describeCover(const ShownText& text);

/// What looks like a button, by a class whose name ends in "Button": also those that hear no touch themselves but are
/// handed touches by a layer, as a battle's buttons are.
std::vector<engine::Node*> buttonsOnScreen();

/// The views on the screen that a drag would scroll, because they hold more than they show; the front-most last.
std::vector<engine::ScrollView*> scrollersOnScreen();

void printTree(std::ostream& out);

} // namespace drive
