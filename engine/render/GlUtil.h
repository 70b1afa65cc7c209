#pragma once

#include <string>

#include "engine/render/Renderer.h"
#include "engine/ui/UiPainter.h"

// Small helpers shared by the GL parts of the renderer. GL handles are plain unsigned
// ints here so that no header outside the .cpp files needs the GL declarations.
namespace engine::gl {

// Compiles and links a program from GLSL ES 3.00 bodies (no version line; the flavour's
// is prepended). Returns 0 and logs the compiler's message on failure.
unsigned BuildProgram(GlFlavor flavor, const char* name, const std::string& vertexBody,
                      const std::string& fragmentBody);
// The location of a uniform (or -1), with a warning the first time one is missing.
int Uniform(unsigned program, const char* name);

// Uploads RGBA8 pixels (rows bottom-up) into a new repeating, mipmapped texture.
unsigned CreateTexture(const UiTexture& texture, bool repeat);
void UpdateTexture(unsigned id, const UiTexture& texture);
void DeleteTexture(unsigned id);

// Logs any pending GL errors with a place name (debug aid; cheap when there are none).
void CheckErrors(const char* where);

}  // namespace engine::gl
