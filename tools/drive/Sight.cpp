#include "tools/drive/Sight.h"

#include "game/ui/scenes/SubDirector.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/render/Image.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/render/TextureCache.h"
#include "platform/engine/scene/Camera.h"
#include "platform/engine/scene/ClippingNode.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Keyboard.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/Sprite.h"
#include "platform/engine/text/BitmapText.h"
#include "platform/engine/text/Label.h"
#include "platform/engine/widgets/ScrollView.h"
#include "platform/engine/widgets/TextInput.h"

#include <cxxabi.h>

#include <map>
#include <tuple>

#include <algorithm>
#include <array>
#include <cctype>
#include <ostream>
#include <sstream>
#include <typeindex>
#include <unordered_map>

using namespace engine;

namespace drive {
namespace {

using Visitor = std::function<void(Node&, int depth)>;

void walk(Node* node, int depth, const Visitor& visit)
{
    if (!node || !node->isVisible())
        return;
    visit(*node, depth);
    node->inDrawingOrder([&](Node* child) { walk(child, depth + 1, visit); }, [] {});
}

void walkAll(const Visitor& visit)
{
    walk(director().getRunningScene(), 0, visit);
    walk(director().getNotificationNode(), 0, visit);
}

/// Also into the screens that a sub-director draws under its running one.
void walkDrawn(Node* node, int depth, const Visitor& visit)
{
    if (!node || !node->isVisible())
        return;
    visit(*node, depth);
    if (const auto* screens = dynamic_cast<const QVN::SubDirector*>(node))
        for (Node* covered : screens->getCoveredSubScenes())
            walkDrawn(covered, depth + 1, visit);
    node->inDrawingOrder([&](Node* child) { walkDrawn(child, depth + 1, visit); }, [] {});
}

const Camera* cameraOf(const Node& node)
{
    const Camera* last = nullptr;
    if (const Scene* scene = node.getScene())
        for (const Camera* camera : scene->getCameras())
            if (camera->getCameraFlag() & node.getCameraMask())
                last = camera;
    return last;
}

/// A rectangle of the node's own space, in the window.
Rect windowRectOf(const Node& node, const Rect& local)
{
    const Mat4 transform = node.getNodeToWorldTransform();
    const Camera* camera = cameraOf(node);
    std::optional<Rect> bounds;
    for (const Vec2 corner : {Vec2(0, 0), Vec2(1, 0), Vec2(0, 1), Vec2(1, 1)}) {
        const Vec3 world = transformPoint(transform, Vec3(local.origin + corner * local.size.vec(), 0));
        const Rect point(camera ? camera->project(world) : Vec2(world), {});
        bounds = bounds ? bounds->united(point) : point;
    }
    return *bounds;
}

/// Whether, over the whole window, the node draws what keeps a player from reading what lies behind it: an opaque
/// picture, such as the sky of a screen's landscape, or a dialog's dark veil. A guard that draws nothing, as a touch
/// panel over a talk, hides nothing.
bool veils(const Node& node)
{
    constexpr float Veil = 96;
    const float shown = node.getDisplayedOpacity() / 255.f;
    if (const auto* panel = dynamic_cast<const Panel*>(&node))
        return panel->getBackgroundColor().a * shown >= Veil;
    const auto* sprite = dynamic_cast<const Sprite*>(&node);
    return sprite && sprite->getTexture()->isOpaque() && node.getDisplayedOpacity() == 255 &&
           sprite->getBlendFunc() != BlendFunc::Additive;
}

/// The longest run of the rectangle's rows, in texels from the texture's top, that are opaque in every texel of it. The
/// pictures of a sheet share one texture, so a cached one is read again from its file, once for each rectangle.
Texture::Rows opaqueRowsOf(const Texture& texture, const Rect& rect)
{
    const int top = int(rect.minY()), bottom = int(rect.maxY()), left = int(rect.minX()), right = int(rect.maxX());
    if (texture.isOpaque())
        return {top, bottom};
    const std::string path = textures().getPath(&texture);
    if (path.empty()) {
        // Whole rows of the texture are whole rows of the rectangle.
        const Texture::Rows rows = texture.opaqueRows();
        return {std::max(rows.first, top), std::min(rows.end, bottom)};
    }
    static std::map<std::string, Image> pictures;
    static std::map<std::tuple<std::string, int, int, int, int>, Texture::Rows> known;
    const auto [found, isNew] = known.try_emplace({path, left, top, right, bottom});
    if (!isNew)
        return found->second;
    auto [picture, unread] = pictures.try_emplace(path);
    if (unread) {
        picture->second.load(path);
        picture->second.convertToRgba();
    }
    const Image& image = picture->second;
    if (image.getWidth() != texture.getWidth() || image.getHeight() != texture.getHeight() || left < 0 || top < 0 ||
        right > image.getWidth() || bottom > image.getHeight())
        return {};
    Texture::Rows& rows = found->second;
    const auto isOpaqueRow = [&](int y) {
        const uint8_t* texel = image.getData() + (size_t(y) * image.getWidth() + left) * 4;
        for (int x = left; x < right; ++x, texel += 4)
            if (texel[3] != 255)
                return false;
        return true;
    };
    for (int y = top, start = top; y <= bottom; ++y) {
        if (y == bottom || !isOpaqueRow(y)) {
            if (y - start > rows.end - rows.first)
                rows = {start, y};
            start = y + 1;
        }
    }
    return rows;
}

/// The part of the node's own space that it paints opaque: all of a panel of an opaque colour; of a picture, what the
/// rows of its texture that are opaque whole become, as all of a bar or the middle of a panel with rounded corners
/// between its slices. Empty when there is none.
Rect opaqueAreaOf(const Node& node)
{
    const Size size = node.getContentSize();
    if (node.getDisplayedOpacity() != 255)
        return {};
    if (const auto* panel = dynamic_cast<const Panel*>(&node))
        return panel->getBackgroundColor().a == 255 ? Rect({0, 0}, size) : Rect();
    // A picture as it stands: a class of its own, as a cut-out figure, draws what it holds instead.
    if (typeid(node) != typeid(Sprite))
        return {};
    const auto& sprite = static_cast<const Sprite&>(node);
    const Texture* texture = sprite.getTexture();
    const Rect& rect = sprite.getTextureRect();
    if (!texture || rect.isEmpty() || sprite.getBlendFunc() == BlendFunc::Additive)
        return {};
    const Texture::Rows rows = opaqueRowsOf(*texture, rect);
    const float first = float(rows.first), end = float(rows.end);
    if (end <= first)
        return {};
    // As the slices map the rectangle onto the content, by fractions from the bottom, where the borders keep their
    // size and shrink together when they do not fit.
    const Insets& insets = sprite.getSliceInsets();
    const bool flipped = sprite.isFlippedY();
    const float bottom = flipped ? insets.top : insets.bottom, top = flipped ? insets.bottom : insets.top;
    const auto cuts = [&](float length) {
        const float room = std::max(length, bottom + top);
        return std::array<float, 4>{0, bottom / room, 1 - top / room, 1};
    };
    const auto ys = cuts(size.height), vs = cuts(rect.size.height);
    const auto onContent = [&](float row) {
        const float v = flipped ? (row - rect.minY()) / rect.size.height : (rect.maxY() - row) / rect.size.height;
        int piece = 0;
        while (piece < 2 && v > vs[piece + 1])
            ++piece;
        const float span = vs[piece + 1] - vs[piece];
        return size.height * (span > 0 ? glm::mix(ys[piece], ys[piece + 1], (v - vs[piece]) / span) : ys[piece]);
    };
    const float low = std::min(onContent(first), onContent(end)), high = std::max(onContent(first), onContent(end));
    return Rect({0, low}, {size.width, high - low});
}

/// The nearest of the node and those above it that is meant to lie over other texts.
const Node* overlayOf(const Node& node)
{
    for (const Node* above = &node; above; above = above->getParent())
        if (above->isOverlay())
            return above;
    return nullptr;
}

/// Glyph boxes that share two pixels or less do not count: they hold antialiased edges, and the parts of one line set
/// in two texts, as a number and its unit, touch.
bool cross(const Rect& a, const Rect& b)
{
    const Rect common = a.intersection(b);
    return common.size.width > 2 && common.size.height > 2;
}

/// What an opaque panel drawn after the texts does to them: the lines that it hides whole are gone, and a text that
/// it hides in part is marked, unless the panel is meant to lie over it. A text hidden whole is no fault.
void cover(std::vector<ShownText>& texts, const Node& panel, const Rect& covered)
{
    // What still shows of a line: a panel across its whole width or height leaves one end of it, or nothing.
    const auto uncovered = [&](Rect line) {
        constexpr float Slack = 0.5f;
        const bool across = covered.minX() <= line.minX() + Slack && covered.maxX() >= line.maxX() - Slack,
                   along = covered.minY() <= line.minY() + Slack && covered.maxY() >= line.maxY() - Slack;
        const auto keep = [](float from, float to, float coverFrom, float coverTo, float& origin, float& length) {
            const float before = coverFrom - from, after = to - coverTo;
            if (before <= Slack && after <= Slack)
                length = 0;
            else if (before <= Slack)
                origin = coverTo, length = after;
            else if (after <= Slack)
                length = before;
        };
        if (across)
            keep(line.minY(), line.maxY(), covered.minY(), covered.maxY(), line.origin.y, line.size.height);
        else if (along)
            keep(line.minX(), line.maxX(), covered.minX(), covered.maxX(), line.origin.x, line.size.width);
        return line;
    };
    const Node* overlay = overlayOf(panel);
    for (ShownText& text : texts) {
        if (!std::ranges::any_of(text.lines, [&](const Rect& line) { return cross(line, covered); }))
            continue;
        for (Rect& line : text.lines)
            if (cross(line, covered))
                line = uncovered(line);
        std::erase_if(text.lines, [](const Rect& line) { return line.size.width <= 0 || line.size.height <= 0; });
        if (!text.lines.empty() && !text.coveredBy.node && text.overlay == overlay)
            text.coveredBy = {&panel, covered};
    }
    std::erase_if(texts, [](const ShownText& text) { return text.lines.empty(); });
}

/// A widget's inner label repeats the widget's text.
std::string ownTextOf(const Node& node)
{
    const std::string text = node.describeText();
    return node.getParent() && node.getParent()->describeText() == text ? "" : text;
}

/// A screen's own class, or its name when a shared class shows it; the engine's bare scene is none.
std::string screenNameOf(const Node& node)
{
    for (const std::string& name : {node.getName(), classNameOf(node)})
        if (name.ends_with("Scene") && name != "Scene")
            return name;
    return "";
}

} // namespace

std::vector<std::string> visibleScreens()
{
    std::vector<std::string> names;
    walkAll([&](Node& node, int) {
        if (std::string name = screenNameOf(node); !name.empty())
            names.push_back(std::move(name));
    });
    return names;
}

std::string identityOf(Node& node)
{
    // Not by its screen: the footer and the header are the same on every screen. The rows of a list share their name
    // and class and differ in what they say. What was typed into a field, or a clock that ticks, does not make a
    // control new, and a whole list is known by its first rows.
    std::string texts;
    int count = 0;
    const auto typed = [&](const Node* shown) {
        for (; shown && shown != node.getParent(); shown = shown->getParent())
            if (dynamic_cast<const TextReceiver*>(shown))
                return true;
        return false;
    };
    walk(&node, 0, [&](Node& shown, int) {
        const std::string text = ownTextOf(shown);
        if (text.empty() || typed(&shown) || ++count > 4)
            return;
        const bool clock = text.find(':') != std::string::npos;
        for (const char c : text)
            if (!clock || !std::isdigit(static_cast<unsigned char>(c)))
                texts += c;
            else if (!texts.ends_with('#'))
                texts += '#';
        texts += '|';
    });
    return node.getName() + "/" + classNameOf(node) + "/" + texts;
}

Rect visibleRectOf(const Node& node)
{
    return clipOf(node, windowRectOf(node));
}

Rect clipOf(const Node& node, Rect visible)
{
    visible = visible.intersection({{0, 0}, director().getWinSize()});
    for (const Node* above = node.getParent(); above && !visible.isEmpty(); above = above->getParent()) {
        // A clipping panel cuts what lies in it at its bounds, and so does a field the text it slides along.
        const auto* panel = dynamic_cast<const Panel*>(above);
        if ((panel && panel->isClippingEnabled()) || dynamic_cast<const TextInput*>(above))
            visible = visible.intersection(windowRectOf(*above));
        // Only the stencil's bounds: within them a text may still be cut, but none shows beyond.
        if (const auto* clipping = dynamic_cast<const ClippingNode*>(above); clipping && clipping->getStencil())
            visible = visible.intersection(windowRectOf(*clipping->getStencil()));
    }
    return visible;
}

std::vector<ShownText> textsOnScreen(const std::vector<Node*>* within)
{
    const Rect window({0, 0}, director().getWinSize());
    const auto isInside = [&](const Node* node) {
        for (; node; node = node->getParent())
            if (std::ranges::find(*within, node) != within->end())
                return true;
        return false;
    };
    std::vector<ShownText> texts;
    walkAll([&](Node& node, int) {
        if (windowRectOf(node).intersection(window) == window && veils(node)) {
            texts.clear();
            return;
        }
        if (const Rect opaque = opaqueAreaOf(node); !opaque.isEmpty())
            if (const Rect covered = clipOf(node, windowRectOf(node, opaque)); !covered.isEmpty())
                cover(texts, node, covered);
        std::vector<Rect> local;
        if (const auto* label = dynamic_cast<const Label*>(&node); label && label->getTextColor().a > 0)
            local = label->getInkLines();
        else if (const auto* bitmap = dynamic_cast<const BitmapText*>(&node))
            local = bitmap->getInkLines();
        if (local.empty() || node.getDisplayedOpacity() == 0 || (within && !isInside(&node)))
            return;
        ShownText text{&node, {}, overlayOf(node), {}};
        for (const Rect& line : local)
            if (const Rect shown = clipOf(node, windowRectOf(node, line)); !shown.isEmpty())
                text.lines.push_back(shown);
        if (!text.lines.empty())
            texts.push_back(std::move(text));
    });
    return texts;
}

std::vector<std::pair<ShownText, ShownText>> crossingTexts(const std::vector<ShownText>& texts)
{
    std::vector<std::pair<ShownText, ShownText>> found;
    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = i + 1; j < texts.size(); ++j) {
            const ShownText &a = texts[i], &b = texts[j];
            if (a.overlay != b.overlay)
                continue;
            if (std::ranges::any_of(a.lines, [&](const Rect& line) {
                    return std::ranges::any_of(b.lines, [&](const Rect& other) { return cross(line, other); });
                }))
                found.emplace_back(a, b);
        }
    return found;
}

