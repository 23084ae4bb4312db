/*
 * Checks text from decoding up to editing: UTF-8, Japanese line breaking, font fallback, glyph
 * rendering, sizes, bitmap fonts and the edit box. The fixture is itself a stage, so tests add
 * widgets directly and either ask for their sizes and lines or count pixels of a colour in a
 * picture of the stage. Fonts made for a test are written to a temporary save that the fixture
 * owns. Many expected sizes rest on one measure: a wide character is as wide as the font size, and
 * a line is 1.2 times as high.
 */
#include "platform/engine/widgets/Text.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/text/BitmapFontFile.h"
#include "platform/engine/text/BitmapText.h"
#include "platform/engine/text/Font.h"
#include "platform/engine/text/Utf8.h"
#include "platform/engine/widgets/TextInput.h"
#include "tests/support/platform/Stage.h"
#include "tests/support/platform/TempSave.h"

#include <gmock/gmock.h>

#include <thread>

namespace engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class TextTest : public testing::Test, public support::Stage {
protected:
    /// How many pixels of the area have this colour.
    int count(Color color, const Rect& area)
    {
        // Takes the picture once and reads it from there. Areas are measured from the bottom left
        // while image rows count from the top, so y = 0 reads the last row. Only exact matches
        // count, which leaves out blended glyph edges.
        const Image image = picture();
        int found = 0;
        for (int y = area.minY(); y < area.maxY(); ++y) {
            for (int x = area.minX(); x < area.maxX(); ++x)
                found += image.getPixel(x, image.getHeight() - 1 - y).rgb() == color;
        }
        return found;
    }

    support::TempSave save;
};

TEST(Utf8Test, RoundTripsAndReplacesWhatIsNotUtf8)
{
    EXPECT_EQ(decodeUtf8("aé狩😀"), U"aé狩😀");
    EXPECT_EQ(encodeUtf8(U"aé狩😀"), "aé狩😀");
    // The sequences are one to four bytes long, yet each gives a single replacement character, and
    // the z behind it must survive.
    for (const char* bad : {"\x80", "\xE7\x8B", "\xC0\xAF", "\xED\xA0\x80", "\xF7\xBF\xBF\xBF"})
        EXPECT_EQ(decodeUtf8(bad + std::string("z")), U"\uFFFDz");
}

TEST_F(TextTest, JapaneseWrapsAnywhereAndIsDrawnWithItsOutline)
{
    // Three characters of 40 fit into 130, so the eight break as 3, 3 and 2 and make three lines
    // of 48. Anchored at its lower left corner, the label puts its first line at y = 196 and its
    // last at y = 100.
    Label* label = add(Label::create("闇の龍を倒す者★", "arial", 40, {130, 0}), {100, 100});
    label->setAnchorPoint({0, 0});
    label->setTextColor(Color::Red);
    label->setOutline(Color::Blue, 2);
    ASSERT_EQ(label->getContentSize(), Size(130, 3 * 48));
    EXPECT_EQ(label->getNaturalSize(), Size(320, 48));

    EXPECT_GT(count(Color::Red, {180, 196, 40, 48}), 100) << "the first line's third character";
    EXPECT_GT(count(Color::Blue, {180, 196, 40, 48}), 100);
    EXPECT_GT(count(Color::Red, {140, 100, 40, 48}), 300) << "a solid star, from the fallback font";
    // The last line holds two characters and ends at x = 180, so there must be no red to the right
    // of it.
    EXPECT_EQ(count(Color::Red, {180, 100, 200, 48}), 0);
    EXPECT_EQ(count(Color::Red, {225, 100, 200, 150}), 0);
}

TEST_F(TextTest, LinesBreakWhereJapaneseAllows)
{
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    };
    // Four wide characters fit a line.
    for (const Case& c : std::vector<Case>{
             {"あいうえおか", {"あいうえ", "おか"}},
             {"あいうえ？かき", {"あいう", "え？かき"}},
             {"あいう？」かきく", {"あい", "う？」", "かきく"}},
             {"あいうえぇおか", {"あいう", "えぇおか"}},
             {"あいう「えおか", {"あいう", "「えおか"}},
             {"ab vizazu", {"ab ", "vizazu"}},
             {"？？？？？？", {"？？？？", "？？"}},
             // A paragraph does not end on a lone letter and its mark.
             {"あいうえお。", {"あいう", "えお。"}},
             {"あいうえお\nか", {"あいう", "えお", "か"}},
         }) {
        // Four characters of 20 take 80 of the 85, and a fifth would need 100. A mark that may not
        // begin a line pulls the character before it down: in the second case the question mark
        // would come fifth, so え moves with it. An opening bracket may not end a line and moves
        // down alone. When nothing but such marks is left, the line breaks where it is full.
        Label* label = Label::create(c.text, "arial", 20, {85, 0});
        std::vector<std::string> lines;
        for (size_t i = 0; i < label->getLineCount(); ++i)
            lines.push_back(label->getLineString(i));
        EXPECT_EQ(lines, c.lines) << c.text;
    }
}

