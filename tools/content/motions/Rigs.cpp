/*
 * Turns the source of rigs into the parts, keyed tracks and events of a cut-out file, and rescales
 * a finished file for denser pictures. Each rig gets its own RigCompiler, which reads parts, limbs
 * and motions in that order, because the later ones look up the earlier ones. Poses are gathered
 * as maps from channel to value, so a later write to a channel replaces an earlier one, and a list
 * of keyed poses becomes one curve per channel. Nested players are linked once the motions of all
 * rigs exist. applyDensity reads those links, so it must run after compileRigs.
 */
#include "tools/content/motions/Rigs.h"

#include "tools/content/language/Functions.h"
#include "tools/content/language/Scope.h"
#include "tools/content/motions/Limbs.h"

#include <algorithm>

namespace content {
namespace {

using cutout::Property;
using engine::KeyEasing;

/// A property of a part.
using Channel = std::pair<int32_t, Property>;
using Pose = std::map<Channel, float>;

// Counts the steps of readPose, not the poses: a name is one step and the map it leads to is
// another. Starting from a name in a key, a chain of eight poses that are like one another still
// passes, and a ninth goes too deep.
constexpr int DeepestLikeness = 16;

// Gives the position in the list, which is how the file refers to a part, cell or motion. The
// asker is the value that holds the name, so the error points at the place that used it.
template <class Named>
int32_t indexOf(const std::vector<Named>& all, const std::string& name, const char* kind, const Value& asker)
{
    const auto found = std::ranges::find(all, name, &Named::name);
    if (found == all.end())
        asker.fail(std::string("no ") + kind + " is named \"" + name + "\"");
    return int32_t(found - all.begin());
}

cutout::Blend blendOf(const Value& word)
{
    using cutout::Blend;
    if (word.isNull())
        return Blend::Normal;
    return word.choice<Blend>({{"normal", Blend::Normal},
                               {"add", Blend::Additive},
                               {"multiply", Blend::Multiply},
                               {"screen", Blend::Screen}});
}

// A pose holds everything as floats, so indices, flags and color levels are turned back into their
// own types here.
void setRest(cutout::Part& part, Property property, float value)
{
    // Undoes the division by 255 in readProperties. It rounds because the product may land just
    // under the whole number, and cutting that off would lose a level.
    const auto level = [&] { return uint8_t(std::lround(value * 255)); };
    switch (property) {
    case Property::X: part.position.x = value; break;
    case Property::Y: part.position.y = value; break;
    case Property::Rotation: part.rotation = value; break;
    case Property::ScaleX: part.scale.x = value; break;
    case Property::ScaleY: part.scale.y = value; break;
    case Property::Opacity: part.opacity = value; break;
    case Property::Red: part.color.r = level(); break;
    case Property::Green: part.color.g = level(); break;
    case Property::Blue: part.color.b = level(); break;
    case Property::Cell: part.cell = int32_t(value); break;
    case Property::Order: part.order = int32_t(value); break;
    case Property::Visible: part.visible = value != 0; break;
    }
}

// Serves for one rig: compile moves the gathered rig into the file, so it is called once per
// object.
class RigCompiler {
public:
    RigCompiler(const Value& source, cutout::MotionFile& file) : _source(source), _file(file) {}

    void compile()
    {
        _source.allowKeys({"parts", "limbs", "poses", "motions"});
        for (const Value& part : _source.required("parts").items())
            addPart(part);
        // Limbs have to be complete before the first motion, since addMotion bakes all of them
        // into it.
        for (const Value& limb : _source["limbs"].items())
            addLimb(limb);
        for (const Value& motion : _source["motions"].items())
            addMotion(motion);
        // Goes in last, because addMotion takes the number of rigs so far as the index of this
        // one. With two rigs already in the file, these motions say rig 2, and this line makes
        // that true.
        _file.rigs.push_back(std::move(_rig));
    }

private:
    int32_t partNamed(const Value& name) const { return indexOf(_rig.parts, name.text(), "part", name); }