std::vector<ShownText> coveredTexts(const std::vector<ShownText>& texts)
{
    std::vector<ShownText> found;
    std::ranges::copy_if(texts, std::back_inserter(found), [](const ShownText& text) { return text.coveredBy.node; });
    return found;
}

std::string quoted(const ShownText& text)
{
    Rect all = text.lines.front();
    for (const Rect& line : text.lines)
        all = all.united(line);
    std::string shown = text.node->describeText();
    std::ranges::replace(shown, '\n', ' ');
    return '"' + shown + '"' +
           format(" (%.0f,%.0f %.0fx%.0f)", all.minX(), all.minY(), all.size.width, all.size.height);
}

std::string describeCover(const ShownText& text)
{
    const Node& panel = *text.coveredBy.node;
    const Rect& rect = text.coveredBy.rect;
    return quoted(text) + " lies in part under " + panel.getName() + " <" + classNameOf(panel) + ">" +
           format(" (%.0f,%.0f %.0fx%.0f)", rect.minX(), rect.minY(), rect.size.width, rect.size.height);
}

std::vector<Node*> buttonsOnScreen()
{
    std::vector<Node*> found;
    walkAll([&](Node& node, int) {
        if (classNameOf(node).ends_with("Button") && node.getDisplayedOpacity() > 0 && !visibleRectOf(node).isEmpty())
            found.push_back(&node);
    });
    return found;
}

