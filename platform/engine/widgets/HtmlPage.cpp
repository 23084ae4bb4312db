/*
 * Turns HTML into a tree of nodes: litehtml does the layout and draws on a canvas that creates
 * nodes instead of pixels. buildHtmlPage lays the document out at the view's width, gives the page
 * node its final height and only then draws, because the canvas needs that height to turn y
 * around. Boxes go in at order 0, text at 1 and the touchable link widgets at 2. Canvas and
 * document last for one call, while the nodes stay. resolveUrl stands apart and uses curl to join
 * a link to its page's address.
 */
#include "platform/engine/widgets/HtmlPage.h"

#include "platform/engine/scene/Layer.h"
#include "platform/engine/text/Font.h"
#include "platform/engine/text/Label.h"
#include "platform/engine/text/LineBreak.h"
#include "platform/engine/text/Utf8.h"
#include "platform/engine/widgets/Widget.h"

#include <curl/curl.h>
#include <litehtml/litehtml.h>
#include <litehtml/url.h>

#include <algorithm>

namespace engine {
namespace {

constexpr int BodyFontSize = 24;
// Weights from here up count as bold, so the usual CSS bold of 700 does and 500 does not.
constexpr int BoldWeight = 600;
constexpr float BoldOutline = 0.5f;

// The master style sheet. In CSS an element is inline unless a rule says otherwise, so a tag
// missing from the display rules here flows as text.
constexpr const char* BaseStyle = R"(
html, body, div, p, h1, h2, h3, h4, h5, h6, ul, ol, dl, dt, dd, hr, pre, blockquote, center, form,
header, footer, main, nav, section, article { display: block }
head, title, meta, link, style, script { display: none }
body { margin: 16px; line-height: 1.5 }
p, ul, ol, dl, pre, blockquote, h1, h2, h3, h4, h5, h6 { margin: 0.6em 0 }
h1 { font-size: 1.5em } h2 { font-size: 1.25em } h3 { font-size: 1.1em } small { font-size: 0.8em }
h1, h2, h3, h4, h5, h6, b, strong, th { font-weight: bold }
ul, ol, dd, blockquote { padding-left: 1.5em } li { display: list-item; list-style-type: disc }
br { display: block } pre { white-space: pre-wrap } center, th { text-align: center }
hr { border-top: 1px solid gray; margin: 0.6em 0 }
a { color: #1a5fd0; text-decoration: underline }
table { display: table; border-spacing: 2px } tr { display: table-row } td, th { display: table-cell; padding: 4px }
tbody { display: table-row-group } thead { display: table-header-group } tfoot { display: table-footer-group }
)";

Rgba rgbaOf(litehtml::web_color color)
{
    return {color.red, color.green, color.blue, color.alpha};
}

/// The layout library's canvas: whatever it draws becomes a child of the page.
class PageBuilder final : public litehtml::document_container {
public:
    using Text = litehtml::tchar_t;
    using Handle = litehtml::uint_ptr;

    PageBuilder(Node& page, Size view) : _page(page), _view(view) {}

    /// The library counts y downwards from the page's top.
    Rect areaOf(const litehtml::position& box) const
    {
        // The lower edge of the box becomes the origin. On a page 1000 high, a box at y 100 with
        // height 50 has its bottom at 150 and so lands at y 850. The page must already have its
        // final height.
        return Rect(box.x, _page.getContentSize().height - box.bottom(), box.width, box.height);
    }

    // The font's name and slant are ignored: size, weight and underline are all that tell two
    // styles apart. Ascent and descent add up to the height, so the baseline falls where Font puts
    // it.
    Handle create_font(const Text*, int size, int weight, litehtml::font_style, unsigned decoration,
                       litehtml::font_metrics* metrics) override
    {
        metrics->height = int(Font::lineHeight(size));
        metrics->ascent = int(Font::baseline(size, metrics->height));
        metrics->descent = metrics->height - metrics->ascent;
        metrics->x_height = size / 2;
        _styles.push_back({float(size), weight >= BoldWeight, (decoration & litehtml::font_decoration_underline) != 0});
        // The handle is the style's index plus one, so the first font is 1 and 0 stays free to
        // mean no font.
        return _styles.size();
    }

    // Adds up the advances at the style's size and drops the fraction: 40.7 becomes 40. Bold adds
    // nothing to the width.
    int text_width(const Text* text, Handle font) override
    {
        float width = 0;
        for (const char32_t code : decodeUtf8(text))
            width += _font.advance(code, styleOf(font).size);
        return int(width);
    }

