// A clip is a list of moves, each of which gives keys for some properties of one node. Clips are laid end to end on the
// layout's one timeline.
#include "tools/content/language/Functions.h"
#include "tools/content/layouts/Box.h"

#include <algorithm>
#include <charconv>

namespace content {
namespace {

using engine::KeyEasing;
using engine::TrackProperty;
using engine::Vec3;

/// How a written value relates to the one that the layout gave the node.
enum class Relation { Absolute, Added, Multiplied };

// Links a key of a move to the property it drives. Several keys may drive one property, and one
// key may have several entries.
struct Channel {
    std::string_view key;
    TrackProperty property;
    Relation relation = Relation::Absolute;
};

// "scale" stands twice so that one written number drives both axes. `addMove()` goes through the
// table in order, so when two keys of a move give the same property at the same frame, the later
// entry wins: "dx" over "x", and "scaleX" over "scale".
constexpr Channel Channels[] = {
    {"x", TrackProperty::X},
    {"y", TrackProperty::Y},
    {"dx", TrackProperty::X, Relation::Added},
    {"dy", TrackProperty::Y, Relation::Added},
    {"scale", TrackProperty::ScaleX, Relation::Multiplied},
    {"scale", TrackProperty::ScaleY, Relation::Multiplied},
    {"scaleX", TrackProperty::ScaleX, Relation::Multiplied},
    {"scaleY", TrackProperty::ScaleY, Relation::Multiplied},
    {"rotation", TrackProperty::Rotation, Relation::Added},
    {"opacity", TrackProperty::Opacity},
    {"color", TrackProperty::Color},
    {"visible", TrackProperty::Visible},
    {"image", TrackProperty::Image},
};

int frameOf(const std::string& text, const Value& place)
{
    // The -1 also catches an empty text and a number too large for an int, since `from_chars`
    // leaves `frame` alone in both cases. "12a" and "2.5" fail because reading stops before the
    // end.
    int frame = -1;
    if (std::from_chars(text.data(), text.data() + text.size(), frame).ptr != text.data() + text.size() || frame < 0)
        place.fail("\"" + text + "\" is not a frame number");
    return frame;
}

Vec3 channelsOf(engine::Color color)
{
    return {color.r, color.g, color.b};
}

// The state that the layout itself gives the node, with the engine property's neutral value where
// nothing was set: 0 for position and rotation, 1 for scale, 255 for opacity. A single number sits
// in the first component. The frame is left to the caller.
engine::TimelineKey restingKey(const Box& box, TrackProperty property)
{
    const engine::CommonProperties& common = box.node.common;
    const auto key = [](float value) { return engine::TimelineKey{.value = {value, 0, 0}}; };
    switch (property) {
    case TrackProperty::X: return key(common.position.value_or(engine::Vec2(0)).x);
    case TrackProperty::Y: return key(common.position.value_or(engine::Vec2(0)).y);
    case TrackProperty::ScaleX: return key(common.scale.value_or(engine::Vec2(1)).x);
    case TrackProperty::ScaleY: return key(common.scale.value_or(engine::Vec2(1)).y);
    case TrackProperty::Rotation: return key(common.rotation.value_or(0));
    case TrackProperty::Opacity: return key(common.opacity.value_or(255));
    case TrackProperty::Visible: return key(common.visible.value_or(true));
    case TrackProperty::Color: return {.value = channelsOf(common.color.value_or(engine::Color::White))};
    case TrackProperty::Image: break;
    }
    return {.image = box.node.own.image.value_or(engine::ImageSource())};
}

/// The way down to a node, without the root.
using Route = std::vector<Box*>;

// Goes depth first, each parent before its children, and stores a copy of the way at every node.
// The routes point into the `children` vectors, so these must not grow or be reordered while the
// routes are in use.
void collectRoutes(Box& parent, Route& way, std::vector<Route>& routes)
{
    for (Box& child : parent.children) {
        way.push_back(&child);
        routes.push_back(way);
        collectRoutes(child, way, routes);
        way.pop_back();
    }
}

// Works in three passes: it gathers the keys of all clips, adds resting keys where asked, and then
// writes out clips and tracks. The second pass needs the keys of every clip, and nameless nodes
// are named during the third, so that moves are matched against the names as written. One object
// compiles once, because the timeline is moved out at the end.
class ClipCompiler {
public:
    ClipCompiler(Box& root, LayoutContext& context) : _root(root), _context(context)
    {
        Route way;
        collectRoutes(root, way, _routes);
    }

