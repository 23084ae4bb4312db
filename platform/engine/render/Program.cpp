/*
 * Builds GL programs from shader texts and keeps each one's uniforms in step with the renderer.
 * Creation goes through rebuild, which compiles, links and only then swaps the new program in.
 * Before a draw, use makes the program current and uploads the view-projection if it has changed
 * since this program last had it. The shared programs are built on first request, which needs a
 * current GL context.
 */
#include "platform/engine/render/Program.h"

#include "platform/engine/core/Log.h"
#include "platform/engine/render/GlState.h"
#include "platform/engine/render/Renderer.h"

#include <GLES2/gl2.h>

namespace engine {
namespace {

bool attach(GLuint program, GLenum kind, const std::string& text)
{
    // On success the program holds on to the shader, so deleting it below only marks it, and it
    // goes with the program. A shader that failed is freed at once.
    const GLuint shader = glCreateShader(kind);
    // A fragment shader has no default precision; its own statement, if any, comes later and wins.
    const char* const pieces[] = {kind == GL_FRAGMENT_SHADER ? "precision highp float;\n" : "", text.c_str()};
    glShaderSource(shader, 2, pieces, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled) {
        glAttachShader(program, shader);
    } else {
        char message[1024] = "";
        glGetShaderInfoLog(shader, sizeof message, nullptr, message);
        logError(format("shader does not compile: %s", message));
    }
    glDeleteShader(shader);
    return compiled;
}

bool link(GLuint program)
{
    // Locations take effect only at the next link, so they are bound first. They are the same for
    // every program, and a name that a shader lacks, such as a_color in one that reads only
    // positions, does no harm.
    glBindAttribLocation(program, 0, "a_position");
    glBindAttribLocation(program, 1, "a_color");
    glBindAttribLocation(program, 2, "a_texCoord");
    glLinkProgram(program);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        char message[1024] = "";
        glGetProgramInfoLog(program, sizeof message, nullptr, message);
        logError(format("shaders do not link: %s", message));
    }
    return linked;
}

} // namespace

const char* const Program::StandardVertexShader = R"(
uniform mat4 u_viewProjection;
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
void main()
{
    gl_Position = u_viewProjection * a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
})";

const char* const Program::StandardFragmentShader = R"(
uniform sampler2D u_texture;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
void main()
{
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_fragmentColor;
})";

Program* Program::create(const std::string& vertexShader, const std::string& fragmentShader)
{
    auto* program = make<Program>();
    return program->rebuild(vertexShader, fragmentShader) ? program : nullptr;
}

Program* Program::standard()
{
    // A failed build is kept as null and not tried again. The Ref is never destroyed, so nothing
    // calls GL at exit.
    static const auto& program = *new Ref<Program>(create(StandardVertexShader, StandardFragmentShader));
    return program;
}

Program* Program::colour()
{
    static const auto& program = *new Ref<Program>(create(StandardVertexShader, R"(
varying vec4 v_fragmentColor;
void main()
{
    gl_FragColor = v_fragmentColor;
})"));
    return program;
}

Program* Program::uncoloured()
{
    // The vertex shader still writes v_fragmentColor; a varying that the fragment shader does not
    // declare may go unread.
    static const auto& program = *new Ref<Program>(create(StandardVertexShader, R"(
uniform sampler2D u_texture;
varying vec2 v_texCoord;
void main()
{
    gl_FragColor = texture2D(u_texture, v_texCoord);
})"));
    return program;
}

Program::~Program()
{
    // GL keeps a deleted program alive while it is current, so it is let go first. Name 0, left by
    // a build that failed, is ignored by the deletion.
    gl::useProgram(0);
    glDeleteProgram(_name);
}

bool Program::rebuild(const std::string& vertexShader, const std::string& fragmentShader)
{
    // Built under a new name, so that a failure leaves the program in use as it was.
    const GLuint name = glCreateProgram();
    if (!attach(name, GL_VERTEX_SHADER, vertexShader) || !attach(name, GL_FRAGMENT_SHADER, fragmentShader) ||
        !link(name)) {
        glDeleteProgram(name);
        return false;
    }
    gl::useProgram(name);
    // The new program is already current, so the old one can go at once; on the first build the
    // old name is 0, which GL ignores.
    glDeleteProgram(std::exchange(_name, name));
    _viewProjectionLocation = getUniformLocation("u_viewProjection");
    // A freshly linked program's uniforms are all zero, and so this matches what GL holds. Values
    // that callers set before, and locations that they read, do not carry over to the new program
    // and must be set and read again.
    _viewProjection = Mat4(0);
    return true;
}

void Program::use()
{
    gl::useProgram(_name);
    // Uniforms belong to their program, so each remembers the matrix that it was last given;
    // comparing with another program's would skip needed uploads.
    if (_viewProjection == renderer().getViewProjection())
        return;
    _viewProjection = renderer().getViewProjection();
    glUniformMatrix4fv(_viewProjectionLocation, 1, GL_FALSE, &_viewProjection[0][0]);
}

void Program::setUniform(const std::string& name, int value)
{
    // glUniform writes to the current program, so this one must be made current first. A name that
    // the program does not use gives location -1, and the write is ignored.
    use();
    glUniform1i(getUniformLocation(name), value);
}

void Program::setUniform(const std::string& name, float value)
{
    use();
    glUniform1f(getUniformLocation(name), value);
}

void Program::setUniform(const std::string& name, Vec2 value)
{
    use();
    glUniform2f(getUniformLocation(name), value.x, value.y);
}

void Program::setUniform(const std::string& name, const Vec4& value)
{
    use();
    glUniform4fv(getUniformLocation(name), 1, &value[0]);
}

void Program::setUniform(const std::string& name, const Mat4& value)
{
    use();
    glUniformMatrix4fv(getUniformLocation(name), 1, GL_FALSE, &value[0][0]);
}

int Program::getUniformLocation(const std::string& name) const
{
    return glGetUniformLocation(_name, name.c_str());
}

void ProgramCache::set(const std::string& key, Program* program)
{
    _programs[key] = program;
}

Program* ProgramCache::find(const std::string& key) const
{
    // Null both for a key never set and for one last set to null.
    const auto found = _programs.find(key);
    return found == _programs.end() ? nullptr : found->second.get();
}

ProgramCache& programs()
{
    static ProgramCache& instance = *new ProgramCache;
    return instance;
}

} // namespace engine
