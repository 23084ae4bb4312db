#include "tools/drive/Player.h"

#include "game/ui/buttons/ButtonView.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/MainThread.h"
#include "platform/engine/render/Window.h"
#include "platform/engine/scene/EventDispatcher.h"
#include "platform/engine/scene/Keyboard.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/widgets/Bars.h"
#include "platform/engine/widgets/Widget.h"
#include "tools/drive/Sight.h"

#include <fnmatch.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>

using namespace engine;

namespace drive {
namespace {

constexpr int Finger = 0;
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

/// A line for each pair that crosses and for each text that a panel covers in part, or nothing.
std::string describeFaults(const std::vector<ShownText>& texts)
{
    std::string lines;
    for (const auto& [first, second] : crossingTexts(texts))
        lines += "\n  " + quoted(first) + " crosses " + quoted(second);
    for (const ShownText& covered : coveredTexts(texts))
        lines += "\n  " + describeCover(covered);
    return lines;
}

/// Writes what the finger and the keyboard do while a monkey plays, as lines of a script, each after the frames that
/// passed before it. Floats are written in full, so that a touch lands on the very point again.
class Recording {
public:
    explicit Recording(std::vector<std::string>& lines) : _lines(lines), _frame(director().getTotalFrames())
    {
        current() = this;
    }
    Recording(const Recording&) = delete;
    ~Recording()
    {
        catchUp();
        current() = nullptr;
    }

    static Recording*& current()
    {
        static Recording* recording = nullptr;
        return recording;
    }

    void note(const std::string& line)
    {
        catchUp();
        _lines.push_back(line);
    }

private:
    void catchUp()
    {
        if (const unsigned now = director().getTotalFrames(); now > _frame)
            _lines.push_back("frames " + std::to_string(now - std::exchange(_frame, now)));
    }

