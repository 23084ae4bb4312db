/*
 * Runs the content builder on small source trees and checks the files it puts out. The fixture
 * writes a minimal tree into a temporary folder; a test adds or changes sources with write(),
 * builds with run() or compiled(), and reads the results back from the output folder. Builds
 * within a test share that output and the cache, so a later run is incremental. Mistakes in the
 * sources come back as texts in the report's errors. The last test needs no folder and checks the
 * packing of rectangles alone.
 */
#include "tools/content/Builder.h"

#include "platform/engine/layout/LayoutFile.h"
#include "platform/engine/render/PassKind.h"
#include "tests/support/platform/TempFolder.h"
#include "tools/content/build/Files.h"
#include "tools/content/language/Value.h"
#include "tools/content/pictures/Bitmap.h"

#include <gmock/gmock.h>
#include <zip.h>

namespace content {
namespace {

namespace fs = std::filesystem;
using engine::Vec2;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;
using testing::IsEmpty;

class Builder : public testing::Test {
protected:
    Builder()
    {
        // The builder's cache moves into the temporary folder, so that each test starts without
        // one and leaves the user's own alone. The variable holds for the whole process, and the
        // next fixture overwrites it.
        setenv("XDG_CACHE_HOME", (_folder / "cache").c_str(), 1);
        // $1 is what the first star matched: res/Shop/B.csb goes into res/Shop.zip and
        // res/images/red.png into res/images.zip. Files directly in res, such as the font, match
        // the second rule and get no archive.
        write("delivery.yaml", "password: secret\npackage: [res/Top/**]\n"
                               "download: [{files: res/*/**, archive: res/$1.zip}, {files: res/*}]");
        write("kit/palette.yaml", "vars: {parchment: '#fff', ink: '#000'}");
        // Only the left half is painted, at half opacity, so that a test can tell colour, alpha
        // and empty space apart.
        write("art/images/red.svg",
              R"(<svg width="8" height="4"><rect width="4" height="4" fill="red" opacity=".5"/></svg>)");
        write("art/fonts.yaml", "files: [{file: res/font1.otf, text: stand-in}]");
        // The packaged layout uses a picture from outside res/Top, which the packaging test relies
        // on.
        write("layouts/Top/A.yaml", "children: [{image: images/red.png}]");
        write("layouts/Shop/B.yaml", "size: [100, 50]");
    }

    void write(const std::string& path, const std::string& text) { writeFile(_folder / "content" / path, text); }
    BuildReport run() { return build(_folder / "content", _out); }

    // Builds the text as the layout Shop/C and reads back the binary file. A second call in a test
    // replaces the first layout. A file that can't be decoded makes value() throw.
    engine::LayoutFile compiled(const std::string& yaml)
    {
        write("layouts/Shop/C.yaml", yaml);
        EXPECT_THAT(run().errors, IsEmpty());
        std::string error;
        return engine::LayoutFile::decode(readFile(_out / "unpacked/res/Shop/C.csb"), error).value();
    }

    /// A sheet's frames by name.
    std::map<std::string, PixelRect> sheetFrames(const std::string& path) const
    {
        const std::string list = readFile(_out / path);
        std::map<std::string, PixelRect> frames;
        // A frame is a key followed directly by a string that starts with four numbers, as in
        // <key>a.png</key><string>1 2 8 4. Other keys of the list fail the comparison or the scan
        // and are passed over. The 14 is the length of the two tags between name and numbers, and
        // the 5 that of <key>.
        for (size_t at = list.find("<key>"); at != std::string::npos; at = list.find("<key>", at + 1)) {
            const size_t end = list.find("</key>", at);
            PixelRect frame;
            if (list.compare(end, 14, "</key><string>") == 0 &&
                std::sscanf(list.c_str() + end + 14, "%d %d %d %d", &frame.x, &frame.y, &frame.width, &frame.height) ==
                    4)
                frames[list.substr(at + 5, end - at - 5)] = frame;
        }
        return frames;
    }

    // The row of the file index with that path, or a null value when there is none, which is how a
    // test sees that a file has left the index.
    Value indexRow(const std::string& path)
    {
        const Value rows = Value::parse(readFile(_out / "masters/file_assets.json"), "index");
        const auto row = std::ranges::find_if(rows.items(), [&](auto& each) { return each["path"].text() == path; });
        return row == rows.items().end() ? Value() : *row;
    }