std::vector<ScrollView*> scrollersOnScreen()
{
    std::vector<ScrollView*> found;
    walkAll([&](Node& node, int) {
        auto* view = dynamic_cast<ScrollView*>(&node);
        if (!view || !view->isScrollEnabled() || view->getDirection() == ScrollDirection::None ||
            visibleRectOf(*view).isEmpty())
            return;
        const Size inner = view->getInnerContainerSize(), shown = view->getContentSize();
        if (inner.width > shown.width + 1 || inner.height > shown.height + 1)
            found.push_back(view);
    });
    return found;
}

std::string classNameOf(const Node& node)
{
    static std::unordered_map<std::type_index, std::string> known;
    std::string& name = known[typeid(node)];
    if (name.empty()) {
        const std::unique_ptr<char, void (*)(void*)> full(
            abi::__cxa_demangle(typeid(node).name(), nullptr, nullptr, nullptr), std::free);
        name = full.get();
        name.resize(std::min(name.find('<'), name.size()));
        name.erase(0, name.rfind(':') + 1);
    }
    return name;
}

Rect windowRectOf(const Node& node)
{
    const Size size = node.getContentSize();
    std::optional<Rect> bounds;
    const auto include = [&](const Rect& rect) { bounds = bounds ? bounds->united(rect) : rect; };
    if (size == Size())
        for (const Node* child : node.getChildren())
            if (const Rect rect = child->isVisible() ? windowRectOf(*child) : Rect(); !rect.isEmpty())
                include(rect);
    if (bounds)
        return *bounds;

    return windowRectOf(node, Rect({0, 0}, size));
}

