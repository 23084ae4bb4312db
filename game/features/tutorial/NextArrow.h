#pragma once

#include "game/ui/binding/ViewHelpers.h"

namespace QVN::View {

/// Sets going a node that holds the layout of the "next" arrow.
inline void animateNextArrow(engine::Node* arrow)
{
    loopClip(arrow, "Tutorial/NextAllowView.csb", "next");
}

} // namespace QVN::View
