/*
 * Implements the functions that expressions call and turns values into colours, pairs and easings.
 * callFunction looks a name up in the Functions table, checks the number of arguments and runs the
 * entry with a Call, which bundles the arguments, the scope and the place of the call. The entries
 * check types simply by reading arguments through the accessors of Value, which fail on a wrong
 * type. Functions that draw shapes return SVG path data as text.
 */
#include "tools/content/language/Functions.h"

#include "tools/content/language/Scope.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace content {
namespace {

// Holds only references and lives for one call, so an entry must not keep it.
struct Call {
    const Value::List& arguments;
    const Scope& scope;
    const Location& where;

    // The index is not checked. It relies on callFunction having compared the count with
    // argumentCount; an entry that takes Any can count on index 0 alone.
    const Value& operator[](size_t index) const { return arguments[index]; }
    double number(size_t index) const { return arguments[index].number(); }
    engine::Rgba color(size_t index) const { return colorOf(arguments[index], scope); }
    template <class T>
    Value result(T value) const
    {
        return Value(std::move(value), where);
    }
};

struct Function {
    static constexpr size_t Any = 0; ///< One or more.

    size_t argumentCount;
    // A plain function pointer, so a lambda in the table cannot capture anything.
    Value (*run)(const Call&);
};

// Expressions give angles in degrees: sin(30) is 0.5.
constexpr double RadiansPerDegree = std::numbers::pi / 180;

// A share of 0 gives the first colour and 1 the second; values outside that range are clamped.
// Alpha is dropped, as the result is spelled with six digits.
Value mixed(const Call& call, engine::Rgba from, engine::Rgba to, double share)
{
    // Rounds to the nearest step: halfway from 0 to 255 is 127.5, which becomes 128 or "80".
    // Clamping keeps a channel within 0 to 255 and so within two hex digits.
    const auto channel = [&](int a, int b) { return int(std::lround(std::lerp(a, b, std::clamp(share, 0.0, 1.0)))); };
    char text[32];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", channel(from.r, to.r), channel(from.g, to.g),
                  channel(from.b, to.b));
    return call.result(std::string(text));
}

Value padded(const Call& call)
{
    const std::string& digits = call[0].text();
    // pad(7, 3) gives "007". The max keeps the count of zeros from going negative when the text is
    // already long enough, and such a text is returned whole.
    return call.result(std::string(std::max(0, call[1].integer() - int(digits.size())), '0') + digits);
}

Value lengthOf(const Call& call)
{
    if (!call[0].isText())
        return call.result(double(call[0].isMap() ? call[0].entries().size() : call[0].items().size()));
    // Counts characters, not bytes: in UTF-8 every byte after the first of a character has the
    // form 10xxxxxx, so a two-byte letter counts once.
    const auto startsCharacter = [](char byte) { return (byte & 0xc0) != 0x80; };
    return call.result(double(std::ranges::count_if(call[0].text(), startsCharacter)));
}

/// A hash of the arguments, so that a picture does not depend on what was drawn before it.
Value randomOf(const Call& call)
{
    uint64_t state = 0;
    // The JSON spelling includes quotes and commas, so ('ab', 'c') and ('a', 'bc') feed different
    // bytes. Equal arguments always give the same number; to vary it in a loop, pass something
    // that changes, such as the index.
    for (const char byte : Value(call.arguments, call.where).json()) {
        state = (state + uint8_t(byte)) * 0x9e3779b97f4a7c15;
        state ^= state >> 29;
    }
    // The result is one of 10000 steps from 0 to 0.9999; a remainder of 1234 gives 0.1234.
    constexpr uint64_t Steps = 10000;
    return call.result(double(state % Steps) / Steps);
}

// Keeps the items whose given key equals the wanted value, in their order. Values are compared by
// JSON, so the number 1 does not match the text '1', and a wanted null matches items without the
// key.
Value matching(const Call& call)
{
    Value::List found;
    const std::string wanted = call[2].json();
    std::ranges::copy_if(call[0].items(), std::back_inserter(found),
                         [&](const Value& item) { return item[call[1].text()].json() == wanted; });
    return call.result(std::move(found));
}

