/*
 * Wraps the GL calls for building shader programs, uploading RGBA textures and reporting errors.
 * Failures to build are logged and returned as program 0, which Uniform accepts and answers with
 * -1. CreateTexture fixes the wrap and filter settings once and leaves the pixels to
 * UpdateTexture, which can later replace them under the same id. A current GL context is needed
 * throughout.
 */
#include "engine/render/GlUtil.h"

#include <vector>

#include "engine/base/Log.h"
#include "engine/render/GlApi.h"

namespace engine::gl {

namespace {

std::string VersionLine(GlFlavor flavor) {
    // Both flavours read the same bodies: the ES 3.00 subset compiles under 3.30 core,
    // where precision statements are accepted and ignored.
    return flavor == GlFlavor::Gles30 ? "#version 300 es\n" : "#version 330 core\n";
}

unsigned Compile(GLenum kind, const std::string& source, const char* name) {
    const GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // One character more than reported, so the text is terminated even when the driver gives a
        // length of 0.
        std::vector<char> log(static_cast<std::size_t>(length) + 1, '\0');
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        Log::Error(std::string("Renderer: shader '") + name + "' failed to compile: " + log.data());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

unsigned BuildProgram(GlFlavor flavor, const char* name, const std::string& vertexBody,
                      const std::string& fragmentBody) {
    // GLSL wants the version directive ahead of any other code, so it leads the header. ES
    // fragment shaders have no default float precision, hence the statements after it.
    const std::string header =
        VersionLine(flavor) + "precision highp float;\nprecision highp int;\n";
    const unsigned vs = Compile(GL_VERTEX_SHADER, header + vertexBody, name);
    const unsigned fs = Compile(GL_FRAGMENT_SHADER, header + fragmentBody, name);
    // Checked only after both stages were compiled, so one run logs the errors of both. Deleting
    // shader 0 is silently ignored.
    if (vs == 0 || fs == 0) {
        glDeleteShader(vs);
        glDeleteShader(fs);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here and go away together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<std::size_t>(length) + 1, '\0');
        glGetProgramInfoLog(program, length, nullptr, log.data());
        Log::Error(std::string("Renderer: program '") + name + "' failed to link: " + log.data());
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

int Uniform(unsigned program, const char* name) {
    // Asking GL about program 0 would raise an error.
    if (program == 0) {
        return -1;
    }
    return glGetUniformLocation(program, name);
}

unsigned CreateTexture(const UiTexture& texture, bool repeat) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    // This filter needs a full mip chain, which UpdateTexture generates; without one the texture
    // would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    UpdateTexture(id, texture);
    return id;
}

void UpdateTexture(unsigned id, const UiTexture& texture) {
    glBindTexture(GL_TEXTURE_2D, id);
    // Rows are tightly packed. Under an alignment of 8 set elsewhere, a 3 pixel row of 12 bytes
    // would be read as 16.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const bool ok = texture.width > 0 && texture.height > 0 &&
                    texture.rgba.size() >= static_cast<std::size_t>(texture.width) *
                                               static_cast<std::size_t>(texture.height) * 4u;
    static const unsigned char white[4] = {255, 255, 255, 255};
    if (!ok) {
        Log::Warning("Renderer: texture with missing pixels drawn as white");
    }
    // Storage is specified anew on each call, so the size may change while the id stays valid.
    // Missing pixels give a single white texel instead of a read past the buffer.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, ok ? texture.width : 1, ok ? texture.height : 1, 0,
                 GL_RGBA, GL_UNSIGNED_BYTE, ok ? texture.rgba.data() : white);
    // Needed after each upload, or smaller levels would keep showing the old image.
    glGenerateMipmap(GL_TEXTURE_2D);
}

void DeleteTexture(unsigned id) {
    if (id != 0) {
        const GLuint handle = id;
        glDeleteTextures(1, &handle);
    }
}

void CheckErrors(const char* where) {
    // glGetError returns and clears one flag at a time, so it is read until none is left. Codes
    // are logged in decimal: GL_INVALID_ENUM, 0x0500, appears as 1280.
    for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) {
        Log::Error(std::string("Renderer: GL error ") + std::to_string(e) + " at " + where);
    }
}

}  // namespace engine::gl