std::vector<Node*> findByPath(const std::string& path)
{
    std::optional<std::vector<Node*>> scope;
    std::istringstream steps(path);
    for (std::string step; std::getline(steps, step, '/');) {
        std::optional<size_t> index;
        if (const size_t open = step.rfind('['); open != std::string::npos && step.ends_with(']')) {
            index = std::strtoul(&step[open + 1], nullptr, 10);
            step.resize(open);
        }
        std::vector<Node*> found;
        const Visitor collect = [&](Node& node, int depth) {
            if ((depth > 0 || !scope) && (node.getName() == step || classNameOf(node) == step) &&
                std::ranges::find(found, &node) == found.end())
                found.push_back(&node);
        };
        if (scope)
            for (Node* parent : *scope)
                walk(parent, 0, collect);
        else
            walkAll(collect);
        if (index)
            found = *index < found.size() ? std::vector{found[*index]} : std::vector<Node*>();
        scope = std::move(found);
    }
    return scope.value_or(std::vector<Node*>());
}

std::vector<Node*> findByText(const std::string& text)
{
    const Rect window({0, 0}, director().getWinSize());
    std::vector<Node*> found;
    walkAll([&](Node& node, int) {
        if (ownTextOf(node).find(text) != std::string::npos && node.getDisplayedOpacity() > 0 &&
            window.intersects(windowRectOf(node)))
            found.push_back(&node);
    });
    std::ranges::stable_sort(found, {}, [&](const Node* node) { return node->describeText() == text; });
    return found;
}

bool isTextDrawn(const std::string& text)
{
    bool found = false;
    walkDrawn(director().getRunningScene(), 0, [&](Node& node, int) {
        found |= ownTextOf(node).find(text) != std::string::npos && node.getDisplayedOpacity() > 0;
    });
    return found;
}

void printTree(std::ostream& out)
{
    walkAll([&](Node& node, int depth) {
        std::string text = ownTextOf(node);
        if (node.getName().empty() && text.empty() && node.getChildren().empty() && classNameOf(node) == "Sprite")
            return;
        std::ranges::replace(text, '\n', ' ');
        const Rect rect = windowRectOf(node);
        out << std::string(depth, ' ') << node.getName() << " <" << classNameOf(node) << "> "
            << format("%.0f,%.0f %.0fx%.0f", rect.minX(), rect.minY(), rect.size.width, rect.size.height)
            << (text.empty() ? "" : " \"" + text + '"') << '\n';
    });
    out.flush();
}

} // namespace drive