Value rowOf(const Call& call)
{
    // The local copy keeps the rows alive during the loop, because items() returns a reference
    // into the value.
    const Value rows = call.scope.table(call[0]);
    for (const Value& row : rows.items()) {
        // The first match wins. Each row up to it needs a numeric id, or number() fails.
        if (row["id"].number() == call.number(1))
            return row;
    }
    call[1].fail(call[0].text() + " has no row " + call[1].text());
}

Value definitionNames(const Call& call)
{
    Value::List names;
    // The names come from a set, so they are sorted and free of duplicates.
    for (const std::string& name : call.scope.definitionsAfter(call[0].text()))
        names.push_back(call.result(name));
    return call.result(std::move(names));
}

std::string point(double x, double y)
{
    return spell(x) + " " + spell(y);
}

// Draws two half circles, since an SVG arc that ends where it starts draws nothing. circle(10, 10,
// 4) starts at 6 10, goes 8 to the right and then 8 back.
Value circlePath(const Call& call)
{
    const double radius = call.number(2);
    const std::string arc = "a" + point(radius, radius) + " 0 1 0 ";
    return call.result("M" + point(call.number(0) - radius, call.number(1)) + arc + point(2 * radius, 0) + arc +
                       point(-2 * radius, 0) + "z");
}

// Takes left, top, width, height and corner radius. The straight sides are shorter by two radii:
// box(0, 0, 10, 6, 1) has sides of 8 and 4. It starts after the top left corner, and the relative
// steps lead back there.
Value boxPath(const Call& call)
{
    const double r = call.number(4);
    const double across = call.number(2) - 2 * r;
    const double down = call.number(3) - 2 * r;
    const std::string arc = "a" + point(r, r) + " 0 0 1 ";
    return call.result("M" + point(call.number(0) + r, call.number(1)) + "h" + spell(across) + arc + point(r, r) + "v" +
                       spell(down) + arc + point(-r, r) + "h" + spell(-across) + arc + point(-r, -r) + "v" +
                       spell(-down) + arc + point(r, -r) + "z");
}

// Takes the centre, the outer and the inner radius and the number of points. Even corners lie on
// the outer radius and odd ones on the inner, so 5 points make 10 corners, 36 degrees apart. Angle
// 0 is straight up, because y grows downwards.
Value starPath(const Call& call)
{
    const int corners = 2 * call[4].integer();
    std::string path;
    for (int corner = 0; corner < corners; ++corner) {
        const double angle = 2 * std::numbers::pi * corner / corners;
        const double radius = call.number(corner % 2 ? 3 : 2);
        path += corner ? "L" : "M";
        path += point(call.number(0) + radius * std::sin(angle), call.number(1) - radius * std::cos(angle));
    }
    return call.result(path + "z");
}

// min and max compare numbers but return the winning argument itself; they may dereference the
// iterator because callFunction refuses an empty list. color mixes a colour with itself at share
// 0, which turns a palette name or a short form into "#rrggbb".
const std::map<std::string, Function> Functions = {
    {"circle", {3, circlePath}},
    {"box", {5, boxPath}},
    {"star", {5, starPath}},
    {"definitions", {1, definitionNames}},
    {"color", {1, [](const Call& c) { return mixed(c, c.color(0), c.color(0), 0); }}},
    {"min",
     {Function::Any,
      [](const Call& c) { return *std::ranges::min_element(c.arguments, {}, [](auto& v) { return v.number(); }); }}},
    {"max",
     {Function::Any,
      [](const Call& c) { return *std::ranges::max_element(c.arguments, {}, [](auto& v) { return v.number(); }); }}},
    {"abs", {1, [](const Call& c) { return c.result(std::abs(c.number(0))); }}},
    {"floor", {1, [](const Call& c) { return c.result(std::floor(c.number(0))); }}},
    {"ceil", {1, [](const Call& c) { return c.result(std::ceil(c.number(0))); }}},
    {"round", {1, [](const Call& c) { return c.result(std::round(c.number(0))); }}},
    {"sqrt", {1, [](const Call& c) { return c.result(std::sqrt(c.number(0))); }}},
    {"pow", {2, [](const Call& c) { return c.result(std::pow(c.number(0), c.number(1))); }}},
    {"sin", {1, [](const Call& c) { return c.result(std::sin(c.number(0) * RadiansPerDegree)); }}},
    {"cos", {1, [](const Call& c) { return c.result(std::cos(c.number(0) * RadiansPerDegree)); }}},
    {"len", {1, lengthOf}},
    {"str", {1, [](const Call& c) { return c.result(c[0].text()); }}},
    {"pad", {2, padded}},
    {"range", {2, [](const Call& c) { return range(c[0].integer(), c[1].integer(), c.where); }}},
    {"has", {2, [](const Call& c) { return c.result(c[0].has(c[1].text())); }}},
    {"random", {Function::Any, randomOf}},
    {"mix", {3, [](const Call& c) { return mixed(c, c.color(0), c.color(1), c.number(2)); }}},
    {"lighten", {2, [](const Call& c) { return mixed(c, c.color(0), engine::Color::White, c.number(1)); }}},
    {"darken", {2, [](const Call& c) { return mixed(c, c.color(0), engine::Color::Black, c.number(1)); }}},
    {"table", {1, [](const Call& c) { return c.scope.table(c[0]); }}},
    {"row", {2, rowOf}},
    {"where", {3, matching}},
};

} // namespace

