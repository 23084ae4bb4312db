/*
 * Plans the pictures, sheets, bitmap fonts, particle files and plain files that the art sources
 * describe. An .svg file becomes one picture by itself, while a document goes through an ArtFile,
 * which sends the items under each key to the method for that key. Sheets and fonts share a path:
 * their pictures are packed by a PictureSheet, addTexture plans the .png, and a second file beside
 * it says where each picture lies. The files are described to the Plan, and the larger contents
 * are handed over as functions that produce them when called.
 */
#include "tools/content/pictures/Art.h"

#include "platform/engine/text/BitmapFontFile.h"
#include "platform/engine/text/Utf8.h"
#include "tools/content/build/Files.h"
#include "tools/content/language/Expression.h"
#include "tools/content/language/Functions.h"
#include "tools/content/pictures/Picture.h"

#include <algorithm>

namespace content {
namespace fs = std::filesystem;
namespace {

/// What a particle file may state as a number; all but the first three may come with a variance.
const std::vector<std::string> ParticleNumbers = {"maxParticles",
                                                  "duration",
                                                  "emissionRate",
                                                  "life",
                                                  "angle",
                                                  "x",
                                                  "y",
                                                  "startSize",
                                                  "endSize",
                                                  "startSpin",
                                                  "endSpin",
                                                  "startRed",
                                                  "startGreen",
                                                  "startBlue",
                                                  "startAlpha",
                                                  "endRed",
                                                  "endGreen",
                                                  "endBlue",
                                                  "endAlpha",
                                                  "speed",
                                                  "gravityX",
                                                  "gravityY",
                                                  "radialAcceleration",
                                                  "tangentialAcceleration",
                                                  "startRadius",
                                                  "endRadius",
                                                  "degreesPerSecond"};

// Goes over the source text once, character by character, so the ampersand that an escape brings
// in is not escaped again.
std::string escaped(const std::string& text)
{
    std::string result;
    for (const char c : text)
        result += c == '&' ? "&amp;" : c == '<' ? "&lt;" : std::string(1, c);
    return result;
}

// Escapes the key but puts the markup in as it stands, because it may hold nested entries. Callers
// must escape plain text themselves.
std::string listEntry(const std::string& key, const std::string& type, const std::string& markup)
{
    return "<key>" + escaped(key) + "</key><" + type + ">" + markup + "</" + type + ">\n";
}

std::string propertyList(const std::string& entries)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist><dict>\n" + entries + "</dict></plist>\n";
}

// A list is [value, variance]: a speed of [10, 2] gives speed 10 and speedVariance 2. A plain
// number, or a variance of 0, gives no variance entry.
std::string particleNumber(const std::string& key, const Value& value)
{
    const engine::Vec2 spread = value.isList() ? pairOf(value) : engine::Vec2(value.real(), 0);
    return listEntry(key, "real", spell(spread.x)) +
           (spread.y != 0 ? listEntry(key + "Variance", "real", spell(spread.y)) : "");
}

// Keeps references into the plan and the document, so it must not outlive either; planArt uses it
// up within one statement.
class ArtFile {
public:
    ArtFile(Plan& plan, const Document& document) : _plan(plan), _root(document.root), _scope(*document.scope) {}

    void plan()
    {
        _root.allowKeys({"folder", "sheet", "pictures", "sheets", "fonts", "particles", "files"});
        // Must come before packPictures, which packs what addSingle has collected.
        forEach("pictures", &ArtFile::addSingle);
        if (_root.has("sheet"))
            packPictures(_root["sheet"]);
        forEach("sheets", &ArtFile::addSheet);
        forEach("fonts", &ArtFile::addFont);
        forEach("particles", &ArtFile::addParticles);
        forEach("files", &ArtFile::addPlainFile);
    }

private:
    // The add methods get the finished path. Without a folder the path is the file's own, and an
    // absolute file path replaces the folder, as the / of std::filesystem does. A missing key
    // relies on null having no items.
    void forEach(std::string_view key, void (ArtFile::*add)(const Value&, const fs::path&))
    {
        for (const Value& item : _root[key].items())
            (this->*add)(item, fs::path(_root["folder"].text("")) / item.required("file").text());
    }

    void addSingle(const Value& item, const fs::path& path)
    {
        item.allowKeys({"file", "size", "svg", "view", "slices"});
        Picture picture = Picture::from(item, _scope);
        // The picture is copied for the sheet here, before the last line moves it away.
        if (_root.has("sheet"))
            _singles.emplace_back(path, picture);
        addPicture(_plan, path, std::move(picture));
    }

