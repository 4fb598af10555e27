// Every program compiles and links in both dialects: GLSL 3.30 core on a desktop context and
// GLSL ES 3.00 on a GLES 3 context (llvmpipe under SDL's offscreen driver offers both).
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "core/Log.h"
#include "window/GlShader.h"
#include "window/GlShaders.h"

namespace {

using dh::GlslDialect;

// A hidden window with a current context of the dialect's API; empty when SDL cannot make one.
struct Context {
  SDL_Window* window = nullptr;
  SDL_GLContext gl = nullptr;

  explicit Context(GlslDialect d) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    const bool es = d == GlslDialect::Es300;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    window = SDL_CreateWindow("shaders", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window) gl = SDL_GL_CreateContext(window);
    if (gl) SDL_GL_MakeCurrent(window, gl);
  }
  ~Context() {
    if (gl) SDL_GL_DeleteContext(gl);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

class GlShaders : public ::testing::TestWithParam<GlslDialect> {};

TEST_P(GlShaders, EveryProgramCompilesAndLinks) {
  Context c(GetParam());
  if (!c.gl) GTEST_SKIP() << "no GL context of this kind here: " << SDL_GetError();
  // The context really is of the dialect's API (an ES compiler rejects desktop-only text).
  using GetString = const unsigned char* (*)(unsigned);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  ASSERT_NE(getString, nullptr);
  const std::string version = reinterpret_cast<const char*>(getString(0x1F02 /* GL_VERSION */));
  EXPECT_EQ(version.rfind("OpenGL ES", 0) == 0, GetParam() == GlslDialect::Es300) << version;
  dh::LogCapture log;
  for (const dh::GlslProgramSource& p : dh::AllGlslPrograms(GetParam())) {
    dh::GlShader sh;
    EXPECT_TRUE(sh.BuildSources(p.name, p.vertex.c_str(), p.fragment.c_str())) << p.name;
    sh.Release();
  }
  for (const std::string& e : log.errors) ADD_FAILURE() << e;
}

INSTANTIATE_TEST_SUITE_P(BothDialects, GlShaders,
                         ::testing::Values(GlslDialect::Core330, GlslDialect::Es300),
                         [](const auto& info) {
                           return info.param == GlslDialect::Es300 ? std::string("Es300")
                                                                   : std::string("Core330");
                         });

// The ES text starts as WebGL 2 demands: the version on line one, precisions next.
TEST(GlShadersText, EsSourcesOpenWithTheVersionLineAndPrecisions) {
  for (const dh::GlslProgramSource& p : dh::AllGlslPrograms(GlslDialect::Es300)) {
    for (const std::string* s : {&p.vertex, &p.fragment}) {
      EXPECT_EQ(s->rfind("#version 300 es\nprecision highp float;\n", 0), 0u) << p.name;
      EXPECT_EQ(s->find("#version", 1), std::string::npos) << p.name << ": a second version line";
    }
    EXPECT_NE(p.fragment.find("precision highp sampler2D;"), std::string::npos) << p.name;
  }
  for (const dh::GlslProgramSource& p : dh::AllGlslPrograms(GlslDialect::Core330))
    EXPECT_EQ(p.fragment.rfind("#version 330 core\n", 0), 0u) << p.name;
}

}  // namespace