Value callFunction(const std::string& name, const Value::List& arguments, const Scope& scope, const Location& where)
{
    const auto found = Functions.find(name);
    if (found == Functions.end())
        throw ContentError(where, "unknown function \"" + name + "\"");
    const size_t wanted = found->second.argumentCount;
    // An empty argument list is refused for every function, which is why 0 is free to mean Any.
    if (arguments.empty() || (wanted != Function::Any && arguments.size() != wanted))
        throw ContentError(where, name + " does not take " + std::to_string(arguments.size()) + " arguments");
    return found->second.run({arguments, scope, where});
}

Value range(int first, int last, const Location& where)
{
    constexpr int Longest = 100000;
    // The difference is taken in 64 bits, as it can overflow an int. 0 to 100000 just passes and
    // gives 100001 numbers.
    if (int64_t(last) - first > Longest)
        throw ContentError(where, "the range is too long");
    Value::List numbers;
    // A 64-bit counter can step past the largest int, so the loop ends even when last is that
    // value. If last is below first, the list is empty.
    for (int64_t number = first; number <= last; ++number)
        numbers.emplace_back(double(number), where);
    return {std::move(numbers), where};
}

engine::Rgba colorOf(const Value& value, const Scope& scope)
{
    // Variables are tried first, and only one level deep: the text of the variable is read as a
    // colour, not as another name. A variable that is not a text is ignored.
    const Value* named = scope.variable(value.text());
    const std::string& text = named && named->isText() ? named->text() : value.text();
    // Without a leading "#" the digits stay empty and fail the length check below. "#fa0" grows to
    // "ffaa00" and then, fully opaque, to "ffaa00ff".
    std::string digits = text.starts_with('#') ? text.substr(1) : "";
    if (digits.size() == 3)
        digits = {digits[0], digits[0], digits[1], digits[1], digits[2], digits[2]};
    if (digits.size() == 6)
        digits += "ff";
    if (digits.size() != 8 || !std::ranges::all_of(digits, [](uint8_t c) { return std::isxdigit(c); }))
        value.fail("\"" + text + "\" is neither a colour such as \"#d8b25a\" nor a name from the palette");
    // Eight hex digits fill 32 bits, with red in the highest byte and alpha in the lowest.
    const auto bits = std::stoul(digits, nullptr, 16);
    return {uint8_t(bits >> 24), uint8_t(bits >> 16), uint8_t(bits >> 8), uint8_t(bits)};
}

engine::Vec2 pairOf(const Value& value)
{
    if (value.isNumber())
        return {value.real(), value.real()};
    // Null reads as an empty list and so fails here too.
    if (value.items().size() != 2)
        value.fail("expected two numbers");
    return {value.items()[0].real(), value.items()[1].real()};
}

engine::KeyEasing easingOf(const Value& name)
{
    using engine::KeyEasing;
    if (name.isNull())
        return KeyEasing::Linear;
    return name.choice<KeyEasing>({{"linear", KeyEasing::Linear},
                                   {"step", KeyEasing::Step},
                                   {"in", KeyEasing::In},
                                   {"out", KeyEasing::Out},
                                   {"in-out", KeyEasing::InOut},
                                   {"back-in", KeyEasing::BackIn},
                                   {"back-out", KeyEasing::BackOut},
                                   {"bounce", KeyEasing::BounceOut},
                                   {"elastic", KeyEasing::ElasticOut}});
}

} // namespace content