    void addPart(const Value& source)
    {
        cutout::Part part;
        part.name = source.required("name").text();
        // Names must be unique because limbs, poses and parents find a part by name, and the
        // search stops at the first match.
        if (std::ranges::count(_rig.parts, part.name, &cutout::Part::name) > 0)
            source.fail("there is already a part \"" + part.name + "\"");
        // The part itself joins the list at the end of this method, so a parent must be listed
        // before its children and no part can be its own parent.
        part.parent = source.has("parent") ? partNamed(source["parent"]) : cutout::None;
        part.blend = blendOf(source["blend"]);
        Pose rest;
        // Rest values go through the same reader as keyed ones. The index 0 has no meaning here,
        // as the loop below takes just the property from each channel. The key "plays" is left for
        // linkNestedPlayers.
        readProperties(source.without({"name", "parent", "blend", "plays"}), 0, rest);
        for (const auto& [channel, value] : rest)
            setRest(part, channel.second, value);
        _rig.parts.push_back(std::move(part));
    }

    void addLimb(const Value& source)
    {
        source.allowKeys({"upper", "lower", "reaches", "length", "bend"});
        Limb limb{.upper = partNamed(source.required("upper")),
                  .lower = source.has("lower") ? partNamed(source["lower"]) : cutout::None,
                  .target = partNamed(source.required("reaches")),
                  .length = source.required("length").real(),
                  .bend = source["bend"].real(1)};
        if (limb.length <= 0)
            source.fail("a limb's length must be above 0");
        // The lower part's rest position is measured from the upper one, with y growing upwards:
        // [0, -40] passes, while [0, 40] and [5, -40] fail. A limb without a lower part skips
        // this.
        if (limb.lower != cutout::None) {
            const cutout::Part& lower = _rig.parts[limb.lower];
            if (lower.parent != limb.upper || lower.position.x != 0 || lower.position.y >= 0)
                source.fail("the lower part must hang straight below the upper one");
        }
        _limbs.push_back(limb);
    }

    // Writes what the source states and leaves the rest of the pose alone, which is what lets
    // poses be laid over each other. A null counts as not stated.
    void readProperties(const Value& source, int32_t part, Pose& pose) const
    {
        const auto set = [&](Property property, float value) { pose[{part, property}] = value; };
        const auto setPair = [&](Property first, Property second, engine::Vec2 values) {
            set(first, values.x);
            set(second, values.y);
        };
        source.allowKeys({"at", "x", "y", "turn", "scale", "opacity", "color", "cell", "order", "visible"});
        for (const auto& [key, value] : source.entries()) {
            if (value.isNull())
                continue;
            if (key == "at") {
                setPair(Property::X, Property::Y, pairOf(value));
            } else if (key == "scale") {
                setPair(Property::ScaleX, Property::ScaleY, pairOf(value));
            } else if (key == "color") {
                // The scope is empty, so the color cannot use names from the document's scope.
                // Levels are kept from 0 to 1, and alpha is not read, because opacity is a
                // property of its own.
                const engine::Rgba color = colorOf(value, Scope(Scope::Tables()));
                set(Property::Red, color.r / 255.f);
                set(Property::Green, color.g / 255.f);
                set(Property::Blue, color.b / 255.f);
            } else if (key == "cell") {
                set(Property::Cell, cellNamed(value));
            } else if (key == "visible") {
                set(Property::Visible, value.flag());
            } else {
                // These keys need no conversion. A key newly allowed above needs its own branch or
                // a row in this table, or at() throws.
                static const std::map<std::string, Property> Plain{{"x", Property::X},
                                                                   {"y", Property::Y},
                                                                   {"turn", Property::Rotation},
                                                                   {"opacity", Property::Opacity},
                                                                   {"order", Property::Order}};
                set(Plain.at(key), value.real());
            }
        }
    }

    // The index travels as a float like the other properties. Cells must be in the file before a
    // rig is compiled, and the word "none" is taken, so a cell of that name cannot be reached.
    float cellNamed(const Value& name) const
    {
        return float(name.text() == "none" ? cutout::None : indexOf(_file.cells, name.text(), "cell", name));
    }

