#include "game/render/effects/SavedGlState.h"

#include "platform/engine/render/GlState.h"

#include <GLES2/gl2.h>

#include <array>
#include <ranges>

namespace QVN {
namespace {

constexpr GLenum SavedTextureUnits = 4;
constexpr GLuint SavedAttributes = 8;

GLint integer(GLenum name)
{
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

GLint attribute(GLuint index, GLenum name)
{
    GLint value = 0;
    glGetVertexAttribiv(index, name, &value);
    return value;
}

} // namespace

SavedGlState::SavedGlState()
{
    _restorers.push_back(std::bind_front(glUseProgram, integer(GL_CURRENT_PROGRAM)));
    _restorers.push_back(std::bind_front(glBindBuffer, GL_ARRAY_BUFFER, integer(GL_ARRAY_BUFFER_BINDING)));
    _restorers.push_back(
        std::bind_front(glBindBuffer, GL_ELEMENT_ARRAY_BUFFER, integer(GL_ELEMENT_ARRAY_BUFFER_BINDING)));
    saveRasterState();
    saveTextures();
    saveAttributes();
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glUseProgram(0);
    engine::gl::invalidate();
}

SavedGlState::~SavedGlState()
{
    for (const auto& restore : std::views::reverse(_restorers))
        restore();
    engine::gl::invalidate();
}

void SavedGlState::saveRasterState()
{
    for (const GLenum feature : {GL_CULL_FACE, GL_BLEND, GL_DEPTH_TEST})
        _restorers.push_back(std::bind_front(glIsEnabled(feature) ? glEnable : glDisable, feature));
    _restorers.push_back(std::bind_front(glCullFace, integer(GL_CULL_FACE_MODE)));
    _restorers.push_back(std::bind_front(glFrontFace, integer(GL_FRONT_FACE)));
    _restorers.push_back(
        std::bind_front(glBlendEquationSeparate, integer(GL_BLEND_EQUATION_RGB), integer(GL_BLEND_EQUATION_ALPHA)));
    _restorers.push_back(std::bind_front(glBlendFuncSeparate, integer(GL_BLEND_SRC_RGB), integer(GL_BLEND_DST_RGB),
                                         integer(GL_BLEND_SRC_ALPHA), integer(GL_BLEND_DST_ALPHA)));
    _restorers.push_back(std::bind_front(glDepthMask, GLboolean(integer(GL_DEPTH_WRITEMASK))));
    _restorers.push_back(std::bind_front(glDepthFunc, integer(GL_DEPTH_FUNC)));
    std::array<GLfloat, 2> range{};
    glGetFloatv(GL_DEPTH_RANGE, range.data());
    _restorers.push_back(std::bind_front(glDepthRangef, range[0], range[1]));
}

void SavedGlState::saveTextures()
{
    _restorers.push_back(std::bind_front(glActiveTexture, integer(GL_ACTIVE_TEXTURE)));
    for (GLenum unit = GL_TEXTURE0; unit < GL_TEXTURE0 + SavedTextureUnits; ++unit) {
        glActiveTexture(unit);
        _restorers.push_back([unit, texture = integer(GL_TEXTURE_BINDING_2D)] {
            glActiveTexture(unit);
            glBindTexture(GL_TEXTURE_2D, texture);
        });
    }
}

void SavedGlState::saveAttributes()
{
    for (GLuint index = 0; index < SavedAttributes; ++index) {
        void* pointer = nullptr;
        glGetVertexAttribPointerv(index, GL_VERTEX_ATTRIB_ARRAY_POINTER, &pointer);
        const bool enabled = attribute(index, GL_VERTEX_ATTRIB_ARRAY_ENABLED);
        _restorers.push_back(std::bind_front(enabled ? glEnableVertexAttribArray : glDisableVertexAttribArray, index));
        _restorers.push_back(std::bind_front(glVertexAttribPointer, index,
                                             attribute(index, GL_VERTEX_ATTRIB_ARRAY_SIZE),
                                             attribute(index, GL_VERTEX_ATTRIB_ARRAY_TYPE),
                                             GLboolean(attribute(index, GL_VERTEX_ATTRIB_ARRAY_NORMALIZED)),
                                             attribute(index, GL_VERTEX_ATTRIB_ARRAY_STRIDE), pointer));
        _restorers.push_back(
            std::bind_front(glBindBuffer, GL_ARRAY_BUFFER, attribute(index, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING)));
        glDisableVertexAttribArray(index);
    }
}

} // namespace QVN
