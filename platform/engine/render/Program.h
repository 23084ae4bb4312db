#pragma once

#include "platform/engine/core/Geometry.h"
#include "platform/engine/core/Object.h"

#include <map>
#include <string>

namespace engine {

/// A GL program. Its attributes are a_position, a_color and a_texCoord; u_texture samples unit 0.
class Program : public Object {
public:
    /// Applies u_viewProjection and hands on v_fragmentColor and v_texCoord.
    static const char* const StandardVertexShader;
    static const char* const StandardFragmentShader;

    /// Null, with the compiler's message in the log, when the shaders do not build.
    static Program* create(const std::string& vertexShader, const std::string& fragmentShader);
    static Program* standard();
    /// The standard program without its texture: the vertex colour alone, which is what the standard program paints
    /// from a plain white texture, with no texel to read.
    static Program* colour();
    /// The standard program without the vertex colour: the texture alone, which is what the standard program paints
    /// under opaque white, for less work at each pixel.
    static Program* uncoloured();
    ~Program() override;

    /// Builds again in place, so that whoever holds the program keeps a working one.
    bool rebuild(const std::string& vertexShader, const std::string& fragmentShader);

    /// Makes the program current, with the view-projection of the renderer's pass.
    void use();
    /// These make the program current too.
    void setUniform(const std::string& name, int value);
    void setUniform(const std::string& name, float value);
    void setUniform(const std::string& name, Vec2 value);
    void setUniform(const std::string& name, const Vec4& value);
    void setUniform(const std::string& name, const Mat4& value);
    int getUniformLocation(const std::string& name) const;
    unsigned getName() const { return _name; }

private:
    unsigned _name = 0;
    int _viewProjectionLocation = -1;
    Mat4 _viewProjection{0};
};

class ProgramCache {
public:
    /// Null removes the entry.
    void set(const std::string& key, Program* program);
    Program* find(const std::string& key) const;

private:
    std::map<std::string, Ref<Program>> _programs;
};

ProgramCache& programs();

} // namespace engine