    /// A number is a turn, a text is a cell, and a list is [x, y] or [x, y, turn].
    void readPlacement(const Value& source, int32_t part, Pose& pose) const
    {
        if (source.isNumber()) {
            pose[{part, Property::Rotation}] = source.real();
        } else if (source.isText()) {
            pose[{part, Property::Cell}] = cellNamed(source);
        } else if (source.isList()) {
            // [10, 20] leaves the turn as an earlier layer set it, while [10, 20, 0] turns the
            // part back to 0.
            constexpr Property Listed[] = {Property::X, Property::Y, Property::Rotation};
            const Value::List& numbers = source.items();
            if (numbers.size() < 2 || numbers.size() > std::size(Listed))
                source.fail("expected [x, y] or [x, y, turn]");
            for (size_t index = 0; index < numbers.size(); ++index)
                pose[{part, Listed[index]}] = numbers[index].real();
        } else {
            readProperties(source, part, pose);
        }
    }

    /// A pose's name, a list of poses laid over each other, or a map of parts.
    void readPose(const Value& source, Pose& pose, int depth = 0) const
    {
        // A name can lead back to itself through "like" or through a list, and the depth is what
        // ends that recursion.
        if (depth > DeepestLikeness)
            source.fail("a pose cannot be like itself");
        if (source.isText()) {
            if (!_source["poses"].has(source.text()))
                source.fail("no pose is named \"" + source.text() + "\"");
            readPose(_source["poses"][source.text()], pose, depth + 1);
        } else if (source.isMap()) {
            // The base is read first so that this map's own placements overwrite it. Without a
            // "like" the value is null and takes the last branch, which relies on null having no
            // items.
            readPose(source["like"], pose, depth + 1);
            for (const auto& [name, placement] : source.entries()) {
                if (name != "like")
                    readPlacement(placement, indexOf(_rig.parts, name, "part", placement), pose);
            }
        } else {
            for (const Value& layer : source.items())
                readPose(layer, pose, depth + 1);
        }
    }

    /// Whatever one key sets, the others hold at rest unless they set it too.
    void readKeys(const Value& keys, std::map<Channel, engine::Curve<float>>& curves) const
    {
        // The poses and the timing grow together, so poses[i] belongs to the key at timing[i].
        std::vector<Pose> poses;
        engine::Curve<float> timing;
        std::set<Channel> channels;
        for (const Value& key : keys.items()) {
            const Value::List& fields = key.items();
            if (fields.size() < 2 || fields.size() > 3)
                key.fail("expected [frame, pose] or [frame, pose, easing]");
            // Two keys on the same frame fail as well, so times rise strictly within one list of
            // keys.
            if (!timing.empty() && fields[0].real() <= timing.back().time)
                key.fail("keys must be in the order of their frames");
            timing.push_back({fields[0].real(), 0, fields.size() > 2 ? easingOf(fields[2]) : KeyEasing::InOut});
            readPose(fields[1], poses.emplace_back());
            for (const auto& [channel, value] : poses.back())
                channels.insert(channel);
        }
        for (const Channel& channel : channels) {
            // Copies the times and easings; the values follow below. If an earlier layer or the
            // main keys already had this channel, their curve is replaced whole and not mixed with
            // this one.
            engine::Curve<float>& curve = curves[channel] = timing;
            const float rest = restValue(_rig.parts[channel.first], channel.second);
            // If x rests at 3 and the first of two keys sets it to 8, the curve runs from 8 back
            // to 3.
            for (size_t index = 0; index < curve.size(); ++index)
                curve[index].value = poses[index].contains(channel) ? poses[index][channel] : rest;
        }
    }

    void addMotion(const Value& source)
    {
        source.allowKeys({"name", "frames", "fps", "keys", "layers", "events"});
        cutout::Motion motion;
        motion.name = source.required("name").text();
        // The name must be unique among the motions of all rigs, since "plays" searches the whole
        // file.
        if (std::ranges::count(_file.motions, motion.name, &cutout::Motion::name) > 0)
            source.fail("there is already a motion \"" + motion.name + "\"");
        motion.rig = int32_t(_file.rigs.size());
        motion.frameCount = source.required("frames").integer();
        motion.framesPerSecond = source["fps"].integer(motion.framesPerSecond);

        // Keyed by channel, so the motion gets one track per channel, ordered by part and then by
        // property.
        std::map<Channel, engine::Curve<float>> curves;
        readKeys(source["keys"], curves);
        for (const Value& layer : source["layers"].items())
            readKeys(layer, curves);
        for (auto& [channel, curve] : curves)
            motion.tracks.push_back({channel.first, channel.second, std::move(curve)});
        // Runs when the keyed curves have become tracks, since the limb is baked from the rig and
        // the motion together.
        for (const Limb& limb : _limbs)
            bakeLimb(limb, _rig, motion);

        for (const Value& event : source["events"].items())
            motion.userData.push_back(eventOf(event, motion.frameCount));
        // Events may be listed in any order. The sort is stable, so events on the same frame keep
        // the order of the source.
        std::ranges::stable_sort(motion.userData, {}, &cutout::UserDataKey::frame);
        _file.motions.push_back(std::move(motion));
    }

