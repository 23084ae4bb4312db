/*
 * Turns the written description of a layout node, and of its descendants, into `Box` records that
 * hold engine properties, a natural size and an anchor. `readBox` makes a short-lived `BoxReader`
 * for a node, which settles the kind first and then reads the properties group by group, because
 * later groups depend on the kind and may replace what earlier ones set. Children go back through
 * `readBox` with the same `LayoutContext`, so the whole tree adds to one list of needs: the
 * pictures, sheets and files it refers to. A value that is refused ends the reading with a
 * `ContentError`.
 */
#include "tools/content/layouts/Box.h"

#include "platform/engine/text/Utf8.h"
#include "tools/content/language/Functions.h"
#include "tools/content/pictures/Picture.h"

#include <algorithm>
#include <cmath>

namespace content {
namespace {

using engine::NodeKind;

constexpr const char* BodyFont = "font1.otf";
// Serves both the size estimate and the engine property, so a text without "fontSize" is measured
// at the size it is given.
constexpr float BodyFontSize = 24;

// One list serves all kinds, so keys are not checked against the kind: "percent" on a text is
// accepted too. A key missing here is refused by `read()`. The placing keys are let through
// although the reader does not use them; they stay available in `Box::source`.
const std::vector<std::string_view> NodeKeys = {
    // What it is.
    "name", "json", "kind", "class", "property", "children", "layout", "particles", "loop", "animated",
    // Where it is.
    "size", "width", "height", "at", "margin", "left", "right", "top", "bottom", "x", "y", "offset", "anchor",
    "padding", "row", "column", "grid", "gap", "justify", "float",
    // Any node.
    "scale", "rotation", "z", "tag", "visible", "color", "tint", "opacity", "cascade", "overlay",
    // Pictures.
    "image", "sprite", "pressed", "disabled", "fill", "knob", "slices", "flipX", "flipY", "additive",
    // Texts.
    "text", "font", "fontSize", "align", "valign", "wrap", "outline", "outlineColor", "placeholder", "maxLength",
    // Widgets.
    "touch", "clip", "background", "direction", "inner", "bounce", "spacing", "percent", "reversed"};

// A written "kind" wins over every other sign. Without one, a font name ending in ".fnt" makes a
// bitmap text, and after that the keys in `Signs` decide.
NodeKind kindOf(const Value& source)
{
    if (source.has("kind")) {
        return source["kind"].choice<NodeKind>({{"node", NodeKind::Node},
                                                {"sprite", NodeKind::Sprite},
                                                {"image", NodeKind::ImageView},
                                                {"text", NodeKind::Text},
                                                {"button", NodeKind::Button},
                                                {"panel", NodeKind::Panel},
                                                {"scroll", NodeKind::ScrollView},
                                                {"list", NodeKind::ListView},
                                                {"pages", NodeKind::PageView},
                                                {"bar", NodeKind::LoadingBar},
                                                {"slider", NodeKind::Slider},
                                                {"field", NodeKind::TextField}});
    }
    if (source["font"].text("").ends_with(".fnt"))
        return NodeKind::BitmapText;
    // The order is the priority: a node with both "image" and "touch" becomes an image view, while
    // one with "background" and "image" becomes a panel. Moving an entry changes the kind of nodes
    // that have several of these keys.
    constexpr std::pair<std::string_view, NodeKind> Signs[] = {
        {"layout", NodeKind::Nested},   {"particles", NodeKind::Particles}, {"text", NodeKind::Text},
        {"sprite", NodeKind::Sprite},   {"background", NodeKind::Panel},    {"clip", NodeKind::Panel},
        {"image", NodeKind::ImageView}, {"touch", NodeKind::Panel}};
    for (const auto& [key, kind] : Signs) {
        if (source.has(key))
            return kind;
    }
    return NodeKind::Node;
}

/// As in the engine: containers hang by their lower-left corner, everything else by its centre.
engine::Vec2 defaultAnchor(NodeKind kind)
{
    // Kinds not listed get 0.5 on both axes. That includes `Nested`, whose anchor `readFile()` may
    // later replace with that of the other layout's root.
    constexpr NodeKind Containers[] = {NodeKind::Node,     NodeKind::Panel,    NodeKind::ScrollView,
                                       NodeKind::ListView, NodeKind::PageView, NodeKind::Particles};
    return engine::Vec2(std::ranges::count(Containers, kind) ? 0.0f : 0.5f);
}

/// Close enough for placing: wide characters are square, and the others a little over half of that.
engine::Size estimatedSize(const std::string& text, float fontSize)
{
    constexpr char32_t FirstWide = 0x2000;
    constexpr float NarrowShare = 0.62f, LineHeight = 1.45f;
    // `lines` starts at 1, so an empty text still has the height of one line. "Play" at size 24
    // gives 4 * 0.62 * 24 = 59.52, rounded up to 60 wide, and 1.45 * 24 = 34.8, rounded up to 35
    // high.
    float widest = 0, width = 0, lines = 1;
    for (const char32_t character : engine::decodeUtf8(text)) {
        lines += character == '\n';
        width = character == '\n' ? 0 : width + (character < FirstWide ? NarrowShare : 1);
        widest = std::max(widest, width);
    }
    return {std::ceil(widest * fontSize), std::ceil(lines * LineHeight * fontSize)};
}

// Serves for one node and one call of `read()`, which moves the finished box out. It holds
// references to the source and the context, so both must outlive it.
class BoxReader {
public:
    BoxReader(const Value& source, LayoutContext& context) : _source(source), _context(context) {}

