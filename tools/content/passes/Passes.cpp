/*
 * Reads documents that list kinds of pass, turns their words into engine values and plans one
 * encoded file per document. kindOf and pictureOf fill the engine's structures, and chosen looks
 * words up in the engine's own lists. A kind must survive encoding and decoding before the file is
 * planned.
 */
#include "tools/content/passes/Passes.h"

#include "platform/engine/render/PassKind.h"

#include <algorithm>

namespace content {
namespace {

using engine::PassKind;

/// The choice that the value spells among the words of an enum, in its order.
template <class Enum, size_t Count>
Enum chosen(const Value& value, const std::array<std::string_view, Count>& words)
{
    // The word's position becomes the enum's value, so a list and its enum must keep the same
    // order from 0 on: the third word gives the value 2.
    const auto found = std::ranges::find(words, value.text());
    if (found == words.end()) {
        std::string known;
        for (const std::string_view word : words)
            known += " " + std::string(word);
        value.fail("\"" + value.text() + "\" is not one of:" + known);
    }
    return Enum(found - words.begin());
}

PassKind::Picture pictureOf(const Value& source)
{
    namespace words = engine::passWords;
    source.allowKeys({"format", "filter", "sides"});
    const Value sides = source.required("sides");
    if (sides.items().size() != 2)
        sides.fail("give the width's and the height's");
    // Sides are words too: the one at position 1 in their list stands for a power of two.
    return {.format = chosen<engine::Texture::Format>(source.required("format"), words::Formats),
            .filter = chosen<engine::Texture::Filter>(source.required("filter"), words::Filters),
            .widthPowerOfTwo = chosen<int>(sides.items()[0], words::Sides) == 1,
            .heightPowerOfTwo = chosen<int>(sides.items()[1], words::Sides) == 1};
}

PassKind kindOf(const Value& source)
{
    namespace words = engine::passWords;
    source.allowKeys({"layers", "blend", "writesKept"});
    PassKind kind{.blend = chosen<PassKind::Blend>(source.required("blend"), words::Blends),
                  .writesKept = source["writesKept"].flag(false)};
    // A layer without a picture keeps an empty optional, which differs from a picture with default
    // settings.
    for (const Value& layer : source.required("layers").items()) {
        layer.allowKeys({"picture", "masked", "mix"});
        kind.layers.push_back(
            {.picture = layer.has("picture") ? std::optional(pictureOf(layer["picture"])) : std::nullopt,
             .masked = layer["masked"].flag(false),
             .mix = chosen<PassKind::Mix>(layer.required("mix"), words::Mixes)});
    }
    return kind;
}

} // namespace

void planPasses(Plan& plan)
{
    plan.forEachDocument("passes", [&](const Document& document) {
        const Value& root = document.root;
        root.allowKeys({"kinds"});
        std::vector<PassKind> kinds;
        for (const Value& kind : root.required("kinds").items()) {
            // Kinds are checked one at a time, so that an error points at the kind that caused it.
            kinds.push_back(kindOf(kind));
            // The game's own checks give the reason when it would refuse the kind.
            if (std::string error; !engine::decodePassKinds(engine::encodePassKinds({kinds.back()}), error))
                kind.fail(error);
        }
        plan.addFile(root.where(), "res/" + outputPathOf(document.path, ".passes"), engine::encodePassKinds(kinds));
    });
}

} // namespace content
