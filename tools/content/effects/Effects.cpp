/*
 * Turns effect documents into jobs for emitter files, arc models and the shader pack. The bytes
 * are encoded while planning and handed to addFile, so the sources are not needed once the jobs
 * run. An effect lists the textures and models named by its emitters as needs, and an arc lists
 * its texture, so that these are packaged along with it.
 */
#include "tools/content/effects/Effects.h"

#include "platform/effects/EffectFile.h"
#include "platform/engine/core/Planar.h"
#include "tools/content/language/Functions.h"

#include <algorithm>
#include <numbers>

namespace content {
namespace {

using engine::Vec2;

constexpr float DegreesPerSegment = 7.5f;

/// The runtime's own checks give the reason when it would refuse the file.
template <class File>
std::string encoded(const File& file, const Value& source)
{
    // The bytes are decoded just for the check: the decoded file is dropped, and a refusal is
    // reported at `source`.
    const std::string bytes = file.encode();
    if (std::string error; !File::decode(bytes, error))
        source.fail(error);
    return bytes;
}

// Names both the files that arcs make and the models that effects need, so that the two agree.
std::string modelPath(const std::string& folder, const std::string& name)
{
    return folder + "/output/model/" + name + ".m3r";
}

/// One value, or a map from times to values.
template <class Read>
auto curveOf(const Value& source, engine::KeyEasing easing, Read read)
{
    engine::Curve<decltype(read(source))> curve;
    // A missing value gives a curve without keys, not one with a key of zero.
    if (source.isNull())
        return curve;
    // A single value is read as if it had been written as a map with the time "0".
    for (const auto& [time, value] : source.isMap() ? source.entries() : Value::Map{{"0", source}}) {
        char* end = nullptr;
        curve.push_back({std::strtof(time.c_str(), &end), read(value), easing});
        // The whole text has to be a number: "1.5s" is refused because reading stops at the s.
        if (*end != '\0')
            value.fail("\"" + time + "\" is not a time");
    }
    // Times are compared as numbers, since as text "10" would come before "2". Keys with equal
    // times, such as "1" and "1.0", keep the order of the entries.
    std::ranges::stable_sort(curve, {}, [](const auto& key) { return key.time; });
    return curve;
}

effects::Emitter emitterOf(const Value& source, Vec2 origin, const Scope& scope)
{
    // A new key has to be listed here as well as read below.
    source.allowKeys({"texture", "model",  "additive", "pivot",   "count",  "start",     "duration",
                      "life",    "period", "at",       "opacity", "squash", "direction", "even",
                      "radius",  "box",    "speed",    "drag",    "orbit",  "drift",     "gravity",
                      "size",    "vary",   "rotation", "spin",    "aimed",  "flatten",   "scale",
                      "turn",    "offset", "color",    "alpha",   "scroll", "ease"});
    const auto pair = [&](std::string_view key, Vec2 fallback) {
        return source.has(key) ? pairOf(source[key]) : fallback;
    };
    const auto range = [&](std::string_view key, effects::Range fallback = {}) {
        const Vec2 ends = pair(key, {fallback.min, fallback.max});
        return effects::Range{ends.x, ends.y};
    };
    const auto number = [](const Value& value) { return value.real(); };
    // Channels go from 0-255 to 0-1. The colour's own alpha is dropped, so transparency has to
    // come from the `alpha` curve.
    const auto color = [&](const Value& value) {
        const engine::Rgba rgba = colorOf(value, scope);
        return engine::Vec3(rgba.r, rgba.g, rgba.b) / 255.f;
    };
    // `ease` shapes scale, turn, offset and scroll. Opacity, color and alpha run linearly whatever
    // it says.
    const engine::KeyEasing ease = easingOf(source["ease"]), linear = engine::KeyEasing::Linear;
    // Supplies many of the fallbacks below, so that a default changed in Emitter itself carries
    // over to the sources.
    const effects::Emitter plain;
    // Designated initialisers must follow the order in which Emitter declares its fields. The path
    // gets one key, at time 0: with origin (10, 0) and `at` (5, 2) it is (15, 2).
    return {
        .texture = source["texture"].text(""),
        .model = source["model"].text(""),
        .blend = source["additive"].flag(false) ? effects::Blend::Additive : effects::Blend::Normal,
        .pivot = pair("pivot", plain.pivot),
        .count = source["count"].integer(1),
        .start = source["start"].real(0),
        .duration = source["duration"].real(0),
        .life = range("life", plain.life),
        .period = source["period"].real(0),
        .path = {{0, origin + pair("at", Vec2(0))}},
        .opacity = curveOf(source["opacity"], linear, number),
        .squash = pair("squash", plain.squash),
        .direction = range("direction", plain.direction),
        .evenlySpread = source["even"].flag(false),
        .radius = range("radius"),
        .box = pair("box", plain.box),
        .speed = range("speed"),
        .drag = source["drag"].real(0),
        .orbit = range("orbit"),
        .drift = pair("drift", plain.drift),
        .gravity = pair("gravity", plain.gravity),
        .size = pair("size", plain.size),
        .sizeFactor = range("vary", plain.sizeFactor),
        .rotation = range("rotation"),
        .spin = range("spin"),
        .facesTravel = source["aimed"].flag(false),
        .flatten = pair("flatten", plain.flatten),
        .scale = curveOf(source["scale"], ease, pairOf),
        .turn = curveOf(source["turn"], ease, number),
        .offset = curveOf(source["offset"], ease, pairOf),
        .color = curveOf(source["color"], linear, color),
        .alpha = curveOf(source["alpha"], linear, number),
        .scroll = curveOf(source["scroll"], ease, pairOf),
    };
}

/// A list may hold lists, and a map with `emitters` is a group, so that a template can give several.
void gatherEmitters(const Value& source, Value::List& emitters)
{
    // A map without `emitters` is one emitter. The rest is opened depth first in the written
    // order, so [a, {emitters: [b, [c]]}, d] gives a, b, c, d.
    if (source.isMap() && !source.has("emitters"))
        return emitters.push_back(source);
    if (source.isMap())
        source.allowKeys({"emitters"});
    for (const Value& item : source.isMap() ? source["emitters"].items() : source.items())
        gatherEmitters(item, emitters);
}

void planEffect(Plan& plan, const std::string& folder, const Value& source, const Scope& scope)
{
    source.allowKeys({"name", "origin", "scale", "emitters"});
    effects::EffectFile effect;
    if (source.has("scale"))
        effect.scale = pairOf(source["scale"]);
    const Vec2 origin = source.has("origin") ? pairOf(source["origin"]) : Vec2(0);

    Value::List emitters;
    gatherEmitters(source.required("emitters"), emitters);
    std::vector<Need> needs;
    for (const Value& item : emitters) {
        // This reference holds only until the next emplace_back, which may move the elements.
        const effects::Emitter& emitter = effect.emitters.emplace_back(emitterOf(item, origin, scope));
        if (!emitter.model.empty())
            needs.push_back({modelPath(folder, emitter.model), item.where()});
        if (!emitter.texture.empty())
            needs.push_back({folder + "/texture/" + emitter.texture + ".png", item.where()});
    }
    plan.addFile(source.where(), folder + "/output/bmsln/" + source.required("name").text() + ".bmb",
                 encoded(effect, source), std::move(needs));
}

/// A band along a circle of diameter 1. The picture's width runs along it, and its top is the outer edge.
void planArc(Plan& plan, const std::string& folder, const Value& source)
{
    source.allowKeys({"name", "texture", "sweep", "width", "pointed"});
    effects::ModelFile model{source.required("texture").text()};
    const Vec2 sweep = pairOf(source.required("sweep"));
    // One segment for each full 7.5 degrees: a sweep of 90 gives 12 and one of 10 gives 1. There
    // is at least one, because `along` divides by the count.
    const int segments = std::max(int(std::abs(sweep.y - sweep.x) / DegreesPerSegment), 1);
    // Runs once more than there are segments, because the last segment needs a closing edge.
    for (int step = 0; step <= segments; ++step) {
        const float along = float(step) / segments;
        // The sine is 0 at both ends and 1 in the middle. With width 0.1, the inner edge of a
        // pointed band goes from radius 0.5 to 0.4 and back, which closes the tips.
        const float taper = source["pointed"].flag(false) ? std::sin(along * std::numbers::pi_v<float>) : 1;
        const Vec2 outward = engine::rotated({0, 1}, glm::mix(sweep.x, sweep.y, along));
        // Each step adds an outer vertex at index 2 * step and an inner one right after it. The
        // triangles below count on this order.
        model.vertices.push_back({outward * 0.5f, {along, 0}});
        model.vertices.push_back({outward * (0.5f - source.required("width").real() * taper), {along, 1}});
        if (step == segments)
            break;
        // Two triangles join this step's pair to the next one, sharing the edge between corners 1
        // and 2. Step 3 gives 6, 7, 8 and 8, 7, 9.
        for (const int corner : {0, 1, 2, 2, 1, 3})
            model.triangles.push_back(uint16_t(2 * step + corner));
    }
    // The texture of a model lies below "model", while those that emitters name lie below
    // "texture".
    plan.addFile(source.where(), modelPath(folder, source.required("name").text()), encoded(model, source),
                 {{folder + "/model/" + model.texture + ".png", source.where()}});
}

} // namespace

void planEffects(Plan& plan)
{
    plan.forEachDocument("effects", [&](const Document& document) {
        const Value& root = document.root;
        root.allowKeys({"folder", "effects", "arcs", "shaders"});
        const std::string folder = root["folder"].text("effect");
        // The first mistake ends the reading of this document, so its later effects and arcs are
        // not planned, while other documents still are.
        for (const Value& effect : root["effects"].items())
            planEffect(plan, folder, effect, *document.scope);
        for (const Value& arc : root["arcs"].items())
            planArc(plan, folder, arc);
        // `shaders` is the path to write to. The contents are the standard pack, whichever
        // document asks for it.
        if (root.has("shaders"))
            plan.addFile(root.where(), root["shaders"].text(), effects::ShaderPack::standard().encode());
    });
}

} // namespace content