    Box read()
    {
        _source.allowKeys(NodeKeys);
        _box.source = _source;
        // Comes before the reading of properties because the anchor, `hasText()` and the meaning
        // of "color" depend on the kind.
        _box.node.kind = kindOf(_source);
        // A "json" value takes the place of the name: its JSON spelling becomes the node's name,
        // and "name" is then ignored.
        _box.node.name = _source.has("json") ? _source["json"].json() : _source["name"].text("");
        _box.node.customClass = _source["class"].text("");
        _box.node.customProperty = _source["property"].text("");
        _box.anchor = defaultAnchor(_box.node.kind);
        // The order counts: `readFile()` replaces a picture's natural size with that of a nested
        // layout, and `readText()` replaces it once more for a text.
        readCommon();
        readPictures();
        readFile();
        readWidget();
        if (hasText())
            readText();
        // An absent "children" counts as an empty list. The order of writing is kept.
        for (const Value& child : _source["children"].items())
            _box.children.push_back(readBox(child, _context));
        return std::move(_box);
    }

private:
    // A node of another kind, such as a button, counts as well once it has a "text" key.
    bool hasText() const { return _box.isText() || _box.node.kind == NodeKind::TextField || _source.has("text"); }

    // An absent key leaves the property untouched, so a default assigned before the call survives
    // and a written value replaces it. The overloads below choose the conversion by the type of
    // the property.
    template <class T, class Read>
    void take(std::string_view key, std::optional<T>& property, Read read)
    {
        if (_source.has(key))
            property = read(_source[key]);
    }
    void take(std::string_view key, std::optional<bool>& property)
    {
        take(key, property, [](auto value) { return value.flag(); });
    }
    void take(std::string_view key, std::optional<float>& property)
    {
        take(key, property, [](auto value) { return value.real(); });
    }
    void take(std::string_view key, std::optional<int32_t>& property)
    {
        take(key, property, [](auto value) { return value.integer(); });
    }
    void take(std::string_view key, std::optional<std::string>& property)
    {
        take(key, property, [](auto value) { return value.text(); });
    }
    void take(std::string_view key, std::optional<engine::Rgba>& property)
    {
        take(key, property, [&](auto value) { return colorOf(value, _context.scope); });
    }
    void take(std::string_view key, std::optional<engine::ImageSource>& property)
    {
        take(key, property, [&](auto value) { return _context.image(value); });
    }

    void readCommon()
    {
        engine::CommonProperties& common = _box.node.common;
        take("scale", common.scale, pairOf);
        take("rotation", common.rotation);
        take("z", common.zOrder);
        take("tag", common.tag);
        take("visible", common.visible);
        take("cascade", common.cascade);
        take("overlay", common.overlay);
        // The range is checked before narrowing to eight bits, where 256 would turn into 0.
        take("opacity", common.opacity, [](const Value& value) {
            if (value.integer() < 0 || value.integer() > 255)
                value.fail("opacity runs from 0 to 255");
            return uint8_t(value.integer());
        });
        // On a node with text, "color" is left for the letters in `readText()`, and the colour of
        // the whole node is written as "tint". Elsewhere "color" means the whole node, unless
        // "tint" is present and takes its place.
        take(hasText() || _source.has("tint") ? "tint" : "color", common.color,
             [&](const Value& value) { return colorOf(value, _context.scope).rgb(); });
    }

    void readPictures()
    {
        engine::KindProperties& own = _box.node.own;
        take("image", own.image);
        // Read after "image" into the same property, so "sprite" wins when both are written.
        take("sprite", own.image);
        take("pressed", own.pressedImage);
        take("disabled", own.disabledImage);
        take("fill", own.fillImage);
        take("knob", own.knobImage);
        take("flipX", own.flipX);
        take("flipY", own.flipY);
        take("additive", own.blend,
             [](auto value) { return value.flag() ? engine::Blend::Additive : engine::Blend::Normal; });
        // The picture supplies the natural size and the default slices; a "slices" key, read
        // afterwards, overrides the latter.
        if (own.image) {
            const PictureInfo& picture = *_context.plan.picture(own.image->name);
            _box.natural = picture.size;
            own.slices = picture.slices;
        }
        take("slices", own.slices, insetsOf);
    }

