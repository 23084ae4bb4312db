#include "tools/drive/Player.h"

#include "platform/engine/core/Log.h"
#include "platform/engine/core/MainThread.h"
#include "platform/engine/render/Window.h"
#include "platform/engine/scene/EventDispatcher.h"
#include "platform/engine/scene/Keyboard.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/widgets/Bars.h"
#include "platform/engine/widgets/ScrollView.h"
#include "tools/drive/Sight.h"

#include <fnmatch.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <iostream>
#include <limits>
#include <optional>
#include <random>
#include <ranges>
#include <sstream>

using namespace engine;

namespace drive {
namespace {

constexpr int Finger = 0;
constexpr int FramesPerSecond = 30;
constexpr int HoldFrames = 45;

template <size_t Count>
std::array<float, Count> numbers(const std::string& text)
{
    std::array<float, Count> values;
    std::istringstream in(text);
    for (float& value : values)
        in >> value;
    if (std::string rest; !in || in >> rest)
        throw Failure("expected " + std::to_string(Count) + " number(s)");
    return values;
}

bool isInside(const Node* node, const Node* ancestor)
{
    return node && (node == ancestor || isInside(node->getParent(), ancestor));
}

std::string describe(const std::string& path, const Rect& rect)
{
    return path + format(" (%.0f,%.0f %.0fx%.0f)", rect.minX(), rect.minY(), rect.size.width, rect.size.height);
}

struct Places {
    std::array<std::pair<std::string, Rect>, 2> nodes;
    float margin = 0;
};

/// "PATH PATH [MARGIN]": the front-most match of each, with its place in the window.
Places twoPlaces(const std::string& text)
{
    Places places;
    std::istringstream in(text);
    for (auto& [path, rect] : places.nodes) {
        if (!(in >> path))
            throw Failure("expected two paths");
        const auto found = findByPath(path);
        if (found.empty())
            throw Failure(path + " is not on the screen");
        rect = windowRectOf(*found.back());
    }
    if (std::string rest; in >> rest && (!(std::istringstream(rest) >> places.margin) || in >> rest))
        throw Failure("expected two paths and a margin");
    return places;
}

/// Edges that meet, or lie within half a pixel, do not count.
bool overlap(const Rect& a, const Rect& b)
{
    const Rect common = a.intersection(b);
    return common.size.width > 0.5f && common.size.height > 0.5f;
}

/// With at least `margin` to spare on every side, such as the width of a frame's edge.
bool encloses(const Rect& outer, const Rect& inner, float margin)
{
    const float slack = 0.5f - margin;
    return inner.minX() >= outer.minX() - slack && inner.minY() >= outer.minY() - slack &&
           inner.maxX() <= outer.maxX() + slack && inner.maxY() <= outer.maxY() + slack;
}

/// A line for each pair that crosses, or nothing.
std::string describeCrossings(const std::vector<ShownText>& texts)
{
    std::string lines;
    for (const auto& [first, second] : crossingTexts(texts))
        lines += "\n  " + quoted(first) + " crosses " + quoted(second);
    return lines;
}

void touch(TouchPhase phase, Vec2 location)
{
    events().dispatchTouch(phase, Finger, location);
}

/// By the names and words that a way back goes by.
bool leadsBack(const std::string& identity)
{
    std::string lower = identity;
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return std::ranges::any_of(std::array{"back", "close", "cancel", "戻る", "閉じる"},
                               [&](const char* word) { return lower.find(word) != std::string::npos; });
}

/// Whether the touch in progress is held by the target, by something on it or by something it lies in. A listener
/// with a fixed priority has no node, and may well be the target's.
bool claims(const Node& target)
{
    return std::ranges::any_of(events().getClaimers(Finger), [&](const Node* node) {
        return !node || isInside(node, &target) || isInside(&target, node);
    });
}

/// A stroke along the view's axis, as a player reads a list: on towards one end until it shows, then back. `onward`
/// is 1 towards the bottom or the right end, -1 back.
std::pair<Vec2, Vec2> scrollStroke(ScrollView& view, float& onward, std::mt19937& random)
{
    const Rect rect = visibleRectOf(view);
    const bool vertical = view.getDirection() != ScrollDirection::Horizontal;
    // The container lies between its lowest position, which shows the top and the right end, and (0, 0), which shows
    // the bottom and the left end.
    const Vec2 position = view.getInnerContainerPosition();
    const Vec2 lowest = glm::min(Vec2(0), view.getContentSize().vec() - view.getInnerContainerSize().vec());
    const float along = vertical ? position.y : -position.x, first = vertical ? lowest.y : 0,
                last = vertical ? 0 : -lowest.x;
    if ((onward > 0 && along >= last - 0.5f) || (onward < 0 && along <= first + 0.5f))
        onward = -onward;
    const Vec2 axis = vertical ? Vec2(0, onward) : Vec2(-onward, 0);
    const float length =
        std::uniform_real_distribution<float>(0.4f, 0.8f)(random) * (vertical ? rect.size.height : rect.size.width);
    const Vec2 across = vertical ? Vec2(1, 0) : Vec2(0, 1);
    const Vec2 middle = rect.center() + across * (std::uniform_real_distribution<float>(-0.4f, 0.4f)(random) *
                                                  glm::dot(across, rect.size.vec()));
    return {middle - axis * (length / 2), middle + axis * (length / 2)};
}

/// Any kind among them alike, then any of that kind.
template <typename Target>
size_t pickOfAKind(const std::vector<Target>& among, std::mt19937& random)
{
    std::vector<std::string> kinds;
    for (const Target& each : among)
        if (std::ranges::find(kinds, each.kind) == kinds.end())
            kinds.push_back(each.kind);
    const std::string& kind = kinds[random() % kinds.size()];
    std::vector<size_t> alike;
    for (size_t index = 0; index < among.size(); ++index)
        if (among[index].kind == kind)
            alike.push_back(index);
    return alike[random() % alike.size()];
}

} // namespace

Player::Player(std::function<void()> beforeFrame) : _beforeFrame(std::move(beforeFrame))
{
    addLookingCommands();
    addTouchingCommands();
    addCommand("frames", [this](const auto& text) { frames(numbers<1>(text)[0]); });
    addCommand("patience", [this](const auto& text) { _patience = numbers<1>(text)[0] * FramesPerSecond; });
    addCommand("allow-miss", [this](const auto& pattern) { _allowedMisses.push_back(pattern); });
    addCommand("until", [this](const auto& text) { repeatUntil(text); });
}

void Player::addLookingCommands()
{
    for (const std::string condition :
         {"scene", "node", "text", "text-in", "drawn", "no-scene", "no-node", "no-text", "no-text-in", "no-drawn"}) {
        addCommand("wait-" + condition, [=, this](const auto& argument) {
            if (!runUntil([&] { return holds(condition, argument); }))
                throw Failure("waited in vain");
        });
        addCommand("expect-" + condition, [=, this](const auto& argument) {
            if (!holds(condition, argument))
                throw Failure("it is not so");
        });
    }
    // What a player sees as two things drawn over each other, or as one running out of its frame.
    addCommand("expect-apart", [](const auto& text) {
        const auto [first, second] = twoPlaces(text).nodes;
        if (overlap(first.second, second.second))
            throw Failure(describe(first.first, first.second) + " overlaps " + describe(second.first, second.second));
    });
    // Texts of one screen whose glyphs cross, within what the path finds when one is given.
    addCommand("expect-texts-apart", [](const std::string& path) {
        std::vector<Node*> within;
        if (!path.empty() && (within = findByPath(path)).empty())
            throw Failure(path + " is not on the screen");
        if (const std::string crossing = describeCrossings(textsOnScreen(path.empty() ? nullptr : &within));
            !crossing.empty())
            throw Failure("texts cross:" + crossing);
    });
    addCommand("expect-inside", [](const auto& text) {
        const Places places = twoPlaces(text);
        const auto& [inner, outer] = places.nodes;
        if (!encloses(outer.second, inner.second, places.margin))
            throw Failure(describe(inner.first, inner.second) + " is not inside " +
                          describe(outer.first, outer.second) +
                          (places.margin > 0 ? format(" by %g", places.margin) : ""));
    });
    // Where a player has put something: its centre, within two points.
    addCommand("expect-at", [](const auto& text) {
        std::istringstream in(text);
        std::string path, rest;
        float x = 0, y = 0;
        if (!(in >> path >> x >> y) || in >> rest)
            throw Failure("expected a path and two numbers");
        const auto found = findByPath(path);
        if (found.empty())
            throw Failure(path + " is not on the screen");
        const Rect rect = windowRectOf(*found.back());
        if (glm::distance(rect.center(), Vec2(x, y)) > 2)
            throw Failure(describe(path, rect) + format(" is not centred at %g,%g", x, y));
    });
    addCommand("expect-value", [](const auto& text) {
        std::istringstream in(text);
        std::string path;
        int wanted = 0;
        if (std::string rest; !(in >> path >> wanted) || in >> rest)
            throw Failure("expected a path and a number");
        const auto found = findByPath(path);
        const auto* slider = found.empty() ? nullptr : dynamic_cast<const Slider*>(found.back());
        if (!slider)
            throw Failure(path + " is no slider on the screen");
        if (slider->getPercent() != wanted)
            throw Failure(format("it stands at %d", slider->getPercent()));
    });
    addCommand("shot", [this](const auto& path) { savePicture(path); });
    addCommand("tree", [](const auto&) { printTree(std::cout); });
}

void Player::addTouchingCommands()
{
    addCommand("tap", [this](const auto& path) { tap([&] { return findByPath(path); }); });
    addCommand("hold-on", [this](const auto& path) { tap([&] { return findByPath(path); }, HoldFrames); });
    addCommand("tap-text", [this](const auto& text) { tap([&] { return findByText(text); }); });
    addCommand("tap-at", [this](const auto& text) {
        const auto [x, y] = numbers<2>(text);
        tapAt({x, y});
    });
    addCommand("hold", [this](const auto& text) {
        const auto [x, y, length] = numbers<3>(text);
        tapAt({x, y}, length);
    });
    addCommand("drag", [this](const auto& text) {
        const auto [fromX, fromY, toX, toY] = numbers<4>(text);
        drag({fromX, fromY}, {toX, toY});
    });
    addCommand("monkey", [this](const auto& text) {
        const auto [seed, length] = numbers<2>(text);
        monkey(seed, length);
    });

    const auto typing = [this](std::function<void(TextReceiver&, const std::string&)> type) {
        return [=, this](const std::string& text) {
            if (!runUntil(getTextFocus))
                throw Failure("no field has the focus");
            type(*getTextFocus(), text);
            frames();
        };
    };
    addCommand("type", typing([](auto& field, const auto& text) { field.onTextTyped(text); }));
    addCommand("enter", typing([](auto& field, const auto&) { field.onReturn(); }));
    addCommand("erase", typing([](auto& field, const auto& text) {
                   for (int count = numbers<1>(text)[0]; count > 0; --count)
                       field.onBackspace();
               }));
}

void Player::run(const Step& step)
{
    try {
        dispatch(step);
        checkMisses();
    } catch (const Failure& failure) {
        throw Failure(step.place + ": " + step.command + " " + step.argument + ": " + failure.what());
    }
}

void Player::run(const std::string& lines)
{
    std::istringstream in(lines);
    int number = 0;
    for (std::string line; std::getline(in, line);)
        if (const Step step = parseStep(line, "line " + std::to_string(++number)); !step.command.empty())
            run(step);
}

void Player::dispatch(const Step& step)
{
    const auto found = _commands.find(step.command);
    if (found == _commands.end())
        throw Failure("unknown command");
    found->second(step.argument);
}

void Player::checkMisses()
{
    std::string unexpected;
    for (const Miss& miss : takeMisses()) {
        const std::string text = miss.kind + " " + miss.name;
        if (std::ranges::none_of(_allowedMisses,
                                 [&](const auto& p) { return fnmatch(p.c_str(), text.c_str(), 0) == 0; }))
            unexpected += "\n  missing " + text;
    }
    if (!unexpected.empty())
        throw Failure("the game asked for what is not there:" + unexpected);
}

void Player::frames(int count, Frame kind)
{
    using namespace std::chrono_literals;
    for (int i = 0; i < count; ++i) {
        if (_frameObserver)
            _frameObserver(std::chrono::duration<double>(std::chrono::steady_clock::now() - _frameStart).count());
        if (!PendingWork::waitForAll(_waitsForWork ? 120'000ms : 33ms) && _waitsForWork)
            throw Failure("a request or job never finished");
        if (_beforeFrame)
            _beforeFrame();
        _frameStart = std::chrono::steady_clock::now();
        director().step(1.f / FramesPerSecond, kind);
    }
}

bool Player::runUntil(const std::function<bool()>& condition)
{
    for (int waited = 0; !condition(); ++waited) {
        if (waited >= _patience)
            return false;
        frames();
    }
    return true;
}

bool Player::holds(const std::string& condition, const std::string& argument) const
{
    if (condition.starts_with("no-"))
        return !holds(condition.substr(3), argument);
    if (condition == "text")
        return !findByText(argument).empty();
    if (condition == "drawn")
        return isTextDrawn(argument);
    if (condition == "text-in") {
        // "PATH TEXT": exactly that text shows within what the path finds, such as one number of the header.
        const size_t split = argument.find(' ');
        if (split == std::string::npos)
            throw Failure("expected a path and a text");
        const std::string text = argument.substr(split + 1);
        const auto within = findByPath(argument.substr(0, split));
        return std::ranges::any_of(findByText(text), [&](const Node* shown) {
            return shown->describeText() == text &&
                   std::ranges::any_of(within, [&](const Node* place) { return isInside(shown, place); });
        });
    }
    if (condition == "scene" || condition == "node")
        return !findByPath(argument).empty();
    throw Failure("unknown condition " + condition);
}

/// "CONDITION ARGUMENT do COMMAND", checked before each repetition.
void Player::repeatUntil(const std::string& argument)
{
    const size_t split = argument.find(" do ");
    if (split == std::string::npos)
        throw Failure("expected: until CONDITION ARGUMENT do COMMAND");
    const Step goal = parseStep(argument.substr(0, split), ""), action = parseStep(argument.substr(split + 4), "");
    const unsigned start = director().getTotalFrames();
    while (!holds(goal.command, goal.argument)) {
        if (director().getTotalFrames() - start > unsigned(_patience))
            throw Failure("tried in vain");
        dispatch(action);
        frames();
    }
}

void Player::tapAt(Vec2 location, int heldFrames)
{
    holdAt(location, [&] { frames(heldFrames); });
}

void Player::holdAt(Vec2 location, const std::function<void()>& meanwhile)
{
    touch(TouchPhase::Began, location);
    meanwhile();
    touch(TouchPhase::Ended, location);
    frames();
}

void Player::drag(Vec2 from, Vec2 to, int heldFrames)
{
    constexpr int Steps = 10;
    touch(TouchPhase::Began, from);
    for (int step = 1; step <= Steps; ++step) {
        frames();
        touch(TouchPhase::Moved, glm::mix(from, to, float(step) / Steps));
    }
    tapAt(to, heldFrames);
}

/// Like a person, waits until the target is there and takes the touch. One that is still on its way in gets a second
/// to come to rest; after that it is taken to be bobbing.
void Player::tap(const Finder& find, int heldFrames)
{
    std::string obstacle = "it is not on the screen";
    Vec2 before(-1);
    int moving = 0;
    const bool tapped = runUntil([&] {
        const auto found = find();
        if (found.empty())
            return false;
        const Vec2 center = windowRectOf(*found.back()).center();
        if (glm::distance(std::exchange(before, center), center) > 0.5f && ++moving < FramesPerSecond)
            return false;
        return tryTap(*found.back(), heldFrames, obstacle);
    });
    if (!tapped)
        throw Failure(obstacle);
}

bool Player::tryTap(Node& target, int heldFrames, std::string& obstacle)
{
    const Ref<Node> alive = &target;
    const Rect visible = windowRectOf(target).intersection({{0, 0}, director().getWinSize()});
    if (visible.isEmpty()) {
        obstacle = "it has no area inside the window";
        return false;
    }
    touch(TouchPhase::Began, visible.center());
    if (target.isRunning() && !claims(target)) {
        const auto claimers = events().getClaimers(Finger);
        obstacle = claimers.empty()
                       ? "it takes no touch"
                       : "it is covered by " + claimers.back()->getName() + " <" + classNameOf(*claimers.back()) + ">";
        touch(TouchPhase::Cancelled, visible.center());
        return false;
    }
    tapAt(visible.center(), heldFrames);
    return true;
}

/// Up to a few known ways: a player remembers the way to what was new, not the whole map.
std::map<std::string, int> Player::distancesToSomethingNew() const
{
    std::map<std::string, int> distances;
    for (const auto& [screen, exhausted] : _exhausted)
        if (!exhausted)
            distances[screen] = 0;
    for (int step = 1; step <= 3; ++step)
        for (const auto& [screen, ways] : _leadsTo)
            for (const auto& [identity, led] : ways)
                if (const auto known = distances.find(led); known != distances.end() && known->second < step)
                    distances.try_emplace(screen, step);
    return distances;
}

/// A screen counts as stuck when, for a game minute, no touch is claimed by anything but full-window guards.
/// As a curious player does, most touches go to a control that the run has not tapped yet and that a touch there
/// would reach: a kind not tried before the rest of a list, and what every screen shows last. Once nothing on the
/// screen is of a new kind, it scrolls a list on, takes a control that led to a screen that still held something
/// new, or goes back the way it came, unless that way led to a screen that held nothing new. The rest go anywhere. The
/// screens it reached are printed at the end.
void Player::monkey(unsigned seed, int frameCount)
{
    std::mt19937 random(seed);
    const Rect window({0, 0}, director().getWinSize());
    const auto pointIn = [&](const Rect& rect) {
        std::uniform_real_distribution<float> unit;
        return rect.origin + Vec2{unit(random), unit(random)} * rect.size.vec();
    };
    const auto isControl = [&](const Node* node) {
        return !node || windowRectOf(*node).intersection(window) != window;
    };
    // A touch that no control claims goes to the layers that hear every touch, and to the buttons they hand it to.
    const auto reaches = [](const Node& target) { return claims(target) || events().getClaimers(Finger).empty(); };
    struct Target {
        Ref<Node> node;
        Rect rect;
        std::string identity, kind;
    };

    // By address alone: a new list where one has gone takes over its way.
    std::map<const ScrollView*, float> onwards;
    const TextReceiver* typing = nullptr; ///< The field that had the focus after the last touch.
    const unsigned start = director().getTotalFrames();
    unsigned lastAnswer = start;
    struct Tapped {
        std::string from, identity;
        unsigned frame = 0;
    };
    std::optional<Tapped> tapped; ///< The last control tapped, until the screen changes.
    // Texts that cross where they stand, by when they were first seen so. In motion or while they fade they may pass
    // over each other; at rest for half a second, a player reads one over the other.
    std::map<std::string, unsigned> crossingSince;
    const auto still = [](const ShownText& text) {
        return quoted(text) + format("@%d", text.node->getDisplayedOpacity());
    };
    while (director().getTotalFrames() - start < unsigned(frameCount)) {
        std::vector<std::string> screens = visibleScreens();
        const std::string front = screens.empty() ? "" : screens.back();
        std::map<std::string, unsigned> stillCrossing;
        for (const auto& [first, second] : crossingTexts(textsOnScreen())) {
            const std::string pair = still(first) + still(second);
            const unsigned since = stillCrossing[pair] =
                crossingSince.try_emplace(pair, director().getTotalFrames()).first->second;
            if (director().getTotalFrames() - since >= FramesPerSecond / 2)
                throw Failure("on " + front + ", texts cross: " + quoted(first) + " crosses " + quoted(second));
        }
        crossingSince = std::move(stillCrossing);
        for (std::string& name : screens)
            _screensReached.insert(std::move(name));
        std::vector<Target> targets, untouched;
        bool dialog = false;
        std::vector<Node*> controls = events().getTouchableNodes();
        for (Node* button : buttonsOnScreen())
            if (std::ranges::find(controls, button) == controls.end())
                controls.push_back(button);
        for (Node* node : controls) {
            const Rect rect = visibleRectOf(*node);
            if (!node->isVisibleInTree() || rect.isEmpty())
                continue;
            targets.push_back({node, rect, identityOf(*node), node->getName() + "/" + classNameOf(*node)});
            if (const auto [seen, first] = _firstSeenOn.try_emplace(targets.back().identity, front);
                !first && seen->second != front)
                _shared.insert(targets.back().identity);
            if (!_touched.contains(targets.back().identity))
                untouched.push_back(targets.back());
            // What lies behind a guard over the whole window is out of a player's reach.
            if (rect.size.width >= window.size.width - 1 && rect.size.height >= window.size.height - 1 &&
                events().swallowsTouches(node)) {
                dialog = true;
                break;
            }
        }
        // Anywhere at all comes last: a player aims at what is drawn.
        targets.push_back({nullptr, window, "", ""});
        const auto scrollers = scrollersOnScreen();

        // What a curious player looks at first: a kind of control not tried yet; then one more of a kind tried, such
        // as another row of a list; and only then what every screen shows alike, the footer and the header.
        const auto novelty = [&](const Target& each) {
            return _shared.contains(each.identity) ? 2 : _touchedKinds.contains(each.kind) ? 1 : 0;
        };
        if (!untouched.empty()) {
            const int best = std::ranges::min(untouched | std::views::transform(novelty));
            std::erase_if(untouched, [&](const Target& each) { return novelty(each) != best; });
        }
        const bool nothingNew = untouched.empty() || novelty(untouched.front()) > 0;
        // Where the last control led, once the screen has changed; one that leaves the screen as it was leads nowhere.
        if (tapped && front != tapped->from) {
            _leadsTo[tapped->from][tapped->identity] = front;
            tapped.reset();
        } else if (tapped && director().getTotalFrames() - tapped->frame > 2 * FramesPerSecond) {
            tapped.reset();
        }
        if (!dialog)
            _exhausted[front] = nothingNew;
        const auto distances = distancesToSomethingNew();

        if (!scrollers.empty() && (random() % 12 == 0 || (nothingNew && random() % 3 == 0))) {
            ScrollView* scroller = scrollers[random() % scrollers.size()];
            const auto [from, to] = scrollStroke(*scroller, onwards.try_emplace(scroller, 1.f).first->second, random);
            touch(TouchPhase::Began, from);
            if (std::ranges::any_of(events().getClaimers(Finger), isControl))
                lastAnswer = director().getTotalFrames();
            // Still for a moment before it lets go, so that the list does not fly on past rows unseen.
            drag(from, to, FramesPerSecond / 5);
        } else {
            const Target* target = nullptr;
            Vec2 location;
            // A control that lies under a dialog is not what a player sees: try another. A list of many alike rows
            // counts as one thing among the screen's others: a kind first, then one of its kind.
            const bool curious = random() % 4 != 0;
            for (int tries = 0; curious && tries < 3 && !untouched.empty(); ++tries) {
                const size_t pick = pickOfAKind(untouched, random);
                location = pointIn(untouched[pick].rect);
                touch(TouchPhase::Began, location);
                if (reaches(*untouched[pick].node)) {
                    target = &untouched[pick];
                    break;
                }
                touch(TouchPhase::Cancelled, location);
                untouched.erase(untouched.begin() + long(pick));
            }
            // Once a screen holds nothing of a new kind, a curious player goes the nearest way they remember to
            // something new, or back the way they came (taken to be one screen from it), but not by a way back that
            // led to nothing new. A dialog's cancel is such a way only once it is known to lead to another screen, as
            // a page shown over the screen does: a question's cancel would refuse every question.
            std::vector<const Target*> ways, idle;
            int nearest = std::numeric_limits<int>::max();
            for (const Target& each : targets) {
                const auto& known = _leadsTo[front];
                const auto led = known.find(each.identity);
                const auto distance = led == known.end() ? distances.end() : distances.find(led->second);
                const bool worth = distance != distances.end() && led->second != front;
                if (worth || (!dialog && led == known.end() && leadsBack(each.identity))) {
                    const int away = worth ? distance->second : 1;
                    if (away < nearest)
                        ways.clear();
                    if (away <= nearest)
                        ways.push_back(&each);
                    nearest = std::min(nearest, away);
                }
                if (dialog || led == known.end() || worth || !leadsBack(each.identity))
                    idle.push_back(&each);
            }
            if (curious && nothingNew && !ways.empty()) {
                if (target)
                    touch(TouchPhase::Cancelled, location);
                target = ways[random() % ways.size()];
                location = pointIn(target->rect);
                touch(TouchPhase::Began, location);
            }
            if (!target) {
                // Any of them alike, but for a way back to what held nothing new; a dialog is answered whatever its
                // answers lead to. Its guard already hides what lies behind it.
                target = idle[random() % idle.size()];
                location = pointIn(target->rect);
                touch(TouchPhase::Began, location);
            }
            const bool reached = target->node && reaches(*target->node);
            if (reached)
                tapped = Tapped{front, target->identity, director().getTotalFrames()};
            if (std::ranges::any_of(events().getClaimers(Finger), isControl))
                lastAnswer = director().getTotalFrames();
            if (random() % 6 == 0) {
                drag(location, pointIn(window));
            } else {
                // Some buttons want a long press, and say so.
                tapAt(location, random() % 10 == 0 ? int(FramesPerSecond + random() % (3 * FramesPerSecond)) : 1);
                if (reached) {
                    _touched.insert(target->identity);
                    _touchedKinds.insert(target->kind);
                }
            }
        }
        // A player types into a field once, when it takes the focus, rather than filling it past what it takes.
        TextReceiver* field = getTextFocus();
        if (field && field != typing)
            field->onTextTyped("さる");
        typing = field;
        frames(random() % 8);
        if (director().getTotalFrames() - lastAnswer > 60 * FramesPerSecond)
            throw Failure("nothing has taken a touch for a minute");
    }
    std::cout << "monkey " << seed << " reached " << _screensReached.size() << " screens:";
    for (const std::string& name : _screensReached)
        std::cout << ' ' << name;
    std::cout << std::endl;
}

void Player::savePicture(const std::string& path)
{
    director().repaint();
    if (!director().getWindow()->readPixels().save(std::filesystem::absolute(path)))
        throw Failure("cannot write " + path);
}

} // namespace drive