TEST_F(TextTest, AWrappedLineEndsAPhraseWhenOneIsNear)
{
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    };
    // Twelve wide characters fit a line; a phrase may end up to four before where the line would break, but never
    // at the cost of a line.
    for (const Case& c : std::vector<Case>{
             {"所持数上限のため受け取りに失敗しました。", {"所持数上限のため受け取り", "に失敗しました。"}},
             {"所持数の上限のために受け取りに失敗しました。", {"所持数の上限のために", "受け取りに失敗しました。"}},
             {"ゼニーがプレゼントボックスへ贈られました！", {"ゼニーがプレゼントボック", "スへ贈られました！"}},
             {"プレゼントボックスへ贈られました！", {"プレゼントボックスへ", "贈られました！"}},
             {"あいうえおかきくけこさしすせそ", {"あいうえおかきくけこさし", "すせそ"}},
             {"あいうえお、かきくけこさしすせそ", {"あいうえお、かきくけこさ", "しすせそ"}},
             {"あいうえおかきくけこさ、しすせそたちつてとなにぬねのはひふへ",
              {"あいうえおかきくけこさ、", "しすせそたちつてとなにぬ", "ねのはひふへ"}},
             {"あいうえおかきく、けこさしすせそ", {"あいうえおかきく、", "けこさしすせそ"}},
         }) {
        // Twelve characters take 240 of the 245. A comma in ninth place is three before the limit
        // and ends the line; one in sixth place is too far back, so that line is filled to twelve.
        Label* label = Label::create(c.text, "arial", 20, {245, 0});
        std::vector<std::string> lines;
        for (size_t i = 0; i < label->getLineCount(); ++i)
            lines.push_back(label->getLineString(i));
        EXPECT_EQ(lines, c.lines) << c.text;
    }
}

TEST_F(TextTest, MissingAndDamagedFontsAreNamedAndFallBack)
{
    std::string log;
    // The sink writes to a local string, so it has to be taken out again before the test returns.
    setLogSink([&](LogLevel, std::string_view line) { log += line; });
    save.write("broken.otf", "not a font");
    EXPECT_EQ(Label::create("狩り", "broken.otf", 20)->getContentSize(), Size(40, 24));
    EXPECT_EQ(Label::create("狩り", "absent.otf", 20)->getContentSize(), Size(40, 24));
    setLogSink({});
    EXPECT_THAT(log, HasSubstr("broken.otf"));
    // Only the absent file counts as a miss. The damaged one was found, so it is named in the log
    // instead.
    EXPECT_THAT(takeMisses(), ElementsAre(Miss{"file", "absent.otf"}));
}

TEST_F(TextTest, AGlyphDrawnOnAnotherThreadIsTheOneDrawnHere)
{
    // A label's glyphs are drawn ahead on a worker, or here when it is painted first: both must look the same.
    Font& font = Font::named("arial");
    for (const char32_t code : {U'狩', U'g', U'★', U' '}) {
        for (const float outline : {0.f, 2.f}) {
            // The shape is taken from the font on this thread, and the static renderApart works
            // from that alone, so the worker never touches the font object. Joining at once makes
            // it sound to read the result.
            const Font::Shape shape = font.shapeOf(code);
            GlyphImage apart;
            std::thread([&] { apart = Font::renderApart(shape, 30, outline); }).join();
            const GlyphImage here = font.render(code, 30, outline);
            SCOPED_TRACE(testing::Message() << "U+" << std::hex << uint32_t(code) << " outline " << outline);
            EXPECT_EQ(std::tie(apart.width, apart.height, apart.left, apart.top),
                      std::tie(here.width, here.height, here.left, here.top));
            EXPECT_EQ(apart.coverage, here.coverage);
            // A space has no coverage, with or without an outline, and the other characters must
            // have some.
            EXPECT_EQ(apart.coverage.empty(), code == U' ');
        }
    }
}