    void readFile()
    {
        engine::KindProperties& own = _box.node.own;
        take("loop", own.loopClip);
        take("particles", own.file, [&](const Value& name) { return _context.file(name); });
        // A size of zero is still a known natural size, unlike an empty optional.
        if (_box.node.kind == NodeKind::Particles)
            _box.natural = engine::Size();
        if (!_source.has("layout"))
            return;
        const Value name = _source["layout"];
        // The suffix may be left out: "shop" and "shop.csb" both name shop.csb. The new value
        // keeps the place of the written one, so that errors still point there.
        const Value file(name.text().ends_with(".csb") ? name.text() : name.text() + ".csb", name.where());
        const Box& other = _context.nested(file);
        own.file = _context.file(file);
        _box.natural = engine::Size(other.size);
        _box.anchor = other.anchor;
    }

    void readWidget()
    {
        using engine::ScrollDirection;
        engine::KindProperties& own = _box.node.own;
        take("touch", own.touchEnabled);
        take("clip", own.clipping);
        take("background", own.backgroundColor);
        // "fit" on an axis is settled once the children are placed.
        take("inner", own.innerSize, [](const Value& value) {
            // A list of two may mix numbers and "fit", which is stored as 0 for the time being:
            // [640, fit] gives 640 by 0. Other forms go to `pairOf`, which does not know about
            // "fit" here.
            if (!value.isList() || value.items().size() != 2)
                return engine::Size(pairOf(value));
            const auto length = [](const Value& item) {
                if (item.isText() && item.text() != "fit")
                    item.fail("an inner length is a number or \"fit\"");
                return item.isText() ? 0.f : item.real();
            };
            return engine::Size(length(value.items()[0]), length(value.items()[1]));
        });
        take("bounce", own.bounce);
        take("spacing", own.itemSpacing);
        take("percent", own.percent);
        take("reversed", own.reversed);
        take("direction", own.direction, [](const Value& value) {
            return value.choice<ScrollDirection>({{"none", ScrollDirection::None},
                                                  {"vertical", ScrollDirection::Vertical},
                                                  {"horizontal", ScrollDirection::Horizontal},
                                                  {"both", ScrollDirection::Both}});
        });
    }

    void readText()
    {
        using engine::TextAlign;
        using engine::VerticalAlign;
        engine::KindProperties& own = _box.node.own;
        // Set even when "text" is absent, which is why the estimate below can dereference it.
        own.text = _source["text"].text("");
        own.file = _context.file(_source.has("font") ? _source["font"] : Value(std::string(BodyFont), _source.where()));
        // A button or field with text keeps the natural size it already has, if any; its letters
        // do not affect it.
        if (_box.isText())
            _box.natural = estimatedSize(*own.text, _source["fontSize"].real(BodyFontSize));
        take("align", own.align, [](const Value& value) {
            return value.choice<TextAlign>(
                {{"left", TextAlign::Left}, {"center", TextAlign::Center}, {"right", TextAlign::Right}});
        });
        // A bitmap text takes its text, font file and alignment from here, but none of the
        // properties below. Its "fontSize" has served for the estimate alone.
        if (_box.node.kind == NodeKind::BitmapText)
            return;

        // Wraps a colour's name as if it were written at the node, so that it is looked up through
        // the scope like a written colour.
        const auto paletteColor = [&](const char* name) {
            return colorOf(Value(std::string(name), _source.where()), _context.scope);
        };
        own.fontSize = _source["fontSize"].real(BodyFontSize);
        own.textColor = paletteColor("parchment");
        take("color", own.textColor);
        take("wrap", own.wrap);
        take("outline", own.outlineWidth);
        // The default colour is given once a width is written, even a width of 0.
        if (own.outlineWidth)
            own.outlineColor = paletteColor("ink");
        take("outlineColor", own.outlineColor);
        take("placeholder", own.placeholder);
        take("maxLength", own.maxLength);
        // Wrapped text starts at the top and other text is centred, unless "valign" says
        // otherwise.
        own.verticalAlign = own.wrap.value_or(false) ? VerticalAlign::Top : VerticalAlign::Center;
        take("valign", own.verticalAlign, [](const Value& value) {
            return value.choice<VerticalAlign>(
                {{"top", VerticalAlign::Top}, {"center", VerticalAlign::Center}, {"bottom", VerticalAlign::Bottom}});
        });
    }

    const Value& _source;
    LayoutContext& _context;
    Box _box;
};

} // namespace

// Besides looking the picture up, this records what must be there for it: the sheet when it lies
// on one, otherwise the picture itself. Using a picture twice records it twice.
engine::ImageSource LayoutContext::image(const Value& name)
{
    const PictureInfo* picture = plan.picture(name.text());
    if (!picture)
        name.fail("unknown picture \"" + name.text() + "\"");
    needs.push_back({picture->sheet.empty() ? name.text() : picture->sheet, name.where()});
    // Without a frame name of its own, the picture goes by the name that was written.
    return {picture->frame.empty() ? name.text() : picture->frame, picture->sheet};
}

// Records the need and gives the name back unchanged; whether the file exists is not checked here.
std::string LayoutContext::file(const Value& name)
{
    needs.push_back({name.text(), name.where()});
    return name.text();
}

Box readBox(const Value& source, LayoutContext& context)
{
    return BoxReader(source, context).read();
}

} // namespace content
