#pragma once

#include <functional>
#include <vector>

namespace QVN {

/// Hands GL to foreign drawing code with no attribute, buffer or program in use, and puts everything back at its end:
/// culling, blending, depth, textures, attributes, buffers and program.
class SavedGlState {
public:
    SavedGlState();
    SavedGlState(const SavedGlState&) = delete;
    ~SavedGlState();

private:
    void saveRasterState();
    void saveTextures();
    void saveAttributes();

    std::vector<std::function<void()>> _restorers; ///< Run last to first.
};

} // namespace QVN
