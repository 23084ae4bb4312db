/*
 * Turns SVG markup from content descriptions into complete documents, and those into PNGs, singly
 * or packed into a sheet. A Picture is checked when it is built: its side lengths are tested,
 * shared definitions are gathered into the document, and a dangling reference throws. Pixels are
 * made later, when png is called: the text is drawn with librsvg on a cairo surface, converted to
 * straight alpha and encoded, with the SVG text as the cache key. A PictureSheet fixes its layout
 * in the constructor and renders its pictures only inside its own png call.
 */
#include "tools/content/pictures/Picture.h"

#include "tools/content/build/Files.h"
#include "tools/content/language/Functions.h"

#include <algorithm>
#include <cmath>

#include <librsvg/rsvg.h>

namespace content {
namespace {

// Holds for a single picture and for a whole sheet, in pixels.
constexpr int LargestSide = 4096;
/// Cached pictures outlive the builder. Raise the first number whenever `rasterise` would give other pixels.
constexpr const char* RasteriserVersion = "1 " LIBRSVG_VERSION " " CAIRO_VERSION_STRING;

/// Appends the definitions that the markup names as "#id", and those that they name.
void gatherDefinitions(const std::string& markup, const Scope& scope, std::set<std::string>& seen, std::string& out)
{
    // A colour such as #fff is looked up here as well, and is passed over when no definition has
    // that name.
    for (size_t at = 0; (at = markup.find('#', at)) != markup.npos;) {
        ++at;
        const std::string id = markup.substr(at, markup.find_first_of("\"') ;<", at) - at);
        const Scope::Template* definition = scope.definition(id);
        // The id is marked before the recursion below, so definitions that name each other end the
        // search, and one named twice is added once.
        if (!definition || !seen.insert(id).second)
            continue;
        std::string own = markupOf(definition->home->expand(definition->body));
        // Drops whatever stands before the first element, so that the tag can be read from the
        // start of the text.
        own.erase(0, own.find('<'));
        const std::string tag = own.substr(0, own.find_first_of(" \n>/"));
        // These elements are referred to by their own id, so it is inserted right after the tag
        // name. Other markup may consist of several elements and gets a group to carry the id.
        const bool namesItself = tag.ends_with("Gradient") || tag == "<filter" || tag == "<clipPath" ||
                                 tag == "<mask" || tag == "<pattern" || tag == "<symbol";
        const std::string attribute = " id=\"" + id + "\"";
        out += namesItself ? own.insert(tag.size(), attribute) : "<g" + attribute + ">" + own + "</g>";
        // The definition's own text is searched too: a shape filled with a shared gradient brings
        // that gradient along.
        gatherDefinitions(own, scope, seen, out);
    }
}

/// The renderer draws nothing for a broken reference, which would go unnoticed.
void checkReferences(const std::string& svg, const Location& where)
{
    // Only these forms count as references, so colours are left alone. The id may be defined
    // anywhere in the text, before or after its use, in either kind of quotes.
    for (const std::string_view opening : {"url(#", "href=\"#", "href='#"}) {
        for (size_t at = 0; (at = svg.find(opening, at)) != svg.npos;) {
            at += opening.size();
            const std::string id = svg.substr(at, svg.find_first_of("\"')", at) - at);
            if (svg.find("id=\"" + id + "\"") == svg.npos && svg.find("id='" + id + "'") == svg.npos)
                throw ContentError(where, "nothing defines \"#" + id + "\"");
        }
    }
}

// Cairo stores colours multiplied by alpha, while PNG and Bitmap keep them straight.
Bitmap unpremultiplied(cairo_surface_t* surface)
{
    cairo_surface_flush(surface);
    Bitmap bitmap(cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface));
    const unsigned char* rows = cairo_image_surface_get_data(surface);
    // The stride may be larger than four bytes per pixel, so rows advance by it and not by the
    // width.
    for (int y = 0; y < bitmap.height; ++y, rows += cairo_image_surface_get_stride(surface)) {
        for (int x = 0; x < bitmap.width; ++x) {
            // Cairo's ARGB32 is a 32-bit word in the machine's byte order; reading it whole makes
            // the shifts right on either order.
            const uint32_t argb = reinterpret_cast<const uint32_t*>(rows)[x];
            const uint32_t alpha = argb >> 24;
            uint8_t* pixel = bitmap.at(x, y);
            // Divides the alpha out, rounding to nearest: a stored 64 at alpha 128 gives (64 * 255
            // + 64) / 128 = 128. At alpha 0 the colour stays 0, which also avoids dividing by
            // zero.
            for (int channel = 0; alpha > 0 && channel < 3; ++channel)
                pixel[channel] = uint8_t((((argb >> (16 - 8 * channel)) & 255) * 255 + alpha / 2) / alpha);
            pixel[3] = uint8_t(alpha);
        }
    }
    return bitmap;
}

Bitmap rasterise(const Picture& picture)
{
    // Filled by either a failed load or a failed drawing, so both end in the same message below.
    GError* error = nullptr;
    const std::unique_ptr<RsvgHandle, void (*)(void*)> handle(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(picture.svg.data()), picture.svg.size(), &error),
        g_object_unref);
    const std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.width, picture.height), cairo_surface_destroy);
    const std::unique_ptr<cairo_t, void (*)(cairo_t*)> canvas(cairo_create(surface.get()), cairo_destroy);
    const RsvgRectangle viewport{0, 0, double(picture.width), double(picture.height)};
    if (handle && rsvg_handle_render_document(handle.get(), canvas.get(), &viewport, &error))
        return unpremultiplied(surface.get());
    // The text is copied because g_clear_error frees the original.
    const std::string message = error ? error->message : "cannot be drawn";
    g_clear_error(&error);
    throw ContentError(picture.where, "bad SVG: " + message.substr(0, message.find('\n')));
}

