#include "tools/drive/Monkey.h"

#include "platform/engine/core/Log.h"
#include "platform/engine/scene/EventDispatcher.h"
#include "platform/engine/scene/Keyboard.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/widgets/ScrollView.h"
#include "tools/drive/Player.h"
#include "tools/drive/Sight.h"

#include <algorithm>
#include <array>
#include <iostream>
#include <limits>
#include <optional>
#include <random>
#include <ranges>

using namespace engine;

namespace drive {
namespace {

/// By the names and words that a way back goes by.
bool leadsBack(const std::string& identity)
{
    std::string lower = identity;
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return std::ranges::any_of(std::array{"back", "close", "cancel", "戻る", "閉じる"},
                               [&](const char* word) { return lower.find(word) != std::string::npos; });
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

/// A touch that no control claims goes to the layers that hear every touch, and to the buttons they hand it to.
bool reaches(const Node& target)
{
    return claims(target) || touchClaimers().empty();
}

/// Where a control is drawn, top first, and what it says: the same screen gives the same order.
auto placeOf(const Rect& rect, const std::string& identity)
{
    return std::tuple(-rect.maxY(), rect.minX(), rect.size.height, rect.size.width, identity);
}

struct Target {
    Ref<Node> node; ///< None for anywhere at all.
    Rect rect;
    std::string identity, kind;
};

/// A screen as the monkey sees it before a touch.
struct Survey {
    std::string front; ///< The front screen's name.
    /// What it could touch, anywhere at all last, and of them the controls not tapped yet that are the newest.
    std::vector<Target> targets, untouched;
    bool dialog = false;     ///< A guard over the whole window hides what lies behind it.
    bool nothingNew = false; ///< Nothing on the screen is of a kind not tried yet.
    std::vector<ScrollView*> scrollers;
};

/// By screen, as `MonkeyMemory::distancesToSomethingNew`.
using Distances = std::map<std::string, int>;

/// A screen counts as stuck when, for a game minute, no touch is claimed by anything but full-window guards.
/// As a curious player does, most touches go to a control that the run has not tapped yet and that a touch there
/// would reach: a kind not tried before the rest of a list, and what every screen shows last. Once nothing on the
/// screen is of a new kind, it scrolls a list on, takes a control that led to a screen that still held something
/// new, or goes back the way it came, unless that way led to a screen that held nothing new. The rest go anywhere.
class Monkey {
public:
    Monkey(Player& player, MonkeyMemory& memory, unsigned seed)
        : _player(player), _memory(memory), _random(seed), _lastAnswer(director().getTotalFrames())
    {
        // Every frame, the finger held or not: texts that cross before a long press and again after it, but not while
        // it lasts, a player has seen only twice for a moment.
        _player.setFrameWatch([this] { watchTexts(); });
    }
    Monkey(const Monkey&) = delete;
    ~Monkey() { _player.setFrameWatch({}); }

    void play(int frameCount);

private:
    struct Tapped {
        std::string from, identity;
        unsigned frame = 0;
    };

    void watchTexts();
    Survey survey(const std::string& front);
    Distances learn(const Survey& seen);
    void scroll(const Survey& seen);
    void touchAControl(Survey& seen, const Distances& distances);
    const Target* tryWhatIsNew(std::vector<Target>& untouched, Vec2& location);
    struct Ways {
        std::vector<const Target*> onward, idle;
    };
    Ways waysFrom(const Survey& seen, const Distances& distances);
    void typeOnce();
    Vec2 pointIn(const Rect& rect);
    /// A touch that a control claims, not only a guard over the whole window, is an answer.
    void noteAnswer();
    unsigned now() const { return director().getTotalFrames(); }

    Player& _player;
    MonkeyMemory& _memory;
    std::mt19937 _random;
    const Rect _window{{0, 0}, director().getWinSize()};
    // Which way each list on the screen is read; held, so that no new list takes the address of one gone.
    struct Onward {
        Ref<ScrollView> list;
        float way = 1;
    };
    std::map<const ScrollView*, Onward> _onwards;
    const TextReceiver* _typing = nullptr; ///< The field that had the focus after the last touch.
    unsigned _lastAnswer = 0;
    std::optional<Tapped> _tapped; ///< The last control tapped, until the screen changes.
    // Texts that cross where they stand, or lie in part under a panel, by when they were first seen so.
    std::map<std::string, unsigned> _faultySince;
};

void Monkey::play(int frameCount)
{
    const unsigned start = now();
    while (now() - start < unsigned(frameCount)) {
        std::vector<std::string> screens = visibleScreens();
        const std::string front = screens.empty() ? "" : screens.back();
        for (std::string& name : screens)
            _memory.screensReached.insert(std::move(name));
        Survey seen = survey(front);
        const Distances distances = learn(seen);
        if (!seen.scrollers.empty() && (_random() % 12 == 0 || (seen.nothingNew && _random() % 3 == 0)))
            scroll(seen);
        else
            touchAControl(seen, distances);
        typeOnce();
        _player.frames(_random() % 8);
        if (now() - _lastAnswer > 60 * FramesPerSecond)
            throw Failure("nothing has taken a touch for a minute");
    }
}

/// In motion or while they fade texts may pass over each other, and under a panel; at rest for half a second, seen so
/// on every frame of it, a player reads one over the other.
void Monkey::watchTexts()
{
    const auto still = [](const ShownText& text) {
        return quoted(text) + format("@%d", text.node->getDisplayedOpacity());
    };
    std::map<std::string, unsigned> stillFaulty;
    const auto watch = [&](const std::string& fault, const std::string& failure) {
        const unsigned since = stillFaulty[fault] = _faultySince.try_emplace(fault, now()).first->second;
        if (now() - since >= FramesPerSecond / 2) {
            const std::vector<std::string> screens = visibleScreens();
            throw Failure("on " + (screens.empty() ? "" : screens.back()) + ", " + failure);
        }
    };
    const std::vector<ShownText> texts = textsOnScreen();
    for (const auto& [first, second] : crossingTexts(texts))
        watch(still(first) + still(second), "texts cross: " + quoted(first) + " crosses " + quoted(second));
    for (const ShownText& covered : coveredTexts(texts))
        watch(still(covered) + describeCover(covered), "a text lies under a panel: " + describeCover(covered));
    _faultySince = std::move(stillFaulty);
}

/// Remembers the controls that show on more than one screen.
Survey Monkey::survey(const std::string& front)
{
    Survey seen{.front = front};
    std::vector<Node*> controls = events().getTouchableNodes();
    for (Node* button : buttonsOnScreen())
        if (std::ranges::find(controls, button) == controls.end())
            controls.push_back(button);
    for (Node* node : controls) {
        const Rect rect = visibleRectOf(*node);
        if (!node->isVisibleInTree() || rect.isEmpty())
            continue;
        seen.targets.push_back({node, rect, identityOf(*node), node->getName() + "/" + classNameOf(*node)});
        const Target& target = seen.targets.back();
        if (const auto [first, isFirst] = _memory.firstSeenOn.try_emplace(target.identity, seen.front);
            !isFirst && first->second != seen.front)
            _memory.shared.insert(target.identity);
        if (!_memory.touched.contains(target.identity))
            seen.untouched.push_back(target);
        // What lies behind a guard over the whole window is out of a player's reach.
        if (rect.size.width >= _window.size.width - 1 && rect.size.height >= _window.size.height - 1 &&
            events().swallowsTouches(node)) {
            seen.dialog = true;
            break;
        }
    }
    // In the order of the screen as it is drawn, not of the nodes behind it: a list that reuses its rows, or built
    // them as its lines arrived, holds the same rows in another order, and the same seed would touch another of them.
    std::ranges::stable_sort(seen.targets, {}, [](const Target& each) { return placeOf(each.rect, each.identity); });
    std::ranges::stable_sort(seen.untouched, {}, [](const Target& each) { return placeOf(each.rect, each.identity); });
    // Anywhere at all comes last: a player aims at what is drawn.
    seen.targets.push_back({nullptr, _window, "", ""});
    seen.scrollers = scrollersOnScreen();
    std::ranges::stable_sort(seen.scrollers, {},
                             [](ScrollView* each) { return placeOf(visibleRectOf(*each), identityOf(*each)); });
    // A list that has gone is forgotten, so that a new one where it lay starts its own way.
    std::erase_if(_onwards, [&](const auto& entry) {
        return std::ranges::find(seen.scrollers, entry.first) == seen.scrollers.end();
    });

    // What a curious player looks at first: a kind of control not tried yet; then one more of a kind tried, such
    // as another row of a list; and only then what every screen shows alike, the footer and the header.
    const auto novelty = [&](const Target& each) {
        return _memory.shared.contains(each.identity) ? 2 : _memory.touchedKinds.contains(each.kind) ? 1 : 0;
    };
    if (!seen.untouched.empty()) {
        const int best = std::ranges::min(seen.untouched | std::views::transform(novelty));
        std::erase_if(seen.untouched, [&](const Target& each) { return novelty(each) != best; });
    }
    seen.nothingNew = seen.untouched.empty() || novelty(seen.untouched.front()) > 0;
    return seen;
}

/// Where the last control led, once the screen has changed; one that leaves the screen as it was leads nowhere.
Distances Monkey::learn(const Survey& seen)
{
    if (_tapped && seen.front != _tapped->from) {
        _memory.leadsTo[_tapped->from][_tapped->identity] = seen.front;
        _tapped.reset();
    } else if (_tapped && now() - _tapped->frame > 2 * FramesPerSecond) {
        _tapped.reset();
    }
    if (!seen.dialog)
        _memory.exhausted[seen.front] = seen.nothingNew;
    return _memory.distancesToSomethingNew();
}

void Monkey::scroll(const Survey& seen)
{
    ScrollView* scroller = seen.scrollers[_random() % seen.scrollers.size()];
    const auto [from, to] =
        scrollStroke(*scroller, _onwards.try_emplace(scroller, Onward{scroller}).first->second.way, _random);
    touch(TouchPhase::Began, from);
    noteAnswer();
    // Still for a moment before it lets go, so that the list does not fly on past rows unseen.
    _player.drag(from, to, FramesPerSecond / 5);
}

/// A control that lies under a dialog is not what a player sees: it tries another. A list of many alike rows counts
/// as one thing among the screen's others: a kind first, then one of its kind. Leaves the touch begun on the target.
const Target* Monkey::tryWhatIsNew(std::vector<Target>& untouched, Vec2& location)
{
    for (int tries = 0; tries < 3 && !untouched.empty(); ++tries) {
        const size_t pick = pickOfAKind(untouched, _random);
        location = pointIn(untouched[pick].rect);
        touch(TouchPhase::Began, location);
        if (reaches(*untouched[pick].node))
            return &untouched[pick];
        touch(TouchPhase::Cancelled, location);
        untouched.erase(untouched.begin() + long(pick));
    }
    return nullptr;
}

/// Once a screen holds nothing of a new kind, a curious player goes the nearest way they remember to something new,
/// or back the way they came (taken to be one screen from it), but not by a way back that led to nothing new. A
/// dialog's cancel is such a way only once it is known to lead to another screen, as a page shown over the screen
/// does: a question's cancel would refuse every question. Idle touches go anywhere but back to what held nothing new.
Monkey::Ways Monkey::waysFrom(const Survey& seen, const Distances& distances)
{
    Ways found;
    int nearest = std::numeric_limits<int>::max();
    for (const Target& each : seen.targets) {
        const auto& known = _memory.leadsTo[seen.front];
        const auto led = known.find(each.identity);
        const auto distance = led == known.end() ? distances.end() : distances.find(led->second);
        const bool worth = distance != distances.end() && led->second != seen.front;
        if (worth || (!seen.dialog && led == known.end() && leadsBack(each.identity))) {
            const int away = worth ? distance->second : 1;
            if (away < nearest)
                found.onward.clear();
            if (away <= nearest)
                found.onward.push_back(&each);
            nearest = std::min(nearest, away);
        }
        if (seen.dialog || led == known.end() || worth || !leadsBack(each.identity))
            found.idle.push_back(&each);
    }
    return found;
}

void Monkey::touchAControl(Survey& seen, const Distances& distances)
{
    const bool curious = _random() % 4 != 0;
    Vec2 location;
    const Target* target = curious ? tryWhatIsNew(seen.untouched, location) : nullptr;
    const auto [ways, idle] = waysFrom(seen, distances);
    if (curious && seen.nothingNew && !ways.empty()) {
        if (target)
            touch(TouchPhase::Cancelled, location);
        target = ways[_random() % ways.size()];
        location = pointIn(target->rect);
        touch(TouchPhase::Began, location);
    }
    if (!target) {
        // Any of them alike, but for a way back to what held nothing new; a dialog is answered whatever its
        // answers lead to. Its guard already hides what lies behind it.
        target = idle[_random() % idle.size()];
        location = pointIn(target->rect);
        touch(TouchPhase::Began, location);
    }
    const bool reached = target->node && reaches(*target->node);
    if (reached)
        _tapped = Tapped{seen.front, target->identity, now()};
    noteAnswer();
    if (_random() % 6 == 0) {
        _player.drag(location, pointIn(_window));
    } else {
        // Some buttons want a long press, and say so.
        _player.tapAt(location, _random() % 10 == 0 ? int(FramesPerSecond + _random() % (3 * FramesPerSecond)) : 1);
        if (reached) {
            _memory.touched.insert(target->identity);
            _memory.touchedKinds.insert(target->kind);
        }
    }
}

/// A player types into a field once, when it takes the focus, rather than filling it past what it takes.
void Monkey::typeOnce()
{
    TextReceiver* field = getTextFocus();
    if (field && field != _typing)
        typeInto(*field, "さる");
    _typing = field;
}

Vec2 Monkey::pointIn(const Rect& rect)
{
    std::uniform_real_distribution<float> unit;
    return rect.origin + Vec2{unit(_random), unit(_random)} * rect.size.vec();
}

void Monkey::noteAnswer()
{
    const auto isControl = [&](const Node* node) {
        return !node || windowRectOf(*node).intersection(_window) != _window;
    };
    if (std::ranges::any_of(touchClaimers(), isControl))
        _lastAnswer = now();
}

} // namespace

/// Up to a few known ways: a player remembers the way to what was new, not the whole map.
std::map<std::string, int> MonkeyMemory::distancesToSomethingNew() const
{
    std::map<std::string, int> distances;
    for (const auto& [screen, isExhausted] : exhausted)
        if (!isExhausted)
            distances[screen] = 0;
    for (int step = 1; step <= 3; ++step)
        for (const auto& [screen, ways] : leadsTo)
            for (const auto& [identity, led] : ways)
                if (const auto known = distances.find(led); known != distances.end() && known->second < step)
                    distances.try_emplace(screen, step);
    return distances;
}

void playMonkey(Player& player, MonkeyMemory& memory, unsigned seed, int frameCount)
{
    Monkey(player, memory, seed).play(frameCount);
    std::cout << "monkey " << seed << " reached " << memory.screensReached.size() << " screens:";
    for (const std::string& name : memory.screensReached)
        std::cout << ' ' << name;
    std::cout << std::endl;
}

} // namespace drive