    static cutout::UserDataKey eventOf(const Value& source, int frameCount)
    {
        source.allowKeys({"frame", "text", "integer"});
        cutout::UserDataKey event;
        event.frame = source.required("frame").integer();
        // Frames count from 0, so a motion of 30 frames takes events on frames 0 to 29.
        if (event.frame < 0 || event.frame >= frameCount)
            source.fail("the motion never reaches frame " + std::to_string(event.frame));
        if (source.has("text"))
            event.text = source["text"].text();
        if (source.has("integer"))
            event.integer = source["integer"].integer();
        return event;
    }

    // The source and the file are referred to, not copied, and must outlive the compiler.
    const Value& _source;
    cutout::MotionFile& _file;
    cutout::Rig _rig;
    std::vector<Limb> _limbs;
};

/// Comes last, since a part plays a motion of a later rig.
void linkNestedPlayers(const Value& parts, cutout::Rig& rig, const std::vector<cutout::Motion>& motions)
{
    // The same index fits both lists because addPart adds one part for each item, in order.
    for (size_t index = 0; index < rig.parts.size(); ++index) {
        if (const Value name = parts.items()[index]["plays"]; !name.isNull())
            rig.parts[index].nestedMotion = indexOf(motions, name.text(), "motion", name);
    }
}

/// Roots of the outermost players shrink; everything inside them is measured in pixels.
float densityFactor(Property property, bool isOutermost, float density)
{
    // The children inherit the root's smaller scale, so their offsets must grow to stay in place.
    // With a density of 2 a root's scale of 1 becomes 0.5 and a child's x of 30 becomes 60, which
    // shows at 30 again.
    if (isOutermost)
        return property == Property::ScaleX || property == Property::ScaleY ? 1 / density : 1;
    return property == Property::X || property == Property::Y ? density : 1;
}

} // namespace

void compileRigs(const Value& rigs, cutout::MotionFile& file)
{
    for (const Value& rig : rigs.items())
        RigCompiler(rig, file).compile();
    // Pairs sources and rigs by index from 0, so the file must have no rigs when compileRigs
    // begins.
    for (size_t index = 0; index < file.rigs.size(); ++index)
        linkNestedPlayers(rigs.items()[index]["parts"], file.rigs[index], file.motions);
}

void applyDensity(cutout::MotionFile& file, float density)
{
    for (cutout::Cell& cell : file.cells) {
        cell.rect = {cell.rect.origin * density, cell.rect.size * density};
        cell.pivot *= density;
    }
    // A rig that another one plays already sits below a shrunken root. Shrinking its own root too
    // would make it too small by the density once more.
    std::set<size_t> nestedRigs;
    for (const cutout::Rig& rig : file.rigs) {
        for (const cutout::Part& part : rig.parts) {
            if (part.nestedMotion != cutout::None)
                nestedRigs.insert(file.motions[part.nestedMotion].rig);
        }
    }
    // Rest values and keys share this rule, so a part does not jump when a track takes over from
    // its rest value.
    const auto factor = [&](size_t rig, const cutout::Part& part, Property property) {
        return densityFactor(property, part.parent == cutout::None && !nestedRigs.contains(rig), density);
    };
    for (size_t rig = 0; rig < file.rigs.size(); ++rig) {
        for (cutout::Part& part : file.rigs[rig].parts) {
            part.position *= factor(rig, part, Property::X);
            part.scale *= factor(rig, part, Property::ScaleX);
        }
    }
    for (cutout::Motion& motion : file.motions) {
        for (cutout::Track& track : motion.tracks) {
            // Turns, colors, cells and the like have no size in them and get a factor of 1.
            for (auto& key : track.keys)
                key.value *= factor(motion.rig, file.rigs[motion.rig].parts[track.part], track.property);
        }
    }
}

} // namespace content