    /// The file's pictures are also frames of one sheet, named by their paths, from which layouts draw them. Their
    /// files stay for whoever asks for them by name.
    void packPictures(const Value& name)
    {
        const fs::path path = fs::path(_root["folder"].text("")) / name.text();
        // addTexture puts the sheet's picture at the same path with .png as its extension, so a
        // sheet named .png would collide with its own picture.
        if (path.extension() != ".plist")
            name.fail("a sheet is a .plist file");
        std::vector<Picture> pictures;
        for (const auto& [file, picture] : _singles)
            pictures.push_back(picture);
        // The places in the packing follow the order of the pictures given, which is the order of
        // _singles. The loop below relies on that.
        const PictureSheet sheet(pictures, true);
        std::string entries;
        for (size_t index = 0; index < _singles.size(); ++index) {
            const auto& [file, picture] = _singles[index];
            // The path that the plan resolves serves as the frame's name, and the path as written
            // serves when it resolves to nothing. The entry and the description must use the same
            // name, or a layout would look for a frame that the sheet lacks.
            const std::string frame = _plan.resolve(file.string()).value_or(file.string());
            const PixelRect& place = sheet.packing().places[index];
            entries +=
                listEntry(frame, "string",
                          spell(place.x) + " " + spell(place.y) + " " + spell(place.width) + " " + spell(place.height));
            // Changes a copy of the picture's description, adding where the picture lies in the
            // sheet.
            PictureInfo info = picture.info();
            info.sheet = path;
            info.frame = frame;
            _plan.describePicture(frame, info);
        }
        addSheetFile(name, path, sheet, entries);
    }

    /// Gives the name of the sheet's picture, which lies beside the file that describes it.
    std::string addTexture(const Value& item, fs::path path, const PictureSheet& sheet)
    {
        path.replace_extension(".png");
        // The function holds its own copy of the sheet, since the caller's sheet is a local
        // variable that may be gone when it is called.
        _plan.add(item.where(), path, sheet.recipe(), [sheet] { return sheet.png(); });
        return path;
    }

    // Unlike packPictures, this makes pictures that exist just as frames: they get no files of
    // their own, and their names come from the source instead of a path.
    void addSheet(const Value& item, const fs::path& path)
    {
        item.allowKeys({"file", "frames"});
        const Value::List& frames = item.required("frames").items();
        std::vector<Picture> pictures;
        for (const Value& frame : frames) {
            frame.allowKeys({"name", "size", "svg", "view", "slices"});
            pictures.push_back(Picture::from(frame, _scope));
        }
        const PictureSheet sheet(pictures);
        std::string entries;
        std::set<std::string> names;
        for (size_t index = 0; index < frames.size(); ++index) {
            const std::string name = frames[index].required("name").text();
            // Names are the keys of the dictionary in the file, where a second entry with the same
            // key would be ambiguous.
            if (!names.insert(name).second)
                frames[index].fail("the sheet already has a frame \"" + name + "\"");
            const PixelRect& place = sheet.packing().places[index];
            entries +=
                listEntry(name, "string",
                          spell(place.x) + " " + spell(place.y) + " " + spell(place.width) + " " + spell(place.height));
            PictureInfo info = pictures[index].info();
            info.sheet = path;
            _plan.describePicture(name, info);
        }
        addSheetFile(item, path, sheet, entries);
    }

    // Expects the frames as finished entries, so they go in unescaped. The texture is named
    // without its folder, because it lies beside this file.
    void addSheetFile(const Value& item, const fs::path& path, const PictureSheet& sheet, const std::string& frames)
    {
        const fs::path texture = addTexture(item, path, sheet);
        _plan.addFile(item.where(), path,
                      propertyList(listEntry("texture", "string", escaped(texture.filename())) +
                                   listEntry("frames", "dict", frames)),
                      {{texture, item.where()}});
    }

    void addFont(const Value& item, const fs::path& path)
    {
        item.allowKeys({"file", "glyphs"});
        engine::BitmapFontFile font;
        std::vector<Picture> pictures;
        for (const Value& glyph : item.required("glyphs").items()) {
            glyph.allowKeys({"char", "size", "svg", "view", "advance"});
            // Counts code points, not bytes: a letter of several bytes is one character, but a
            // letter followed by a separate combining mark is two and fails.
            const auto codes = engine::decodeUtf8(glyph.required("char").text());
            if (codes.size() != 1)
                glyph["char"].fail("expected one character");
            const Picture& picture = pictures.emplace_back(Picture::from(glyph, _scope));
            const int advance = glyph["advance"].integer(picture.width);
            // The offset centers the picture in its advance. A width of 14 in an advance of 20
            // starts at 3, and in an advance of 10 it starts at -2, reaching over both neighbors.
            // The position in the sheet is not known yet.
            font.glyphs.push_back({.code = codes[0],
                                   .width = picture.width,
                                   .height = picture.height,
                                   .offsetX = (advance - picture.width) / 2,
                                   .advance = advance});
            // The tallest glyph sets the height of the line.
            font.lineHeight = std::max(font.lineHeight, picture.height);
        }
        // Packing needs all pictures at once, so x and y are filled in afterwards. Glyphs and
        // pictures were added in pairs, so one index fits both.
        const PictureSheet sheet(std::move(pictures));
        for (size_t index = 0; index < font.glyphs.size(); ++index) {
            font.glyphs[index].x = sheet.packing().places[index].x;
            font.glyphs[index].y = sheet.packing().places[index].y;
        }
        const fs::path texture = addTexture(item, path, sheet);
        font.image = texture.filename();
        _plan.addFile(item.where(), path, font.encode(), {{texture, item.where()}});
    }

