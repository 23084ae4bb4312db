/*
 * Decides from two neighbouring characters alone whether a line may break between them, and
 * whether that place also ends a phrase. endsAPhrase asks mayBreakBetween first, so a phrase end
 * is always an allowed break.
 */
#include "platform/engine/text/LineBreak.h"

#include <string_view>

namespace engine {
namespace {

constexpr std::u32string_view NeverOpensALine =
    U"、。，．,.：；:;！？!?)]}）］｝〕〉》」』】〙〗〟’”»"
    U"ー…‥～〜・･々ゝゞヽヾ゛゜％%"
    U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ"
    U"ｧｨｩｪｫｯｬｭｮｰ";
constexpr std::u32string_view NeverEndsALine = U"([{（［｛〔〈《「『【〘〖〝‘“«";

bool isNarrowLetter(char32_t code)
{
    return (code >= U'0' && code <= U'9') || (code >= U'A' && code <= U'Z') || (code >= U'a' && code <= U'z') ||
           (code >= 0xC0 && code < 0x250);
}

bool isHiragana(char32_t code)
{
    return code >= U'ぁ' && code <= U'ゖ';
}

constexpr std::u32string_view EndsAPhrase = U"、。，．,！？!?)]}）］｝〕〉》」』】";
// Particles, which end a phrase when a word follows; other kana before a word are mostly its own endings.
constexpr std::u32string_view Particles = U"がをにへはでともの";

} // namespace

bool mayBreakBetween(char32_t before, char32_t after)
{
    if (NeverOpensALine.find(after) != std::u32string_view::npos)
        return false;
    if (NeverEndsALine.find(before) != std::u32string_view::npos)
        return false;
    // Both sides must be narrow to forbid the break: "a" before "字" may be split.
    return !(isNarrowLetter(before) && isNarrowLetter(after));
}

bool endsAPhrase(char32_t before, char32_t after)
{
    if (!mayBreakBetween(before, after))
        return false;
    // "は" before "学" ends a phrase; before "い" it does not, as the hiragana may continue the same
    // word.
    return EndsAPhrase.find(before) != std::u32string_view::npos ||
           (Particles.find(before) != std::u32string_view::npos && !isHiragana(after));
}

} // namespace engine