    // The order matters: the two paths below are made from this folder, and it must exist before
    // the constructor writes into it.
    const support::TempFolder _temp;
    const fs::path _folder = _temp.path();
    const fs::path _out = _folder / "out";
};

TEST_F(Builder, RebuildsOnlyWhatHoldsAChangeAndRemovesWhatIsGone)
{
    ASSERT_THAT(run().errors, IsEmpty());
    const Value before = indexRow("res/Shop.zip");
    // Nothing has changed since the first build, so nothing may be written, not even the index.
    EXPECT_THAT(run().written, IsEmpty());

    write("layouts/Shop/B.yaml", "size: [100, 600]");
    // One changed layout touches its own file, the archive that holds it and the index. Top.zip
    // and images.zip must not appear here.
    EXPECT_THAT(run().written,
                ElementsAre("assets/res/Shop.zip", "masters/file_assets.json", "unpacked/res/Shop/B.csb"));
    const Value after = indexRow("res/Shop.zip");
    // The row is updated in place: its time moves on and its checksum follows the new archive, but
    // it keeps its id.
    EXPECT_GT(after["updated_at"].number(), before["updated_at"].number());
    EXPECT_EQ(after["id"].number(), before["id"].number());
    EXPECT_EQ(after["md5sum"].text(), md5(readFile(_out / "assets/res/Shop.zip")));

    // An output that has vanished is made again, although no source has changed.
    fs::remove(_out / "assets/res/Top.zip");
    EXPECT_TRUE(run().written.contains("assets/res/Top.zip"));

    // B is the only file of Shop in this test, so without it the archive has nothing to hold and
    // must go, along with its row.
    fs::remove(_folder / "content/layouts/Shop/B.yaml");
    run();
    EXPECT_FALSE(fs::exists(_out / "assets/res/Shop.zip"));
    EXPECT_TRUE(indexRow("res/Shop.zip").isNull());
}

TEST_F(Builder, GivesTheSameBytesEachTime)
{
    // The fixed time keeps the clock out of the bytes; it must be set before the first of the two
    // builds.
    setenv("SOURCE_DATE_EPOCH", "1000", 1);
    ASSERT_THAT(run().errors, IsEmpty());
    // Without the cache the second build has to make everything anew instead of copying earlier
    // results. It goes to an empty folder, so `written` lists all its files.
    fs::remove_all(_folder / "cache");
    for (const std::string& path : build(_folder / "content", _folder / "again").written)
        EXPECT_EQ(readFile(_folder / "again" / path), readFile(_out / path)) << path;
}

TEST_F(Builder, PackagesWhatPackagedLayoutsNeed)
{
    ASSERT_THAT(run().errors, IsEmpty());
    EXPECT_THAT(filesBelow(_out / "package/assets/init_data"), ElementsAre("res/Top/A.csb", "res/images/red.png"));
    const Bitmap picture = Bitmap::fromPng(readFile(_out / "unpacked/res/images/red.png"));
    // The point lies in the painted half. Its alpha is 0.5 * 255, rounded up to 128, and red stays
    // at 255, so the colour is not multiplied by the alpha.
    EXPECT_THAT(std::span(picture.at(1, 1), 4), ElementsAre(255, 0, 0, 128));
    EXPECT_EQ(picture.at(6, 1)[3], 0);
}

TEST_F(Builder, LayoutsDrawAFilesPicturesFromItsSheetWhoseFramesRepeatTheirEdges)
{
    write("art/kit.yaml", R"(folder: images/kit
sheet: kit.plist
pictures:
  - {file: dot.png, size: 2, svg: <rect width="2" height="2" fill="#0f0"/>}
  - {file: bar.png, size: [6, 2], slices: [2, 0], svg: <rect width="6" height="2" fill="#00f"/>}
)");
    const engine::LayoutFile layout = compiled("children: [{image: images/kit/bar.png, size: [60, 2]}]");
    const engine::KindProperties& bar = layout.root.children.at(0).own;
    // The layout keeps the picture's own name and adds the sheet to take it from.
    EXPECT_EQ(bar.image, (engine::ImageSource{"res/images/kit/bar.png", "images/kit/kit.plist"}));
    // slices: [2, 0] gives 2 at the left and right and 0 at the top and bottom.
    EXPECT_EQ(bar.slices, engine::Insets(2, 0, 2, 0));
    EXPECT_TRUE(fs::exists(_out / "unpacked/res/images/kit/dot.png")) << "the files stay";

    const std::map<std::string, PixelRect> frames = sheetFrames("unpacked/res/images/kit/kit.plist");
    const Bitmap sheet = Bitmap::fromPng(readFile(_out / "unpacked/res/images/kit/kit.png"));
    const PixelRect dot = frames.at("res/images/kit/dot.png");
    // The dot is 2 by 2, so its own texels are at 0 and 1. These four points lie just outside it
    // and must repeat its green.
    for (const auto& [dx, dy] : {std::pair{-1, -1}, {2, 0}, {0, 2}, {2, 2}})
        EXPECT_THAT(std::span(sheet.at(dot.x + dx, dot.y + dy), 4), ElementsAre(0, 255, 0, 255)) << dx << ", " << dy;
    const PixelRect barFrame = frames.at("res/images/kit/bar.png");
    // The bar is 6 wide, so x + 6 is the first column past its right edge.
    EXPECT_THAT(std::span(sheet.at(barFrame.x + 6, barFrame.y + 1), 4), ElementsAre(0, 0, 255, 255));
}

TEST_F(Builder, ASheetShowsEachPictureTexelForTexelWithinARingOfItsOwnEdgesThatKeepsNeighboursApart)
{
    // As the balls of the draw: round pictures with clear edges that are drawn turned, and a solid one beside them.
    write("art/balls.yaml", R"yaml(folder: balls
sheet: balls.plist
pictures:
  - {for: {r: [3, 4]}, file: ball$(r).png, size: 9, svg: '<circle cx="4.5" cy="4.5" r="$(r)" fill="#f80"/>'}
  - {file: block.png, size: [5, 3], svg: <rect width="5" height="3" fill="#00f" opacity=".5"/>}
)yaml");
    // The fixture's rules cover only res, and these pictures go to balls, so this rule takes in
    // everything.
    write("delivery.yaml", "password: secret\ndownload: [{files: '**'}]");
    ASSERT_THAT(run().errors, IsEmpty());
    const Bitmap sheet = Bitmap::fromPng(readFile(_out / "unpacked/balls/balls.png"));
    const std::map<std::string, PixelRect> frames = sheetFrames("unpacked/balls/balls.plist");
    // The loop over r makes ball3.png and ball4.png, and the block is the third.
    ASSERT_EQ(frames.size(), 3u);
    std::vector<PixelRect> rings;
    for (const auto& [name, frame] : frames) {
        const Bitmap single = Bitmap::fromPng(readFile(_out / "unpacked" / name));
        // Equal sizes show that the clear border around a ball is not trimmed away in the sheet.
        ASSERT_EQ(std::pair(frame.width, frame.height), std::pair(single.width, single.height)) << name;
        for (int y = -1; y <= frame.height; ++y) {
            for (int x = -1; x <= frame.width; ++x) {
                // Outside the frame the nearest texel of the single picture counts. For a ball 9
                // wide, x runs from -1 to 9: -1 reads column 0 and 9 reads column 8.
                const uint8_t* edge = single.at(std::clamp(x, 0, frame.width - 1), std::clamp(y, 0, frame.height - 1));
                ASSERT_THAT(std::span(sheet.at(frame.x + x, frame.y + y), 4), ElementsAreArray(edge, 4))
                    << name << " " << x << ", " << y;
            }
        }
        // The frame with its ring: 9 by 9 becomes 11 by 11.
        rings.push_back({frame.x - 1, frame.y - 1, frame.width + 2, frame.height + 2});
    }
    for (const PixelRect& a : rings) {
        EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.x + a.width <= sheet.width && a.y + a.height <= sheet.height);
        const auto overlaps = [&](const PixelRect& b) {
            return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
        };
        // Each ring overlaps itself, so a count of 1 means that it overlaps no other. The
        // comparisons are strict, so rings may lie edge to edge.
        EXPECT_EQ(std::ranges::count_if(rings, overlaps), 1);
    }
}

TEST_F(Builder, ArchivesOpenOnlyWithThePassword)
{
    ASSERT_THAT(run().errors, IsEmpty());
    for (const auto& [name, entry] : {std::pair{"Shop", "res/Shop/B.csb"}, {"images", "res/images/red.png"}}) {
        // concat() adds the ending without a path separator. ZIP_CHECKCONS makes the library
        // refuse an archive whose headers disagree.
        zip_t* archive =
            zip_open((_out / "assets/res" / name).concat(".zip").c_str(), ZIP_RDONLY | ZIP_CHECKCONS, nullptr);
        ASSERT_TRUE(archive);
        EXPECT_FALSE(zip_fopen(archive, entry, 0));
        zip_file_t* file = zip_fopen_encrypted(archive, entry, 0, "secret");
        ASSERT_TRUE(file);
        // The buffer must be larger than the entry: the rest of a longer one would not be read,
        // and the comparison would fail.
        std::string bytes(4096, '\0');
        bytes.resize(zip_fread(file, bytes.data(), bytes.size()));
        EXPECT_EQ(bytes, readFile(_out / "unpacked" / entry));
        zip_fclose(file);
        // This frees the archive without writing anything back to it.
        zip_discard(archive);
    }
}

TEST_F(Builder, MastersTakeDefaultsAndCountIds)
{
    // The second row gives no id and gets 5 + 1 = 6. The first row refers to that 6, so ids have
    // to be counted before references are looked up. The question mark lets 0 stand for no
    // reference.
    write("masters/items.yaml",
          "defaults: {state: 1}\nreferences: {next: 'items?'}\nrows: [{id: 5, next: 6}, {state: 0, next: 0}]");
    ASSERT_THAT(run().errors, IsEmpty());
    EXPECT_EQ(readFile(_out / "masters/items.json"),
              "[\n{\"id\":5,\"state\":1,\"next\":6},\n{\"id\":6,\"state\":0,\"next\":0}\n]\n");
}

TEST_F(Builder, ReferencesByATypeLookInTheTableOfThatType)
{
    write("masters/items.yaml", "rows: [{id: 5}]");
    write("masters/equips.yaml", "rows: [{id: 1001}]");
    const std::string head = "references: {reward.id: {by: type, 1: equips, 4: items}}\nrows:\n"
                             "  - {id: 1, reward: {type: 4, id: 5}}\n  - {id: 2, reward: {type: 1, id: 1001}}\n";
    // The head must build by itself first, so that an error below comes from the added row.
    write("masters/missions.yaml", head);
    ASSERT_THAT(run().errors, IsEmpty());
    const std::pair<const char*, const char*> cases[] = {
        {"  - {id: 3, reward: {type: 1, id: 5}}", "missions.yaml:5: equips has no row 5 (asked for by row 3)"},
        {"  - {id: 3, reward: {type: 4, id: 1001}}", "missions.yaml:5: items has no row 1001"},
        {"  - {id: 3, reward: {type: 3, id: 5}}", "missions.yaml:5: type 3 names no table"},
        {"  - {id: 3, reward: {id: 5}}", "missions.yaml:5: type (none) names no table"},
    };
    for (const auto& [row, message] : cases) {
        write("masters/missions.yaml", head + row);
        EXPECT_THAT(run().errors, ElementsAre(HasSubstr(message))) << row;
    }
    // A map of tables without the column to choose by is refused, even though its row would be
    // found in equips.
    write("masters/missions.yaml",
          "references: {reward.id: {1: equips}}\nrows: [{id: 1, reward: {type: 1, id: 1001}}]");
    EXPECT_THAT(run().errors, ElementsAre(HasSubstr("takes \"by\"")));
}

TEST_F(Builder, PassesKeepTheKindsThatTheySpellInTheirOrder)
{
    // The first kind spells out many of its choices and the second leaves them to the defaults, so
    // the names below cover both.
    write("passes/Shop/S.yaml",
          "kinds:\n"
          "  - blend: over\n"
          "    writesKept: true\n"
          "    layers:\n"
          "      - {picture: {format: rgba4, filter: nearest, sides: [power, other]}, masked: true, "
          "mix: over}\n"
          "      - {mix: add}\n"
          "  - {blend: keep, layers: [{mix: over}]}\n");
    ASSERT_THAT(run().errors, IsEmpty());
    std::string error;
    const auto kinds = engine::decodePassKinds(readFile(_out / "unpacked/res/Shop/S.passes"), error);
    ASSERT_TRUE(kinds) << error;
    std::vector<std::string> names;
    for (const engine::PassKind& kind : *kinds)
        names.push_back(kind.name());
    // The order is that of the source. A change to how a kind's name is spelled shows up here too.
    EXPECT_THAT(names, ElementsAre("tmo.4npn ca o kept", "co k"));
}

TEST_F(Builder, MistakesNameTheirFileAndLine)
{
    // Each case is a path, a text and a part of the message. The texts put their mistake on a
    // known line, some by starting with an empty one. The sheet that is too large holds a picture
    // of 4095, which with one texel of ring on either side needs 4097.
    const std::array<const char*, 3> cases[] = {
        {"layouts/X.yaml", "children:\n  - {colour: ink}", "X.yaml:2: unknown key \"colour\""},
        {"layouts/X.yaml", "\nimage: images/no.png", "X.yaml:2: unknown picture"},
        {"layouts/X.yaml", "\nparticles: no.plist", "X.yaml:2: nothing makes"},
        {"layouts/X.yaml", "children:\n  - {layout: X}", "X.yaml:2: X.csb would contain itself"},
        {"layouts/X.yaml", "clips:\n  in: {node: No, opacity: 0}", "X.yaml:2: no node is named"},
        {"masters/x.yaml", "references: {drops.id: x}\nrows:\n  - {drops: [{id: 9}]}", "x.yaml:3: x has no row 9"},
        {"masters/x.yaml", "rows:\n  - {id: 1}\n  - {id: 1}", "x.yaml:3: id 1 is already used"},
        {"art/x.yaml", "pictures:\n  - {file: images/x.png, size: 4, svg: <g>}", "x.yaml:2: bad SVG"},
        {"art/x.yaml", "pictures:\n  - {file: images/x.png, size: 4, svg: <use href=\"#no\"/>}",
         "x.yaml:2: nothing defines"},
        {"art/x.yaml", "files:\n  - {file: ../x}", "x.yaml:2: \"../x\" is not a plain path"},
        {"art/x.yaml", "sheet: x.plist\npictures:\n  - {file: images/x.png, size: [4095, 1], svg: <g/>}",
         "x.yaml:3: the sheet would be larger than 4096"},
        {"art/x.yaml", "files:\n  - {file: lost/x}", "x.yaml:2: no rule in delivery.yaml covers"},
        {"creatures/x.yaml", "parts:\n  - {name: a, on: a, at: 0}", "x.yaml:2: \"a\" hangs on itself"},
        {"creatures/x.yaml", "parts:\n  - {name: a, at: 0, draw: 'solid ink round'}", "x.yaml:2: \"round\" is neither"},
        {"creatures/x.yaml", "parts: []\nanimations: [{name: a, frames: 2, keys: [[0, no]]}]",
         "x.yaml:2: there is no pose"},
        {"creatures/x.yaml",
         "file: res/x\nparts: [{name: a, at: 0, draw: 'flat ink oval 330,0 20,20'}]\nanimations: []",
         "x.yaml:2: a part must show something, within"},
        {"effects/x.yaml", "effects:\n  - {name: x, emitters: [{texture: no}]}", "x.yaml:2: nothing makes"},
        {"passes/x.yaml", "kinds:\n  - {blend: mixed, layers: [{mix: add}]}",
         "x.yaml:2: \"mixed\" is not one of: replace add keep over"},
        {"passes/x.yaml", "kinds:\n  - {blend: add, layers: []}", "x.yaml:2: a kind of pass sums no layer"},
    };
    for (const auto& [path, text, message] : cases) {
        write(path, text);
        // ElementsAre asks for exactly one error, so a mistake may not set off further messages.
        EXPECT_THAT(run().errors, ElementsAre(HasSubstr(message)));
        EXPECT_THAT(run().errors, ElementsAre(HasSubstr(message))) << "a failed build must not count as finished";
        // The next case must start from a sound tree, or this mistake would be reported with its
        // own.
        fs::remove(_folder / "content" / path);
    }
    EXPECT_THAT(run().errors, IsEmpty());
}

TEST_F(Builder, PlacesByEdgesRowsColumnsAndGrids)
{
    // Padding leaves 380 by 280. The column gives 40 to the head and 50 to the row, whose tallest
    // child is Shop/B, and 20 to the two gaps, so the body gets 170. From the bottom up, the row
    // starts at y 10, the body at 10 + 50 + 10 = 70 and the head at 250.
    const auto nodes = compiled(R"(
size: [400, 300]
padding: 10
column: 10
children:
  - {name: head, height: 40}
  - {name: body}
  - {row: 20, children: [{layout: Shop/B}, {name: b, size: [60, 30], anchor: 0.5}]}
  - {float: true, at: top-right, margin: 4, grid: 2, gap: 2, children: [{for: {n: 1..3}, name: $(n), size: 10}]}
  - {float: true, text: 右, right: 8, y: 5}
)")
                           .root.children;
    std::vector<Vec2> positions;
    for (const engine::LayoutNode& node : nodes)
        positions.push_back(*node.common.position);
    // The row is 100 + 20 + 60 = 180 wide and centred, so it starts at 10 + 100 = 110. Its second
    // child starts at 230, and its anchor in the middle puts it at 260, 35. The grid is 22 wide
    // and ends 4 from the right, so it starts at 374. Its children and those of the row stand
    // directly in the layout's own list.
    EXPECT_THAT(positions, ElementsAre(Vec2(10, 250), Vec2(10, 70), Vec2(110, 10), Vec2(260, 35), Vec2(374, 286),
                                       Vec2(386, 286), Vec2(374, 274), Vec2(392, 5)));
    EXPECT_EQ(nodes[1].common.size, engine::Size(380, 170));
    // Placing by the right edge sets the anchor to that edge, so the x is 400 - 8 = 392 whatever
    // the text's width.
    EXPECT_EQ(nodes.back().common.anchor, Vec2(1, 0.5));
    EXPECT_FALSE(nodes.back().common.size);
    EXPECT_EQ(compiled("image: images/red.png").root.common.anchor, Vec2(0, 0));
}

TEST_F(Builder, AScrollsInnerLengthCanFitItsChildren)
{
    const auto layout = compiled(R"(
kind: scroll
size: [200, 100]
padding: [0, 0, 0, 8]
inner: [200, fit]
children: [{top: 4, column: 10, children: [{for: {n: 1..5}, name: $(n), size: [50, 40]}]}]
)");
    // Five children of 40 and four gaps of 10 make 240; the 4 above them and the padding of 8
    // below bring it to 252.
    EXPECT_EQ(layout.root.own.innerSize, engine::Size(200, 252));
    ASSERT_EQ(layout.root.children.size(), 5u);
    EXPECT_EQ(layout.root.children.back().common.position->y, 8) << "the last child lies on the padding";
}

TEST_F(Builder, ClipsFollowEachOtherAndMoveFromTheLayoutsPlace)
{
    const auto timeline = compiled(R"(
children: [{name: A, children: [{name: B, size: 10, x: 100}]}]
clips:
  out: {node: B, delay: 2, dx: {0: 0, 8: -30}, events: {4: half}}
  idle: {rest: true}
)")
                              .timeline;
    // The clip ends at its delay plus its last key, 2 + 8 = 10, and the next starts one frame
    // later, at 11. Times inside a clip count from after the delay, so the event at 4 falls on
    // frame 6.
    EXPECT_THAT(timeline.clips, ElementsAre(engine::TimelineClip{"out", 0, 10}, engine::TimelineClip{"idle", 11, 12}));
    EXPECT_THAT(timeline.events, ElementsAre(engine::TimelineEvent{6, "half"}));
    ASSERT_EQ(timeline.tracks.size(), 2u);
    EXPECT_THAT(timeline.tracks[0].path, ElementsAre("A", "B"));
    // dx is added to the place from the layout: 100 - 30 = 70. The resting clip then brings the
    // node back to 100.
    EXPECT_EQ(timeline.tracks[0].keys.back().value.x, 70);
    EXPECT_EQ(timeline.tracks[1].keys.back().value.x, 100);
}

TEST(Packing, KeepsRectanglesApartAndInside)
{
    std::vector<PixelRect> sizes;
    // The factors mix wide, narrow, high and low: widths run within 1 to 90 and heights within 1
    // to 70. Index 3 gives 1 + 111 % 90 = 22 by 1 + 159 % 70 = 20.
    for (int index = 0; index < 40; ++index)
        sizes.push_back({0, 0, 1 + index * 37 % 90, 1 + index * 53 % 70});
    const Packing packing = pack(sizes);
    for (const PixelRect& a : packing.places) {
        // The strict comparison asks for a free texel at the right and at the bottom of the sheet.
        EXPECT_TRUE(a.x + a.width < packing.width && a.y + a.height < packing.height);
        const auto touches = [&](const PixelRect& b) {
            // Here shared edges count as touching, so a count of 1, the rectangle itself, means a
            // gap of at least one texel to every other.
            return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height && b.y <= a.y + a.height;
        };
        EXPECT_EQ(std::ranges::count_if(packing.places, touches), 1);
    }
}

} // namespace
} // namespace content