    /// Lines break at spaces and wherever the label's rule lets a line end.
    void split_text(const char* text, const std::function<void(const Text*)>& onWord,
                    const std::function<void(const Text*)>& onSpace) override
    {
        // Two neighbours below this code point stay in one word without asking mayBreakBetween. As
        // soon as one of them reaches it, that rule decides.
        constexpr char32_t FirstWide = 0x2E80;
        std::u32string word;
        const auto endWord = [&] {
            // The exchange empties the word for the next one, and the temporary string lives until
            // the callback has returned.
            if (!word.empty())
                onWord(encodeUtf8(std::exchange(word, {})).c_str());
        };
        for (const char32_t code : decodeUtf8(text)) {
            // Each space, tab or line feed ends the word and is reported on its own, so three
            // spaces make three calls.
            if (code <= U' ') {
                endWord();
                onSpace(encodeUtf8({&code, 1}).c_str());
                continue;
            }
            const bool narrowRun = !word.empty() && word.back() < FirstWide && code < FirstWide;
            if (!word.empty() && !narrowRun && mayBreakBetween(word.back(), code))
                endWord();
            word += code;
        }
        endWord();
    }

    void draw_text(Handle, const Text* text, Handle font, litehtml::web_color color,
                   const litehtml::position& box) override
    {
        const Style& style = styleOf(font);
        const Rect area = areaOf(box);
        // The underline is a strip one point high along the bottom of the box. It is made for each
        // piece of text, also when the piece joins an existing label.
        if (style.underlined)
            fill({area.minX(), area.minY(), area.size.width, 1}, color);

        // Words arrive one by one; a line of one style is one label.
        if (_run && _runFont == font && _run->getTextColor() == rgbaOf(color) && _runEnd == area.origin) {
            // To join, a piece must have the same font and colour and start exactly where the last
            // one ended. After a box at x 16 with width 40, the next must begin at x 56 with the
            // same lower edge.
            _run->setString(_run->getString() + text);
        } else {
            _run = Label::create(text, {}, style.size);
            // Anchored at its lower-left corner, so that the origin of the area can serve as the
            // position as it is.
            _run->setAnchorPoint({0, 0});
            _run->setPosition(area.origin);
            _run->setTextColor(rgbaOf(color));
            // Bold is drawn as a thin outline in the text's own colour.
            _run->setOutline(rgbaOf(color), style.bold ? BoldOutline : 0);
            _page.addChild(_run, 1);
        }
        // Both branches must leave the font and the end behind, or the next piece would be
        // compared with an older one.
        _runFont = font;
        _runEnd = {area.maxX(), area.minY()};
    }

    void draw_list_marker(Handle, const litehtml::list_marker& marker) override
    {
        fill(areaOf(marker.pos), marker.color);
    }

    void draw_background(Handle, const litehtml::background_paint& paint) override
    {
        // The root's background covers the whole page, since the page can be higher than the
        // root's own box when the content is short.
        fill(paint.is_root ? Rect({0, 0}, _page.getContentSize()) : areaOf(paint.clip_box), paint.color);
    }

    void draw_borders(Handle, const litehtml::borders& borders, const litehtml::position& box, bool) override
    {
        // Each side is a filled strip inside the box, and the strips overlap at the corners. With
        // y counting upwards, the top strip starts one border width below maxY. Styles up to
        // hidden draw nothing.
        const Rect area = areaOf(box);
        const auto [width, height] = area.size;
        const auto side = [&](const litehtml::border& border, const Rect& strip) {
            if (border.style > litehtml::border_style_hidden)
                fill(strip, border.color);
        };
        side(borders.top, Rect(area.minX(), area.maxY() - borders.top.width, width, borders.top.width));
        side(borders.bottom, Rect(area.minX(), area.minY(), width, borders.bottom.width));
        side(borders.left, Rect(area.minX(), area.minY(), borders.left.width, height));
        side(borders.right, Rect(area.maxX() - borders.right.width, area.minY(), borders.right.width, height));
    }

    // Whole-number arithmetic, so 12 points give 16 pixels and 10 points give 13.
    int pt_to_px(int points) const override { return points * 4 / 3; }
    int get_default_font_size() const override { return BodyFontSize; }
    const Text* get_default_font_name() const override { return "sans-serif"; }
    void get_client_rect(litehtml::position& client) const override
    {
        client = {0, 0, int(_view.width), int(_view.height)};
    }
    void get_media_features(litehtml::media_features& media) const override
    {
        media.type = litehtml::media_type_screen;
        media.width = media.device_width = int(_view.width);
        media.height = media.device_height = int(_view.height);
    }
    void get_language(litehtml::tstring& language, litehtml::tstring&) const override { language = "ja"; }

    // Pictures, outside style sheets, clipping and the pointer play no part here.
    void delete_font(Handle) override {}
    void load_image(const Text*, const Text*, bool) override {}
    void get_image_size(const Text*, const Text*, litehtml::size&) override {}
    void set_caption(const Text*) override {}
    void set_base_url(const Text*) override {}
    void link(const litehtml::document::ptr&, const litehtml::element::ptr&) override {}
    void on_anchor_click(const Text*, const litehtml::element::ptr&) override {}
    void set_cursor(const Text*) override {}
    void transform_text(litehtml::tstring&, litehtml::text_transform) override {}
    void import_css(litehtml::tstring&, const litehtml::tstring&, litehtml::tstring&) override {}
    void set_clip(const litehtml::position&, const litehtml::border_radiuses&, bool, bool) override {}
    void del_clip() override {}
    litehtml::element::ptr create_element(const Text*, const litehtml::string_map&,
                                          const litehtml::document::ptr&) override
    {
        // Null tells the library to create its own element for the tag.
        return nullptr;
    }

private:
    struct Style {
        float size;
        bool bold, underlined;
    };

