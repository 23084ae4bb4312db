/*
 * Checks the content language from YAML text to JSON. Each case goes through one helper that
 * parses a file, declares it in a fresh scope and expands its "it" entry. Success and failure both
 * come back as a string, so one table holds expected values and the other the start of expected
 * errors.
 */
#include "tools/content/language/Scope.h"

#include <gmock/gmock.h>

namespace content {
namespace {

/// The expanded `it` of a file as JSON, or the error.
std::string expanded(const std::string& yaml)
{
    try {
        // Whatever table is asked for, the same two rows answer, so row('items', 8) finds name b.
        Scope scope([](const Value&) { return Value::parse("[{id: 7, name: a}, {id: 8, name: b}]", "table"); });
        const Value file = Value::parse(yaml, "f.yaml");
        scope.declare(file);
        return scope.expand(file["it"]).json();
    } catch (const ContentError& error) {
        return error.what();
    }
}

TEST(Language, Expands)
{
    // Some cases pin fine rules. -7 // 2 rounds down to -4, so 7 + 4 gives 11; len counts 剣士 as
    // two characters, not bytes.
    const std::pair<const char*, const char*> cases[] = {
        {"it: [1, '1', 007, 1.5, true, x]", R"([1,"1","007",1.5,true,"x"])"},
        {"it: $(1 + 2 * 3 - -7 // 2)", "11"},
        {"it: m_$(pad(7, 3))_$(1 / 4)", R"("m_007_0.25")"},
        {"it: \"$(1 > 2 ? unknown.key : 'no')\"", R"("no")"},
        {"it: $(row('items', 8).name + len('剣士'))", R"("b2")"},
        {"it: $(mix('#000', '#ffffff', 0.5))", R"("#808080")"},
        {"it: [{for: {a: 1..2, b: [x, y]}, if: $(a + b_index != 2), v: $(a)$(b)}]", R"([{"v":"1x"},{"v":"2y"}])"},
        {"it: [0, {for: {n: 1..2}, let: {m: $(n * 10)}, each: [$(n), $(m)]}]", "[0,1,10,2,20]"},
        {"templates: {a: {params: {n: 1}, v: $(n), w: 0, children: [1]}, b: {use: a, n: 2}}\n"
         "it: [{use: b}, {use: b, n: 3, w: 9, children: [2]}]",
         R"([{"v":2,"w":0,"children":[1]},{"v":3,"w":9,"children":[1,2]}])"},
    };
    for (const auto& [yaml, json] : cases)
        EXPECT_EQ(expanded(yaml), json) << yaml;
}

TEST(Language, MistakesNameTheirLine)
{
    const std::pair<const char*, const char*> cases[] = {
        {"it:\n  a: 1\n  b: $(nope)", "f.yaml:3: unknown name"},
        {"it:\n  a: 1\n  a: 2", "f.yaml:3: \"a\" is given twice"},
        {"\nit: $(1 / 0)", "f.yaml:2: the result is not a finite number"},
        {"it: $(1 +", "f.yaml:1: expected a value"},
        {"it: {use: nope}", "f.yaml:1: unknown template"},
        {"templates: {a: {use: a}}\nit: {use: a}", "f.yaml:1: the template \"a\" uses itself"},
        {"it: [1", "f.yaml:1: "},
    };
    // A case that wrongly expands returns JSON, which cannot start with f.yaml.
    for (const auto& [yaml, message] : cases)
        EXPECT_THAT(expanded(yaml), testing::StartsWith(message));
}

} // namespace
} // namespace content
