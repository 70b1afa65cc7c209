#pragma once

namespace engine {

// Which GL the context speaks; shaders are written once in the GLSL ES 3.00 subset and
// get the matching version line. The platform makes the context, the renderer draws in it.
enum class GlFlavor {
    Desktop33,  // OpenGL 3.3 core
    Gles30,     // OpenGL ES 3.0 / WebGL2
};

}  // namespace engine
