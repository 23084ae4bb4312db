/*
 * The constructor asks GL itself for both switches, and the destructor sets each back as it was.
 */
#include "game/render/effects/SavedGlState.h"

#include <GLES2/gl2.h>

namespace QVN {

SavedGlState::SavedGlState() : _culls(glIsEnabled(GL_CULL_FACE)), _testsDepth(glIsEnabled(GL_DEPTH_TEST)) {}

SavedGlState::~SavedGlState()
{
    (_culls ? glEnable : glDisable)(GL_CULL_FACE);
    (_testsDepth ? glEnable : glDisable)(GL_DEPTH_TEST);
}

} // namespace QVN
