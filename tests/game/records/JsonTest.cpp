/*
 * Drives LoadJson, ToJson, ParseJson and JsonObject through tables of small texts and pins what a
 * member of each kind takes, ignores or falls back to. A record lists its members in a `fields`
 * method that accepts any visitor, so one listing serves both loading and writing. The first
 * tables build an object with one member, load it into a fresh record and check what came of it.
 * Later tests cover refused text, nesting depth, agreement between the two ways of reading, and
 * the order and escaping of written text. The tests share no state and may run in any order.
 */
#include "game/records/Json.h"

#include <gtest/gtest.h>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

using namespace QVN::Model::Dto;

namespace {

// One enumerator is enough: the table below loads 3 into a list of these and expects `[1,3]`, so a
// number is kept even where no enumerator has its value.
enum class Colour : uint16_t { Red = 1 };

// Defaults to 0 while Sample starts its own copy at 7. That shows whether a load went into the
// existing object, where `{}` leaves 7, or into a new one, where a `null` among `records` gives 0.
struct Inner {
    uint32_t id = 0;

    void fields(auto& field) { field("id", id); }
};

/// One member of every kind, none of them at zero, so that keeping and resetting can be told apart.
struct Sample {
    uint32_t u32 = 7;
    uint64_t u64 = 7;
    int32_t i32 = 7;
    float real = 7;
    uint32_t plain = 7;
    int32_t plainSigned = 7;
    uint16_t u16 = 7;
    uint8_t u8 = 7;
    uint16_t cut16 = 7;
    uint8_t cut8 = 7;
    bool flag = true;
    bool boolean = true;
    std::string text = "7";
    Inner inner{7};
    std::optional<uint32_t> optional = 7;
    std::vector<uint32_t> numbers{7};
    std::vector<uint32_t> places{7};
    std::vector<int32_t> signeds{7};
    std::vector<Colour> colours;
    std::vector<Inner> records{{7}};
    RawJson raw{"7"};