    void addParticles(const Value& item, const fs::path& path)
    {
        std::vector<std::string_view> keys{"file", "texture", "additive", "mode", "startColor", "endColor"};
        keys.insert(keys.end(), ParticleNumbers.begin(), ParticleNumbers.end());
        item.allowKeys(keys);
        const Value texture = item.required("texture");
        std::string entries = listEntry("texture", "string", escaped(texture.text()));
        // The flag is the element's name, and the element itself stays empty.
        entries += listEntry("additive", item["additive"].flag(false) ? "true" : "false", "");
        if (item.has("mode"))
            entries += listEntry("mode", "string",
                                 item["mode"].choice<std::string>({{"gravity", "gravity"}, {"radius", "radius"}}));
        // Entries come in the order of the table, whatever the order in the source, so reordering
        // the source leaves the file as it was.
        for (const std::string& key : ParticleNumbers) {
            if (item.has(key))
                entries += particleNumber(key, item[key]);
        }
        // A color is a shorter way to state three numbers: a startColor with a red of 51 gives
        // startRed 0.2. Its alpha is not written, so transparency has to come from startAlpha and
        // endAlpha.
        for (const std::string end : {"start", "end"}) {
            if (!item.has(end + "Color"))
                continue;
            const engine::Rgba color = colorOf(item[end + "Color"], _scope);
            for (const auto& [channel, level] : {std::pair{"Red", color.r}, {"Green", color.g}, {"Blue", color.b}})
                entries += listEntry(end + channel, "real", spell(level / 255.0));
        }
        _plan.addFile(item.where(), path, propertyList(entries), {{texture.text(), texture.where()}});
    }

    void addPlainFile(const Value& item, const fs::path& path)
    {
        item.allowKeys({"file", "text", "lines", "copy"});
        // A copy takes the whole file from an absolute path, and the return below means that text
        // and lines play no part then.
        if (item.has("copy")) {
            const fs::path source = item["copy"].text();
            if (!source.is_absolute() || !fs::is_regular_file(source))
                item["copy"].fail("no package has installed " + source.string());
            _plan.add(item.where(), path, source.string() + spell(double(fs::file_size(source))),
                      [source] { return readFile(source); });
            return;
        }
        // The text comes first and the lines follow, each ending in a line break. Nothing is put
        // between them, so a text needs its own line break at the end if the first line is to
        // stand alone.
        std::string text = item["text"].text("");
        for (const Value& line : item["lines"].items())
            text += line.text() + "\n";
        _plan.addFile(item.where(), path, text);
    }

    Plan& _plan;
    const Value& _root;
    const Scope& _scope;
    // Filled by addSingle when the document names a sheet, and read by packPictures.
    std::vector<std::pair<fs::path, Picture>> _singles;
};

/// One side, as the root element states it in pixels.
int sideOf(const std::string& svg, const std::string& attribute, const Location& where)
{
    // The space in front keeps stroke-width from passing for width. An attribute that first
    // appears after the root element's closing bracket belongs to another element and does not
    // count.
    const size_t at = svg.find(" " + attribute + "=");
    if (!svg.starts_with("<svg") || at > svg.find('>'))
        throw ContentError(where, "the file must begin with an <svg> element that has a " + attribute);
    // Skips the space, the name, the equals sign and the quote, then reads digits up to the first
    // other character: 64px gives 64, and 12.5 gives 12.
    return std::atoi(svg.c_str() + at + attribute.size() + std::string_view(" =\"").size());
}

void addSvgFile(Plan& plan, const std::string& source)
{
    const Location where{plan.sources().locationOf(source).file, 1};
    const Scope& scope = plan.sources().scopeFor(source);
    // The scope's values are put in before the sides are read, so width and height may themselves
    // come from an expression.
    const std::string svg = substitute(Value(plan.sources().read(source), where), scope).text();
    addPicture(plan, outputPathOf(source, ".png"),
               Picture::fromMarkup(svg, sideOf(svg, "width", where), sideOf(svg, "height", where), scope, where));
}

} // namespace

void planArt(Plan& plan)
{
    plan.forEachFile("art", ".svg", [&](const std::string& source) { addSvgFile(plan, source); });
    plan.forEachDocument("art", [&](const Document& document) { ArtFile(plan, document).plan(); });
}

} // namespace content
