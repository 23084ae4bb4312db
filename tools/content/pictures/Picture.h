// A picture as a finished SVG text, which is all that its pixels depend on and so serves as its recipe.
#pragma once

#include "tools/content/build/Plan.h"
#include "tools/content/pictures/Bitmap.h"

namespace content {

struct Picture {
    std::string svg;
    int width = 0;
    int height = 0;
    std::optional<engine::Insets> slices;
    Location where;

    /// From an expanded map with `size`, `svg`, and optionally `view` and `slices`; other keys are the caller's.
    static Picture from(const Value& description, const Scope& scope);
    /// Wraps the markup in a document, with every shared definition it refers to. `view` is a viewBox, or empty.
    static Picture fromMarkup(const std::string& markup, int width, int height, const Scope& scope,
                              const Location& where, const std::string& view = "");

    /// Both go through the user's cache, and may be called in jobs.
    std::string png() const;
    Bitmap render() const { return Bitmap::fromPng(png()); }
    PictureInfo info() const { return {{float(width), float(height)}, slices}; }
};

/// The markup of an expanded `svg` value: a text, a list of them, or a map whose other keys become a group's
/// attributes.
std::string markupOf(const Value& svg);

/// One number, [horizontal, vertical] or [left, top, right, bottom].
engine::Insets insetsOf(const Value& value);

/// Adds the job that writes the picture as a PNG, and makes it known to layouts.
void addPicture(Plan& plan, const std::string& path, Picture picture);

/// Pictures packed into one. A framed sheet repeats each picture's edges into the gap around it, so that a frame is
/// filtered at its edges as the picture alone would be.
class PictureSheet {
public:
    explicit PictureSheet(std::vector<Picture> pictures, bool framed = false);

    const Packing& packing() const { return _packing; }
    std::string recipe() const;
    std::string png() const;

private:
    std::vector<Picture> _pictures;
    Packing _packing;
    bool _framed;
};

} // namespace content