    std::vector<std::string>& _lines;
    unsigned _frame;
};

constexpr std::array PhaseNames{std::pair{TouchPhase::Began, "began"}, std::pair{TouchPhase::Moved, "moved"},
                                std::pair{TouchPhase::Ended, "ended"}, std::pair{TouchPhase::Cancelled, "cancelled"}};

} // namespace

void touch(TouchPhase phase, Vec2 location)
{
    if (Recording* recording = Recording::current()) {
        const auto named = std::ranges::find(PhaseNames, phase, &std::pair<TouchPhase, const char*>::first);
        recording->note(format("touch %s %.9g %.9g", named->second, location.x, location.y));
    }
    events().dispatchTouch(phase, Finger, location);
}

void typeInto(TextReceiver& field, const std::string& text)
{
    if (Recording* recording = Recording::current())
        recording->note("keys " + text);
    field.onTextTyped(text);
}

std::vector<Node*> touchClaimers()
{
    return events().getClaimers(Finger);
}

bool claims(const Node& target)
{
    return std::ranges::any_of(
        touchClaimers(), [&](const Node* node) { return !node || isInside(node, &target) || isInside(&target, node); });
}

/// Whether the target, or the button or widget that holds it, ignores touches as it stands.
bool isDisabled(const Node& target)
{
    for (const Node* node = &target; node; node = node->getParent()) {
        if (const auto* button = dynamic_cast<const QVN::View::ButtonView*>(node))
            return !button->isEnabled() || !button->isActive();
        if (const auto* widget = dynamic_cast<const Widget*>(node); widget && widget->isTouchEnabled())
            return !widget->isEnabled();
    }
    return false;
}

/// Why the target took no part in a touch that began over it. A layer that claims touches while hidden, or that lets
/// them through, covers nothing that a player sees, so it is named only when it alone kept the touch.
std::string whyUntouched(const Node& target)
{
    const auto named = [](const Node& node) { return node.getName() + " <" + classNameOf(node) + ">"; };
    std::vector<Node*> hidden;
    for (Node* node : touchClaimers()) {
        if (!events().swallowsTouches(node))
            continue;
        if (node->isVisibleInTree())
            return "it is covered by " + named(*node);
        hidden.push_back(node);
    }
    if (isDisabled(target))
        return "it is disabled";
    return hidden.empty() ? "it takes no touch" : "a hidden " + named(*hidden.front()) + " takes the touch";
}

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
    // Texts of one screen whose glyphs cross, or that an opaque panel drawn later covers in part, within what the path
    // finds when one is given.
    addCommand("expect-texts-apart", [](const std::string& path) {
        std::vector<Node*> within;
        if (!path.empty() && (within = findByPath(path)).empty())
            throw Failure(path + " is not on the screen");
        if (const std::string faults = describeFaults(textsOnScreen(path.empty() ? nullptr : &within)); !faults.empty())
            throw Failure("texts cross or lie under a panel:" + faults);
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
    // A slider's percent, or a bar's to the nearest whole: N, or below or above N with `<` or `>` before it.
    addCommand("expect-value", [](const auto& text) {
        std::istringstream in(text);
        std::string path;
        char relation = '=';
        int wanted = 0;
        in >> path >> std::ws;
        if (in.peek() == '<' || in.peek() == '>')
            in >> relation;
        if (std::string rest; !(in >> wanted) || in >> rest)
            throw Failure("expected a path and a number");
        const auto found = findByPath(path);
        std::optional<int> percent;
        if (const auto* slider = found.empty() ? nullptr : dynamic_cast<const Slider*>(found.back()))
            percent = slider->getPercent();
        else if (const auto* bar = found.empty() ? nullptr : dynamic_cast<const LoadingBar*>(found.back()))
            percent = static_cast<int>(std::lround(bar->getPercent()));
        if (!percent)
            throw Failure(path + " is no slider or bar on the screen");
        if (relation == '<' ? *percent >= wanted : relation == '>' ? *percent <= wanted : *percent != wanted)
            throw Failure(format("it stands at %d", *percent));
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
        _playedAMonkey = true;
        const Recording recording(_transcript);
        playMonkey(*this, _monkeyMemory, seed, length);
    });
    // What a monkey's transcript plays: the finger at a point, and keys into the focused field, each at once.
    addCommand("touch", [](const std::string& text) {
        std::istringstream in(text);
        std::string name;
        float x = 0, y = 0;
        const auto phase = [&] {
            return std::ranges::find_if(PhaseNames, [&](const auto& each) { return name == each.second; });
        };
        if (std::string rest; !(in >> name >> x >> y) || in >> rest || phase() == PhaseNames.end())
            throw Failure("expected began, moved, ended or cancelled and two numbers");
        touch(phase()->first, {x, y});
    });
    addCommand("keys", [](const std::string& text) {
        TextReceiver* field = getTextFocus();
        if (!field)
            throw Failure("no field has the focus");
        typeInto(*field, text);
    });

    const auto typing = [this](std::function<void(TextReceiver&, const std::string&)> type) {
        return [=, this](const std::string& text) {
            if (!runUntil(getTextFocus))
                throw Failure("no field has the focus");
            type(*getTextFocus(), text);
            frames();
        };
    };
    addCommand("type", typing([](auto& field, const auto& text) { typeInto(field, text); }));
    addCommand("enter", typing([](auto& field, const auto&) { field.onReturn(); }));
    addCommand("erase", typing([](auto& field, const auto& text) {
                   for (int count = numbers<1>(text)[0]; count > 0; --count)
                       field.onBackspace();
               }));
}

void Player::run(const Step& step)
{
    const bool monkey = step.command == "monkey";
    _transcript.push_back((monkey ? "# " + step.place + ": " : "") + step.command + " " + step.argument);
    try {
        dispatch(step);
        checkMisses();
    } catch (const Failure& failure) {
        const std::string what = failure.what();
        if (monkey) {
            _transcript.push_back("# the monkey failed here: " + what);
            // It failed on texts that stood so for half a second, which a replay then finds at once.
            if (what.find("texts cross") != std::string::npos || what.find("under a panel") != std::string::npos)
                _transcript.push_back("expect-texts-apart");
        }
        throw Failure(step.place + ": " + step.command + " " + step.argument + ": " + what);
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
        if (_frameWatch)
            _frameWatch();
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
    whileDown(location, meanwhile);
    touch(TouchPhase::Ended, location);
    frames();
}

void Player::drag(Vec2 from, Vec2 to, int heldFrames)
{
    constexpr int Steps = 10;
    touch(TouchPhase::Began, from);
    whileDown(from, [&] {
        for (int step = 1; step <= Steps; ++step) {
            frames();
            touch(TouchPhase::Moved, glm::mix(from, to, float(step) / Steps));
        }
    });
    tapAt(to, heldFrames);
}

/// A step that fails while the finger is down leaves no touch behind for the steps after it: cancelled, so that it
/// presses nothing, and not written down, as the failure ends what a replay plays.
void Player::whileDown(Vec2 location, const std::function<void()>& meanwhile)
{
    try {
        meanwhile();
    } catch (...) {
        events().dispatchTouch(TouchPhase::Cancelled, Finger, location);
        throw;
    }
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
        obstacle = whyUntouched(target);
        touch(TouchPhase::Cancelled, visible.center());
        return false;
    }
    tapAt(visible.center(), heldFrames);
    return true;
}

void Player::savePicture(const std::string& path)
{
    director().repaint();
    if (!director().getWindow()->readPixels().save(std::filesystem::absolute(path)))
        throw Failure("cannot write " + path);
}

} // namespace drive
