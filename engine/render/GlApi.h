#pragma once

// The GL functions: loaded by libepoxy on the desktop; in a browser WebGL2, through
// Emscripten's OpenGL ES 3.0 headers.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
