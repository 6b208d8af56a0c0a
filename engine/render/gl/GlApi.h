#pragma once
// The GL entry points: desktop OpenGL through libepoxy, or OpenGL ES 3 (WebGL 2) in a browser,
// where the toolchain provides them directly. The renderer uses only what both have.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