    // The call picks the rule as much as the type does. `u32` and `plain` are both uint32_t, yet
    // text such as `"12"` is read into the first, while `"2"` leaves the second at 7. Changing
    // `field.plain` to `field` here would therefore change what the tables below must expect.
    // `raw` stands last, which matters to the search in the first test.
    void fields(auto& field)
    {
        field("u32", u32);
        field("u64", u64);
        field("i32", i32);
        field("real", real);
        field.plain("plain", plain);
        field.plain("plainSigned", plainSigned);
        field("u16", u16);
        field("u8", u8);
        field.cut("cut16", cut16);
        field.cut("cut8", cut8);
        field.flag("flag", flag);
        field("boolean", boolean);
        field("text", text);
        field("inner", inner);
        field("optional", optional);
        field("numbers", numbers);
        field.positional("places", places);
        field("signeds", signeds);
        field("colours", colours);
        field("records", records);
        field("raw", raw);
    }
};

TEST(Json, EachKindFollowsItsRule)
{
    // For the numbers, 7 in the last column means the member was kept and 0 that it was reset.
    // `u32` keeps 7 when given 4294967296 but becomes 0 from the text `"x"`, and `i32` becomes 0
    // when out of range. The cut kinds drop the high bits: 70000 - 65536 = 4464 and 258 - 256 = 2.
    // In lists, `numbers` leaves out an element it can't read, so `true` vanishes, whereas
    // `places` puts 0 there and later elements keep their index.
    const struct {
        std::string key, given, loaded;
    } cases[] = {
        {"u32", "4294967295", "4294967295"},
        {"u32", R"("12")", "12"},
        {"u32", R"("x")", "0"},
        {"u32", "-1", "7"},
        {"u32", "1.5", "7"},
        {"u32", "4294967296", "7"},
        {"u32", "true", "7"},
        {"u32", "null", "7"},
        {"u64", "4294967296", "4294967296"},
        {"i32", R"("-3")", "-3"},
        {"i32", "true", "0"},
        {"i32", "4294967295", "0"},
        {"real", R"("1.5")", "1.5"},
        {"real", "2", "2"},
        {"real", "null", "0"},
        {"real", "1e300", "0"},
        {"plain", R"("2")", "7"},
        {"plainSigned", "-2", "-2"},
        {"plainSigned", "3.5", "7"},
        {"u16", "65535", "65535"},
        {"u16", "70000", "7"},
        {"u16", R"("101")", "7"},
        {"u8", "256", "7"},
        {"cut16", "70000", "4464"},
        {"cut16", R"("3")", "3"},
        {"cut16", "-1", "7"},
        {"cut8", "258", "2"},
        {"cut8", "-1", "0"},
        {"flag", "true", "0"},
        {"flag", R"("2")", "1"},
        {"boolean", "0", "true"},
        {"boolean", "false", "false"},
        {"text", "5", R"("")"},
        {"text", R"("狩\"\\\n\u0001")", R"("狩\"\\\n\u0001")"},
        {"inner", "[]", R"({"id":7})"},
        {"inner", "{}", R"({"id":7})"},
        {"optional", "null", "0"},
        {"numbers", "[]", "[]"},
        {"numbers", "4", "[4]"},
        {"numbers", "null", "[]"},
        {"numbers", R"([4,true,"9"])", "[4,9]"},
        {"places", "[4,true,9]", "[4,0,9]"},
        {"signeds", "[3,null,-5]", "[3,0,-5]"},
        {"colours", R"([1,"2",3])", "[1,3]"},
        {"records", R"([null,{"id":2}])", R"([{"id":0},{"id":2}])"},
        {"records", "{}", R"([{"id":0}])"},
        {"records", "5", "[]"},
        {"raw", R"([1, {"狩":"\u0001"}] )", R"([1,{"狩":"\u0001"}])"},
        {"raw", "null", "null"},
    };
    for (const auto& [key, given, loaded] : cases) {
        Sample sample;
        // The given value goes in unquoted through `raw`, so a row can hold any JSON, malformed
        // numbers for its kind included. The load must succeed even when the member refuses the
        // value: a bad value costs that member, not the record.
        ASSERT_TRUE(LoadJson(sample, JsonObject().raw(key, given).text()));
        std::string written = ToJson(sample);
        // Turns the closing brace into a comma, so the last member ends like the others:
        // `"raw":null}` becomes `"raw":null,`. The comma in the searched text then marks the end
        // of the value, and an expected 4 can't match the start of 4464.
        written.back() = ',';
        EXPECT_NE(written.find('"' + key + "\":" + loaded + ','), std::string::npos)
            << key << " given " << given << " in " << written;
    }
}

TEST(Json, ANegativeFigureForAnUnsignedMemberIsToldApart)
{
    // What counts is a leading minus on a value below zero that is bound for an unsigned member,
    // at any depth and also as text after spaces. So `"1-"` and `-0` don't count, and neither does
    // -1 for a signed, real or text member.
    const struct {
        std::string key, given;
        bool negative;
    } cases[] = {
        {"u32", "-1", true},
        {"u32", R"("-1")", true},
        {"u32", R"(" -1")", true},
        {"u32", "-0.5", true},
        {"u64", R"("-2")", true},
        {"plain", "-1", true},
        {"u16", "-1", true},
        {"cut8", R"("-1")", true},
        {"flag", "-1", true},
        {"optional", R"("-3")", true},
        {"numbers", "[4,-1]", true},
        {"colours", "[-1]", true},
        {"inner", R"({"id":-1})", true},
        {"records", R"([{"id":"-9"}])", true},
        {"u32", "1", false},
        {"u32", R"("1-")", false},
        {"u32", "-0", false},
        {"i32", "-1", false},
        {"plainSigned", "-1", false},
        {"real", "-1", false},
        {"text", R"("-1")", false},
        {"signeds", "[-5]", false},
    };
    for (const auto& [key, given, negative] : cases) {
        Sample sample;
        // Starts at the opposite of the expected answer, so the check fails if LoadJson leaves the
        // flag untouched, whether true or false is due.
        bool found = !negative;
        EXPECT_TRUE(LoadJson(sample, JsonObject().raw(key, given).text(), found));
        EXPECT_EQ(found, negative) << key << " given " << given;
    }
    // Without the third argument the text `"-1"` is still loaded and wraps around to 2^32 - 1. The
    // number -1 behaves differently: in the first table it leaves the member at 7.
    Sample lenient;
    ASSERT_TRUE(LoadJson(lenient, R"({"u32":"-1"})"));
    EXPECT_EQ(lenient.u32, 4294967295u) << "as decimal extraction reads it";
}

TEST(Json, AnAbsentKeyKeepsItsMemberButEmptiesAnOptional)
{
    Sample sample;
    // `U32` differs from `u32` in case alone and must count as unknown, so the member stays at 7.
    // `optional` is absent too, but it loses its 7 and then disappears from the written text.
    ASSERT_TRUE(LoadJson(sample, R"({"records":[],"unknown":1,"U32":1,"i32":2})"));
    EXPECT_EQ(sample.u32, 7u);
    EXPECT_EQ(sample.i32, 2);
    EXPECT_TRUE(sample.records.empty());
    EXPECT_EQ(sample.numbers.size(), 1u);
    EXPECT_FALSE(sample.optional);
    EXPECT_EQ(ToJson(sample).find("optional"), std::string::npos);
}

TEST(Json, TextThatIsNoObjectLoadsNothing)
{
    // The third text breaks off after a complete `"u32":1`. The sample must still equal a default
    // one, so nothing read before the error may reach the record. The last text opens 200000
    // arrays, far too many for a reader that recurses without a limit.
    for (const std::string& text :
         {std::string(), std::string("[]"), std::string("{\"u32\":1"), std::string(200000, '[')}) {
        Sample sample;
        EXPECT_FALSE(LoadJson(sample, text));
        EXPECT_EQ(ToJson(sample), ToJson(Sample()));
    }
}

/// Arrays inside arrays, `depth` levels in all.
std::string nested(size_t depth)
{
    return std::string(depth, '[') + std::string(depth, ']');
}

TEST(Json, TextIsReadByItsLengthAndToABoundedDepth)
{
    using namespace std::literals;
    // The `s` suffix keeps the bytes after a `\0`; a plain literal would end there and the row
    // would test a shorter text. Trailing white space is accepted, a trailing null byte isn't. The
    // outer object counts as a level, so `nested(MaxJsonDepth - 1)` inside it reaches the limit
    // exactly and one more level is refused.
    const std::pair<std::string, bool> Cases[] = {
        {"{\"u32\":1} \r\n\t", true},
        {"{\"u32\":1}\0{\"u32\":2}"s, false},
        {"{\"u32\":1}\0"s, false},
        {"{\"text\":\"a\0b\"}"s, false},
        {"{\"u32\":1,\"unknown\":" + nested(MaxJsonDepth - 1) + "}", true},
        {"{\"u32\":1,\"unknown\":" + nested(MaxJsonDepth) + "}", false},
        {"{\"u32\":1,\"unknown\":" + nested(100'000) + "}", false},
    };
    for (const auto& [text, accepted] : Cases) {
        Sample sample;
        EXPECT_EQ(LoadJson(sample, text), accepted) << text.substr(0, 40);
        EXPECT_EQ(sample.u32, accepted ? 1u : 7u) << text.substr(0, 40);

        rapidjson::Document document;
        // Starts as an object, so that finding null after a refusal proves ParseJson cleared the
        // document and didn't merely leave it alone.
        document.SetObject();
        EXPECT_EQ(ParseJson(text, document), accepted) << text.substr(0, 40);
        EXPECT_EQ(document.IsNull(), !accepted);
    }
}

/// What a record is loaded from is the value that ParseJson reads: the same texts are refused, and what is accepted
/// is the same value, whichever way the text is read.
TEST(Json, ARecordIsLoadedFromTheValueThatParseJsonReads)
{
    using namespace std::literals;
    // No row states whether its text is acceptable. ParseJson's answer is the reference, so this
    // test pins agreement between the two readers and would not notice a change that affects both
    // alike.
    const std::string Cases[] = {
        R"({"a":1,"b":[true,false,null],"c":{"d":"e"}})",
        R"(  {"a" : [ 1 , 2 ] }  )",
        R"({})",
        R"([])",
        R"("text")",
        R"(12)",
        R"({"a":1,"a":2})",
        R"({"":0})",
        // Escapes, surrogates whole and alone, and bytes that are no UTF-8, which are taken as they are.
        R"({"t":"\"\\\/\b\f\n\r\t\u0041\u00e9\u30cf"})",
        R"({"t":"\ud83d\ude00"})",
        R"({"t":"\udc00"})",
        R"({"t":"\ud800"})",
        R"({"t":"\ud800\u0041"})",
        R"({"t":"\u12"})",
        R"({"t":"\x"})",
        "{\"t\":\"\xff\xfe\"}",
        "{\"\xe3\x83\x8f\":1}",
        "{\"t\":\"tab\there\"}",
        "{\"t\":\"a\nb\"}",
        // Numbers at and past the edges of their kinds, and what is no number.
        R"([0,-0,1,-1,2147483647,2147483648,-2147483648,-2147483649,4294967295,4294967296])",
        R"([9223372036854775807,9223372036854775808,-9223372036854775808,-9223372036854775809])",
        R"([18446744073709551615,18446744073709551616,1e400,-1e400,1e-400])",
        R"([0.1,1.5e-7,2E+3,-0.0,123456789012345678901234567890])",
        R"([01])",
        R"([1.])",
        R"([.5])",
        R"([-])",
        R"([1e])",
        R"([+1])",
        // What is not JSON at all.
        R"({"a":1,})",
        R"([1,])",
        R"({"a"})",
        R"({"a":})",
        R"({a:1})",
        R"({'a':1})",
        R"(tru)",
        R"(nulls)",
        R"({"a":1}})",
        R"({"a":"unended)",
        "\xef\xbb\xbf{}",
        "",
        " ",
        "{\"a\":1}\0"s,
        "{\"a\":\"b\0c\"}"s,
        "{\"a\"\0:1}"s,
        // Deep, and past the depth.
        std::string(MaxJsonDepth, '[') + std::string(MaxJsonDepth, ']'),
        std::string(MaxJsonDepth + 1, '[') + std::string(MaxJsonDepth + 1, ']'),
        "{\"a\":" + std::string(MaxJsonDepth - 1, '[') + std::string(MaxJsonDepth - 1, ']') + "}",
        "{\"a\":" + std::string(MaxJsonDepth, '[') + std::string(MaxJsonDepth, ']') + "}",
        std::string(MaxJsonDepth - 1, '[') + "{}" + std::string(MaxJsonDepth - 1, ']'),
        std::string(MaxJsonDepth, '[') + "{}" + std::string(MaxJsonDepth, ']'),
        // Larger than a small row: texts and members beyond the first buffer of the loader.
        "{\"t\":\"" + std::string(10'000, 'x') + "\\n\"}",
        [] {
            // Builds `[{"k0":"v"},{"k1":"v"},...]` with a comma before each object but the first,
            // about 27 kB in all.
            std::string many = "[";
            for (int i = 0; i < 2'000; ++i)
                many += (i ? "," : "") + std::string("{\"k") + std::to_string(i) + "\":\"v\"}";
            return many + "]";
        }(),
    };
    for (const std::string& text : Cases) {
        SCOPED_TRACE(text.substr(0, 60));
        rapidjson::Document document;
        const bool parsed = ParseJson(text, document);
        RawJson loaded{"unchanged"};
        // RawJson takes a root of any shape, unlike the records above, which refuse `[]`. A
        // mismatch here ends the test, since the two texts compared below would have no common
        // ground.
        ASSERT_EQ(LoadJson(loaded, text), parsed);
        if (!parsed)
            continue;
        rapidjson::StringBuffer written;
        rapidjson::Writer<rapidjson::StringBuffer> writer(written);
        document.Accept(writer);
        EXPECT_EQ(loaded.text, std::string(written.GetString(), written.GetSize()));
    }
}

struct Maybe {
    std::optional<uint32_t> id;

    void fields(auto& field) { field("id", id); }
};

TEST(Json, AnObjectIsWrittenInOrderWithoutEmptyOptionals)
{
    // Keys come out in the order of the calls, `b` before `a`, not sorted. The empty optionals sit
    // at the start and between other members to show that a skipped one leaves no stray comma.
    const auto object = JsonObject()
                            .add("gone", std::optional<uint32_t>())
                            .merge(Maybe{})
                            .add("b", "x")
                            .flag("a", true)
                            .merge(Maybe{})
                            .merge(Inner{3})
                            .add("list", std::vector{JsonObject(), JsonObject().add("n", -1)});
    EXPECT_EQ(object.text(), R"({"b":"x","a":1,"id":3,"list":[{},{"n":-1}]})");
    EXPECT_EQ(JsonObject().merge(Maybe{}).text(), "{}");
    // Merging an empty optional adds nothing and also takes nothing away: the 5 written earlier
    // under the same key stays.
    EXPECT_EQ(JsonObject().merge(Maybe{5}).merge(Maybe{}).text(), R"({"id":5})");
}

struct Said {
    std::string t;

    void fields(auto& field) { field("t", t); }
};

TEST(Json, TextIsWrittenWithOnlyWhatJsonMustEscapeEscapedAndReadsBackAsItWas)
{
    // The control characters are joined to `end` from a separate literal because `\x1f` directly
    // followed by `e` would be read as one longer hex escape. The explicit lengths 4 and 6 state
    // the byte counts, and for the last text the 6 carries it past its null byte.
    const struct {
        std::string text, written;
    } cases[] = {
        {"", R"("")"},
        {"plain text", R"("plain text")"},
        {"ハンター", R"("ハンター")"},
        {R"(say "hi")", R"("say \"hi\"")"},
        {R"(a\b)", R"("a\\b")"},
        {"\"", R"("\"")"},
        {"line\nnext\ttab\r", R"("line\nnext\ttab\r")"},
        {std::string("\b\f\x01\x1f", 4) + "end", R"("\b\f\u0001\u001Fend")"},
        {std::string("nul\0in", 6), R"("nul\u0000in")"},
    };
    for (const auto& [text, written] : cases) {
        SCOPED_TRACE(written);
        EXPECT_EQ(JsonObject().add("t", text).text(), R"({"t":)" + written + "}");
        // The key `t` must match the one in Said, or the load would succeed and leave the text
        // empty.
        Said read;
        ASSERT_TRUE(LoadJson(read, R"({"t":)" + written + "}"));
        EXPECT_EQ(read.t, text);
    }
}

} // namespace