    // Undoes the plus one of create_font. Handle 0 wraps to a huge index, for which at throws.
    const Style& styleOf(Handle font) const { return _styles.at(font - 1); }

    void fill(const Rect& area, litehtml::web_color color)
    {
        // Elements without a background arrive with a transparent colour and get no node.
        if (area.isEmpty() || color.alpha == 0)
            return;
        Node* box = ColorLayer::create(rgbaOf(color), area.size);
        box->setPosition(area.origin);
        _page.addChild(box);
    }

    Node& _page;
    Size _view;
    Font& _font = Font::named({});
    // Handles are indexes into this list, so entries must never be removed or reordered while the
    // document lives.
    std::vector<Style> _styles;
    Label* _run = nullptr;
    Handle _runFont = 0;
    Vec2 _runEnd{0};
};

/// A block's own box, or one box for each line that an inline element is on.
litehtml::position::vector boxesOf(litehtml::element& element)
{
    litehtml::position box = element.get_placement();
    if (element.get_display() != litehtml::display_inline) {
        // The placement covers the content alone. Padding and border are added so that the whole
        // visible box answers a tap.
        box += element.get_paddings();
        box += element.get_borders();
        return {box};
    }
    litehtml::position::vector lines;
    element.get_inline_boxes(lines);
    for (litehtml::position& line : lines) {
        // Line boxes are relative to the same origin as the element's position, while its
        // placement is relative to the page. The difference moves them: with placement x 116 and
        // position x 16, each line shifts by 100.
        line.x += box.x - element.get_position().x;
        line.y += box.y - element.get_position().y;
    }
    return lines;
}

} // namespace

Node* buildHtmlPage(const std::string& html, Size view, std::function<void(const std::string&)> onLink)
{
    Node* page = Node::create();
    page->setCascadeColorEnabled(true);
    page->setCascadeOpacityEnabled(true);

    litehtml::context context;
    // The sheet has to be loaded before the document is created, as the styles are applied then.
    context.load_master_stylesheet(BaseStyle);
    PageBuilder builder(*page, view);
    const auto document = litehtml::document::createFromUTF8(html.c_str(), &builder, &context);
    document->render(int(view.width));
    // The height is known only after render, and areaOf reads it for every box drawn, so this line
    // must stand between render and draw.
    page->setContentSize({view.width, std::max(view.height, float(document->height()))});
    // The clip spans the full page, because content outside the first view must become nodes as
    // well.
    const litehtml::position whole(0, 0, int(view.width), int(page->getContentSize().height));
    document->draw(0, 0, 0, &whole);

    for (const auto& anchor :
         document->root() ? document->root()->select_all("a[href]") : litehtml::elements_vector()) {
        const std::string address = anchor->get_attr("href", "");
        // A link that wraps onto a second line gets two widgets with the same name and address.
        for (const litehtml::position& box : boxesOf(*anchor)) {
            const Rect area = builder.areaOf(box);
            Widget* link = Widget::create();
            link->setName(address);
            link->setContentSize(area.size);
            // Placed by its centre, unlike the labels, which are placed by their lower-left
            // corner.
            link->setPosition(area.center());
            link->setTouchEnabled(true);
            // The callback and address are captured by copy, as the widget outlives this function.
            // An empty onLink would throw at the tap.
            link->setClickListener([onLink, address](Widget*) { onLink(address); });
            page->addChild(link, 2);
        }
    }
    return page;
}

std::string resolveUrl(const std::string& base, const std::string& reference)
{
    // An absolute address goes on byte for byte: the game reads its own schemes as text.
    if (litehtml::url(reference).has_scheme())
        return reference;

    // Frees the handle on every way out of the function.
    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> url(curl_url(), curl_url_cleanup);
    char* resolved = nullptr;
    // Setting a relative reference on a handle that already holds the base makes curl resolve it:
    // list.html in a folder and the reference item.html give item.html in that folder. The base
    // must therefore go in first. If any step fails, the reference comes back unchanged.
    if (curl_url_set(url.get(), CURLUPART_URL, base.c_str(), 0) != CURLUE_OK ||
        curl_url_set(url.get(), CURLUPART_URL, reference.c_str(), 0) != CURLUE_OK ||
        curl_url_get(url.get(), CURLUPART_URL, &resolved, 0) != CURLUE_OK)
        return reference;
    // Copied before curl_free releases the buffer.
    const std::string address = resolved;
    curl_free(resolved);
    return address;
}

} // namespace engine