    engine::TimelineData compile(const Value& clips)
    {
        for (const auto& [name, moves] : clips.entries()) {
            // Each clip begins one frame after the longest reach so far, so that neighbours share
            // no frame: if the first ends at 30, the next starts at 31.
            const int start = _clips.empty() ? 0 : _timeline.duration + 1;
            _clips.push_back({.frames = {name, start, start}});
            addMoves(moves);
            _timeline.duration = std::max(_timeline.duration, _clips.back().frames.endFrame);
        }
        for (Clip& clip : _clips) {
            if (clip.rests)
                addRestingKeys(clip);
        }
        for (const Clip& clip : _clips)
            emit(clip);
        // A stable sort keeps events of the same frame in the order of writing.
        std::ranges::stable_sort(_timeline.events, {}, &engine::TimelineEvent::frame);
        return std::move(_timeline);
    }

private:
    /// An index into `_routes`, where -1 is the root, and a property.
    using Target = std::pair<int, TrackProperty>;
    static constexpr int Root = -1;

    // The keys are sorted by target and then by frame. `emit()` relies on this to write each track
    // in ascending order.
    struct Clip {
        engine::TimelineClip frames;
        std::map<Target, std::map<int, engine::TimelineKey>> keys;
        // Set as soon as one move of the clip asks for "rest".
        bool rests = false;
    };

    const Box& boxAt(int route) const { return route == Root ? _root : *_routes[route].back(); }

    /// "pop-in Panel" is short for {use: pop-in, node: Panel}.
    Value stockMove(const Value& words) const
    {
        // Splits at the first space, so the rest may be a path or a name with spaces. Without a
        // space there is no "node", and `routeTo()` picks the default one.
        const size_t space = words.text().find(' ');
        Value::Map move{{"use", Value(words.text().substr(0, space), words.where())}};
        if (space != std::string::npos)
            move.emplace_back("node", Value(words.text().substr(space + 1), words.where()));
        return _context.scope.expand(Value(std::move(move), words.where()));
    }

    // Takes a move, a stock move's name, or a list of these, nested to any depth. A null clip has
    // no moves and ends on the frame where it starts.
    void addMoves(const Value& moves)
    {
        if (moves.isMap())
            return addMove(moves);
        if (moves.isText())
            return addMove(stockMove(moves));
        for (const Value& move : moves.items())
            addMoves(move);
    }

    void addMove(const Value& move)
    {
        std::vector<std::string_view> known{"node", "delay", "ease", "frames", "events", "start", "rest"};
        std::ranges::transform(Channels, std::back_inserter(known), &Channel::key);
        move.allowKeys(known);

        Clip& clip = _clips.back();
        // An absolute frame of the shared timeline in place of the one following the previous
        // clips. It resets both ends of the clip, hence the demand that no keys exist yet.
        if (move.has("start")) {
            if (!clip.keys.empty())
                move["start"].fail("\"start\" belongs in a clip's first move");
            clip.frames.startFrame = clip.frames.endFrame = frameOf(move["start"].text(), move["start"]);
        }
        // Frames inside a move count from here: with the clip starting at 31 and a delay of 5, a
        // key at 10 lands on frame 46.
        const int origin = clip.frames.startFrame + frameOf(move["delay"].text("0"), move["delay"]);
        clip.rests |= move["rest"].flag(false);
        // By default the clip reaches one frame past the origin, even if its keys all lie at frame
        // 0.
        reach(origin + move["frames"].integer(1));
        for (const auto& [frame, name] : move["events"].entries())
            _timeline.events.push_back({reach(origin + frameOf(frame, name)), name.text()});
        for (const Channel& channel : Channels) {
            if (move.has(channel.key))
                addKeys(move, channel, origin);
        }
    }

    /// Makes the clip last at least until the frame.
    int reach(int frame)
    {
        _clips.back().frames.endFrame = std::max(_clips.back().frames.endFrame, frame);
        return frame;
    }

    // Keys come as a map from frame to value, or as one value that stands for frame 0. Either way
    // a value may be paired with its own easing, which replaces the "ease" of the move.
    void addKeys(const Value& move, const Channel& channel, int origin)
    {
        const int route = routeTo(move["node"]);
        const Value written = move[channel.key];
        for (const auto& [frame, entry] : written.isMap() ? written.entries() : Value::Map{{"0", written}}) {
            if (entry.isList() && entry.items().size() != 2)
                entry.fail("a key is a value or [value, easing]");
            engine::TimelineKey key = keyOf(entry.isList() ? entry.items()[0] : entry, channel, boxAt(route));
            key.frame = reach(origin + frameOf(frame, entry));
            key.easing = easingOf(entry.isList() ? entry.items()[1] : move["ease"]);
            // A later move that gives the same property of the same node at the same frame
            // replaces the earlier key.
            _clips.back().keys[{route, channel.property}][key.frame] = key;
        }
    }

