// Where a line of text may end: the rule that the label and the web page share.
//
// Japanese breaks between any two characters, except that no line starts with a closing mark or a small kana, and
// none ends with an opening bracket. A run of narrow letters or digits is a word and stays whole. Of the places where
// a line may end, those after a mark or after a particle that a word follows read best: a wrapped line ends there when
// one is near.
#pragma once

namespace engine {

bool mayBreakBetween(char32_t before, char32_t after);

/// Whether a line that may end here also ends a phrase: after a mark, or after a particle that a word follows.
bool endsAPhrase(char32_t before, char32_t after);

} // namespace engine
