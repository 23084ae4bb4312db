/*
 * Turns kinds of pass into bytes and back, and spells a kind for messages. The FLAT_FIELDS lines
 * name the fields that take part, and encoding and decoding share the same tag and record. Reading
 * goes from the file through decoding, which holds each kind to the limits of a pass, to a plain
 * list. A missing file or a failed decode ends as a logged error and an empty list.
 */
#include "platform/engine/render/PassKind.h"

#include "platform/engine/core/FlatValues.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/io/FileSystem.h"
#include "platform/engine/render/LayerPlan.h"

#include <algorithm>

namespace engine {

FLAT_FIELDS(PassKind::Picture, r.format, r.filter, r.widthPowerOfTwo, r.heightPowerOfTwo);
FLAT_FIELDS(PassKind::Layer, r.picture, r.masked, r.mix);
FLAT_FIELDS(PassKind, r.layers, r.blend, r.writesKept);

namespace {

constexpr std::string_view Tag = "PAS1";

/// The kinds, as one record.
struct PassKinds {
    std::vector<PassKind> kinds;
};

} // namespace

FLAT_FIELDS(PassKinds, r.kinds);

std::string PassKind::name() const
{
    // Each letter stands at the value of its enumerator, so these strings must keep the order of
    // the enums: BlendsOver is 2 in Mix, and Mixes[2] is 'o'. A new enumerator needs its letter
    // here, or the index runs past the end.
    constexpr std::string_view Formats = "r54i", Filters = "ln", Mixes = "xao", Blends = "xako";
    const auto power = [](bool is) { return is ? 'p' : 'n'; };
    std::string name;
    for (const Layer& layer : layers) {
        name += layer.picture ? 't' : 'c';
        if (layer.masked)
            name += 'm';
        name += Mixes[size_t(layer.mix)];
        if (const std::optional<Picture>& picture = layer.picture) {
            name += '.';
            name += Formats[size_t(picture->format)];
            name += Filters[size_t(picture->filter)];
            name += power(picture->widthPowerOfTwo);
            name += power(picture->heightPowerOfTwo);
        }
        name += ' ';
    }
    name += Blends[size_t(blend)];
    return writesKept ? name + " kept" : name;
}

std::string encodePassKinds(const std::vector<PassKind>& kinds)
{
    return flat::encode(Tag, PassKinds{kinds});
}

std::optional<std::vector<PassKind>> decodePassKinds(std::string_view bytes, std::string& error)
{
    const auto validate = [](const PassKinds& file) {
        for (const PassKind& kind : file.kinds) {
            flat::Reader::require(!kind.layers.empty() && kind.layers.size() <= layers::MostLayers,
                                  "a kind of pass sums no layer, or more than a pass can");
            // Solid colours do not count towards this limit. The count is signed, hence the cast.
            flat::Reader::require(std::ranges::count_if(kind.layers,
                                                        [](const PassKind::Layer& layer) {
                                                            return layer.picture.has_value();
                                                        }) <= ptrdiff_t(layers::MostPictures),
                                  "a kind of pass samples more pictures than a pass can");
        }
    };
    std::optional<PassKinds> file = flat::decode<PassKinds>(Tag, bytes, error, validate);
    if (!file)
        return std::nullopt;
    // The list is a member of the optional's record, so without the move it would be copied into
    // the result.
    return std::move(file->kinds);
}

std::vector<PassKind> readPassKinds(const std::string& file)
{
    const std::optional<std::string> bytes = files().read(file);
    if (!bytes) {
        logError(file + ": the kinds of pass to build ahead are missing");
        return {};
    }
    std::string error;
    std::optional<std::vector<PassKind>> kinds = decodePassKinds(*bytes, error);
    if (!kinds) {
        logError(file + ": " + error);
        return {};
    }
    return std::move(*kinds);
}

} // namespace engine