TEST_F(TextTest, SizesAreValidAtOnce)
{
    Text* text = Text::create("", "", 20);
    text->setAdaptsToContent(false);
    text->setContentSize({100, 30});
    // No frame runs in this test, so the sizes have to be right as soon as a setter returns. Eight
    // characters of 20 measure 160 x 24 while the fixed content size stays as it was given.
    text->setString("一二三四五六七八");
    EXPECT_EQ(text->getContentSize(), Size(100, 30));
    EXPECT_EQ(text->getRenderedSize(), Size(160, 24));

    text->setAdaptsToContent(true);
    EXPECT_EQ(text->getContentSize(), Size(160, 24));
    // A width of 60 holds three characters, which makes three lines of 24. The height of 0 leaves
    // the text free to grow to 72.
    text->setTextAreaSize({60, 0});
    EXPECT_EQ(text->getContentSize(), Size(60, 72));

    text->setAdaptsToContent(false);
    text->setTextAreaSize({60, 90});
    EXPECT_EQ(text->getContentSize(), Size(60, 90));
}

TEST_F(TextTest, BitmapTextPlacesItsGlyphs)
{
    Image sheet(20, 10);
    std::fill_n(sheet.getData(), 20 * 10 * 4, 255);
    save.write("fonts/digits.png", sheet.encode());
    // The sheet is plain white, so a drawn glyph shows as a solid 10 x 10 block. The glyph
    // advances by 20, and the font has no question mark.
    save.write("fonts/digits.fnt", BitmapFontFile{"digits.png", 30, {{'1', 0, 0, 10, 10, 0, 0, 20}}}.encode());

    BitmapText* text = add(BitmapText::create("1?1", "fonts/digits.fnt"), {120, 115});
    // Two advances of 20 make 40: the missing character takes no room. Centred on (120, 115), the
    // text starts at x = 100, which puts the second 1 at x = 120.
    EXPECT_EQ(text->getContentSize(), Size(40, 30));
    EXPECT_EQ(count(Color::White, {120, 120, 10, 10}), 100);
    EXPECT_EQ(count(Color::White, {90, 90, 60, 60}), 200);
}

TEST_F(TextTest, EditBoxLimitsCharactersAndReportsOnlyWhatThePlayerDoes)
{
    struct Recorder : EditBoxDelegate {
        std::vector<std::string> calls;
        void editBoxEditingDidBegin(EditBox*) override { calls.push_back("begin"); }
        void editBoxEditingDidEnd(EditBox*) override { calls.push_back("end"); }
        void editBoxTextChanged(EditBox*, const std::string& text) override { calls.push_back(text); }
        void editBoxReturn(EditBox*) override { calls.push_back("return"); }
    } recorder;
    EditBox* box = add(EditBox::create({200, 40}, ""), {300, 300});
    box->setDelegate(&recorder);
    box->setMaxLength(3);
    // Set by code and not by the player, so the delegate hears nothing of it.
    box->setString("a");

    tap({300, 300});
    ASSERT_EQ(getTextFocus(), box);
    // While a composition is open, neither its text nor the backspace and return that follow are
    // reported. The typed text then ends it and is cut to fit three characters, giving aハン.
    box->onTextComposing("はんたー");
    box->onBackspace();
    box->onReturn();
    box->onTextTyped("ハンター");
    // The box is full, so this changes nothing and reports nothing.
    box->onTextTyped("x");
    box->onBackspace();
    box->onReturn();
    EXPECT_THAT(recorder.calls, ElementsAre("begin", "aハン", "aハ", "end", "return"));

    recorder.calls.clear();
    box->setInputMode(EditBox::InputMode::Numeric);
    tap({300, 300});
    // The numeric mode filters what is typed, not what is there: x is dropped, 7 is taken and the
    // older letters stay.
    box->onTextTyped("x7");
    tap({300, 600});
    tap({300, 300});
    // Removing a box that is being edited gives up the focus without an end call, which is why the
    // list finishes with begin.
    box->removeFromParent();
    EXPECT_THAT(recorder.calls, ElementsAre("begin", "aハ7", "end", "begin"));
    EXPECT_EQ(getTextFocus(), nullptr);
}

} // namespace
} // namespace engine
