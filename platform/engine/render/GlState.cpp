/*
 * Keeps a record of what GL was last told, so that a repeated request does not reach the driver.
 * Texture, program and blend calls compare and update one shared state through a common helper. An
 * unknown entry differs from any wanted value, so the first call after a reset goes through.
 */
#include "platform/engine/render/GlState.h"

#include <GLES2/gl2.h>

#include <array>
#include <optional>

namespace engine::gl {
namespace {

/// Nothing means unknown.
struct State {
    std::array<std::optional<unsigned>, 8> textures;
    std::optional<int> unit;
    std::optional<unsigned> program;
    std::optional<BlendFunc> blend;
    bool attributesEnabled = false;
} state;

template <class T>
bool changes(std::optional<T>& known, T wanted)
{
    const bool differs = known != wanted;
    known = wanted;
    return differs;
}

} // namespace

void bindTexture(unsigned name, int unit)
{
    // The unit goes first, because glBindTexture acts on whichever unit is active.
    if (changes(state.unit, unit))
        glActiveTexture(GL_TEXTURE0 + unit);
    if (changes(state.textures.at(unit), name))
        glBindTexture(GL_TEXTURE_2D, name);
}

void deleteTexture(unsigned name)
{
    // GL may hand out the deleted name again, and a record still holding it would skip binding the
    // new texture.
    for (auto& bound : state.textures)
        if (bound == name)
            bound.reset();
    glDeleteTextures(1, &name);
}

void useProgram(unsigned name)
{
    if (changes(state.program, name))
        glUseProgram(name);
}

void setBlendFunc(BlendFunc blend)
{
    if (!changes(state.blend, blend))
        return;
    if (blend == BlendFunc::Opaque)
        return glDisable(GL_BLEND);
    glEnable(GL_BLEND);
    glBlendFunc(static_cast<GLenum>(blend.source), static_cast<GLenum>(blend.destination));
}

void setVertices(const Vertex* vertices)
{
    if (!state.attributesEnabled) {
        // With a buffer bound, GL would take the client pointers below as offsets into it.
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        for (const GLuint attribute : {0, 1, 2})
            glEnableVertexAttribArray(attribute);
        state.attributesEnabled = true;
    }
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), &vertices->position);
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), &vertices->color);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), &vertices->uv);
}

void invalidate()
{
    state = {};
}

} // namespace engine::gl