// Four items are used as the viewBox as they stand; otherwise the value is an extent that starts
// at 0 0. Null gives an empty text, for which fromMarkup uses the picture's size.
std::string viewBoxOf(const Value& view)
{
    if (view.isNull())
        return "";
    if (view.isList() && view.items().size() == 4) {
        const Value::List& box = view.items();
        return box[0].text() + " " + box[1].text() + " " + box[2].text() + " " + box[3].text();
    }
    const engine::Vec2 extent = pairOf(view);
    return "0 0 " + spell(extent.x) + " " + spell(extent.y);
}

} // namespace

Picture Picture::from(const Value& description, const Scope& scope)
{
    // Fractions are rounded up to whole pixels, so a size of 10.2 gives 11.
    const engine::Vec2 size = pairOf(description.required("size"));
    Picture picture = fromMarkup(markupOf(description["svg"]), int(std::ceil(size.x)), int(std::ceil(size.y)), scope,
                                 description.where(), viewBoxOf(description["view"]));
    if (description.has("slices"))
        picture.slices = insetsOf(description["slices"]);
    return picture;
}

Picture Picture::fromMarkup(const std::string& markup, int width, int height, const Scope& scope, const Location& where,
                            const std::string& view)
{
    if (std::min(width, height) < 1 || std::max(width, height) > LargestSide)
        throw ContentError(where, "a picture's sides must be from 1 to " + std::to_string(LargestSide));
    std::string definitions;
    std::set<std::string> seen;
    gatherDefinitions(markup, scope, seen, definitions);
    const std::string box = view.empty() ? "0 0 " + std::to_string(width) + " " + std::to_string(height) : view;
    std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" )"
                      R"(font-family="'M PLUS 1'" font-weight="bold" width=")" +
                      std::to_string(width) + "\" height=\"" + std::to_string(height) + "\" viewBox=\"" + box + "\">" +
                      markup + "<defs>" + definitions + "</defs></svg>";
    // Runs on the finished document, so that ids from the markup and from the gathered definitions
    // both count.
    checkReferences(svg, where);
    return {std::move(svg), width, height, std::nullopt, where};
}

std::string Picture::png() const
{
    // The version is part of the key, so a new librsvg or cairo does not get pixels drawn by an
    // older one.
    return cachedAcrossBuilders(RasteriserVersion + svg, [this] { return rasterise(*this).png(); });
}

std::string markupOf(const Value& svg)
{
    std::string markup;
    if (svg.isList() || svg.isNull()) {
        for (const Value& part : svg.items())
            markup += markupOf(part);
        return markup;
    }
    if (!svg.isMap())
        return svg.text();
    std::string attributes;
    // Every key but svg becomes an attribute of the group; a null value leaves its attribute out.
    // Without attributes no group is added.
    for (const auto& [name, value] : svg.entries()) {
        if (name != "svg" && !value.isNull())
            attributes += " " + name + "=\"" + value.text() + "\"";
    }
    markup = markupOf(svg.required("svg"));
    return attributes.empty() ? markup : "<g" + attributes + ">" + markup + "</g>";
}

engine::Insets insetsOf(const Value& value)
{
    if (value.isList() && value.items().size() == 4) {
        const Value::List& sides = value.items();
        return {sides[0].real(), sides[1].real(), sides[2].real(), sides[3].real()};
    }
    // [10, 4] gives left 10, top 4, right 10, bottom 4.
    const engine::Vec2 sides = pairOf(value);
    return {sides.x, sides.y, sides.x, sides.y};
}

void addPicture(Plan& plan, const std::string& path, Picture picture)
{
    // The SVG text is the job's recipe. The job holds its own copy of the picture, since the
    // parameter is gone once this function returns.
    plan.add(picture.where, path, picture.svg, [picture] { return picture.png(); });
    plan.describePicture(path, picture.info());
}

PictureSheet::PictureSheet(std::vector<Picture> pictures, bool framed) : _pictures(std::move(pictures)), _framed(framed)
{
    // The sizes go in the order of the pictures, and pack returns places in that order, so one
    // index serves both in png.
    std::vector<PixelRect> sizes;
    for (const Picture& picture : _pictures)
        sizes.push_back({0, 0, picture.width, picture.height});
    _packing = pack(std::move(sizes));
    if (std::max(_packing.width, _packing.height) > LargestSide)
        throw ContentError(_pictures.front().where, "the sheet would be larger than " + std::to_string(LargestSide));
}

std::string PictureSheet::recipe() const
{
    // Sets framed sheets apart from plain ones of the same pictures, whose pixels differ.
    std::string recipe = _framed ? "framed" : "";
    for (const Picture& picture : _pictures)
        recipe += picture.svg;
    return recipe;
}

std::string PictureSheet::png() const
{
    return cached(recipe(), [this] {
        Bitmap sheet(_packing.width, _packing.height);
        for (size_t index = 0; index < _pictures.size(); ++index) {
            const PixelRect& place = _packing.places[index];
            if (_framed)
                sheet.pasteFramed(_pictures[index].render(), place.x, place.y);
            else
                sheet.paste(_pictures[index].render(), place.x, place.y);
        }
        return sheet.png();
    });
}

} // namespace content
