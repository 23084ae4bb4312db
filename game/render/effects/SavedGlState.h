#pragma once

namespace QVN {

/// Puts back what the effects' painter turns behind the engine's record of GL's state: culling and the depth test.
/// Program, textures, blending and attributes it sets through that record, which so stays true.
class SavedGlState {
public:
    SavedGlState();
    SavedGlState(const SavedGlState&) = delete;
    ~SavedGlState();

private:
    bool _culls, _testsDepth;
};

} // namespace QVN
