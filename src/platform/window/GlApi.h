// The GL entry points of the window build: desktop GL 3.3 core, or with DH_GLES the GLES 3.0
// API (WebGL 2 in the browser, phones). The renderer calls only what both offer.
#pragma once

#ifdef DH_GLES
#include <GLES3/gl3.h>
#else
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
#endif