    engine::TimelineKey keyOf(const Value& value, const Channel& channel, const Box& box)
    {
        // Images and colours do not fit in a single number, so they are taken as written, without
        // regard to the relation.
        if (channel.property == TrackProperty::Image)
            return {.image = _context.image(value)};
        if (channel.property == TrackProperty::Color)
            return {.value = channelsOf(colorOf(value, _context.scope).rgb())};
        const float number = channel.property == TrackProperty::Visible ? float(value.flag()) : value.real();
        // On a node resting at x 100, "dx: -20" gives 80 and "x: -20" gives -20. On a node scaled
        // to 0.5, "scale: 1.2" gives 0.6.
        const float resting = restingKey(box, channel.property).value.x;
        const float result = channel.relation == Relation::Added        ? resting + number
                             : channel.relation == Relation::Multiplied ? resting * number
                                                                        : number;
        return {.value = {result, 0, 0}};
    }

    /// A node is named by the end of its path, as much of it as makes it unique; "." is the root.
    int routeTo(const Value& node) const
    {
        // Without a name, the move goes to the first node marked "animated", parents before
        // children, or to the root if none is marked.
        if (node.isNull()) {
            const auto marked = std::ranges::find_if(
                _routes, [](const Route& route) { return route.back()->source["animated"].flag(false); });
            return marked == _routes.end() ? Root : int(marked - _routes.begin());
        }
        if (node.text() == ".")
            return Root;
        std::vector<int> found;
        for (size_t index = 0; index < _routes.size(); ++index) {
            // A nameless node adds an empty step, so an Icon inside a nameless group has the path
            // "//Icon", which still ends in "/Icon".
            std::string path;
            for (const Box* box : _routes[index])
                path += "/" + box->node.name;
            // A full path wins at once, even if deeper nodes end the same way: "Panel" means the
            // root's own child before "Shop/Panel". The leading slash keeps "Panel" from matching
            // "BigPanel".
            if (path == "/" + node.text())
                return int(index);
            if (path.ends_with("/" + node.text()))
                found.push_back(int(index));
        }
        if (found.size() != 1)
            node.fail((found.empty() ? "no node is named \"" : "several nodes are named \"") + node.text() + "\"");
        return found.front();
    }

    // Gives the clip a key at its first frame for each property that some clip moves, so that what
    // another clip changed returns to the layout's state.
    void addRestingKeys(Clip& clip) const
    {
        for (const Clip& other : _clips) {
            for (const auto& [target, keys] : other.keys) {
                engine::TimelineKey key = restingKey(boxAt(target.first), target.second);
                key.frame = clip.frames.startFrame;
                // `insert` leaves a target that the clip already moves as it is. For the same
                // reason nothing is added while the loop walks the clip's own keys.
                clip.keys.insert({target, {{key.frame, key}}});
            }
        }
    }

    // Every target becomes one track that spans the whole clip, even when its keys cover a part of
    // it.
    void emit(const Clip& clip)
    {
        _timeline.clips.push_back(clip.frames);
        for (const auto& [target, keys] : clip.keys) {
            engine::TimelineTrack track{pathOf(target.first), target.second, clip.frames.startFrame,
                                        clip.frames.endFrame};
            for (const auto& entry : keys)
                track.keys.push_back(entry.second);
            _timeline.tracks.push_back(std::move(track));
        }
    }

    // A track finds its node by names, so each nameless node on the way gets one: "group1",
    // "group2" and so on. The name stays on the box, and later tracks through it use the same. The
    // root has an empty path.
    std::vector<std::string> pathOf(int route)
    {
        std::vector<std::string> path;
        for (Box* box : route == Root ? Route() : _routes[route]) {
            if (box->node.name.empty())
                box->node.name = "group" + std::to_string(++_namesGiven);
            path.push_back(box->node.name);
        }
        return path;
    }

    Box& _root;
    LayoutContext& _context;
    std::vector<Route> _routes;
    std::vector<Clip> _clips;
    engine::TimelineData _timeline;
    int _namesGiven = 0;
};

} // namespace

engine::TimelineData compileClips(const Value& clips, Box& root, LayoutContext& context)
{
    return ClipCompiler(root, context).compile(clips);
}

} // namespace content
