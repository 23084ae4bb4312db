// The game's own GL programs.
#pragma once

#include <string>

namespace engine {
class Program;
}

namespace QVN {

extern const char* const LayerFilter_vert;
extern const char* const LayerFilter_frag;
extern const char* const ShaderEdgeTexture_frag;

/// Paints an outline from an edge texture.
class EdgeTextureProgram {
public:
    /// Null when it does not build; the next call tries again.
    static engine::Program* getShaderProgram();
    static engine::Program* reloadShaderProgram();
    /// The caller owns the result's one reference.
    static engine::Program* createShaderProgram();

    static inline engine::Program* program = nullptr;
    static inline int glLocationTexture = -1;
    static inline int glLocationTextureEdge = -1;
    static inline int glLocationThicknessBorder = -1;
    static inline int glLocationThicknessBound = -1;
    static inline int glLocationEdgeColor = -1;
};

class CustomShaders {
public:
    /// The key, in `engine::programs()`, of a tint whose strength is the vertex colour's alpha.
    static constexpr const char* LAYER_FILTER = "LayerFilter";

    /// Builds the programs, and builds them again whenever the renderer is recreated.
    static bool init();
    static bool regist();
    static bool reload();

    static engine::Program* addProgram(const std::string& key, const char* vertexText, const char* fragmentText);
    /// Rebuilds in place, so that whoever holds the program keeps a working one.
    static engine::Program* addOrUpdateProgram(const std::string& key, const char* vertexText,
                                               const char* fragmentText);
};

} // namespace QVN
