// Where a line of text may end: the rule that the label and the web page share.
//
// Japanese breaks between any two characters, except that no line starts with a closing mark or a small kana, and
// none ends with an opening bracket. A run of narrow letters or digits is a word and stays whole.
#pragma once

namespace engine {

bool mayBreakBetween(char32_t before, char32_t after);

} // namespace engine
