/*
 * Turns a pair of GLSL sources into a linked GL program and holds its id. Build wraps two bodies
 * into whole sources and hands them to BuildSources, which compiles both stages, links them and
 * stores the id as its last step. So program_ is either 0 or a program that linked.
 */
#include "window/GlShader.h"

#include "window/GlApi.h"

#include <string>

#include "core/Log.h"
#include "window/GlShaders.h"

namespace dh {

namespace {

GLuint Compile(std::string_view name, GLenum kind, const char* source) {
  GLuint s = glCreateShader(kind);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    Log::Error(std::string("render: shader ") + std::string(name) +
               (kind == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
               " does not compile: " + log);
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

bool GlShader::Build(std::string_view name, const char* vertexBody, const char* fragmentBody,
                     const std::string& defines) {
  const std::string vs = GlslSource(kGlslDialect, GlslStage::Vertex, vertexBody, defines);
  const std::string fs = GlslSource(kGlslDialect, GlslStage::Fragment, fragmentBody, defines);
  return BuildSources(name, vs.c_str(), fs.c_str());
}

bool GlShader::BuildSources(std::string_view name, const char* vertexSource,
                            const char* fragmentSource) {
  // The old program goes first, so a failed rebuild leaves program_ at 0 rather than keeping the
  // earlier program.
  Release();
  GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
  GLuint fs = vs ? Compile(name, GL_FRAGMENT_SHADER, fragmentSource) : 0;
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    return false;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  // Deleting an attached shader just marks it: GL frees it together with the program, so no detach
  // is needed.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    Log::Error(std::string("render: shader ") + std::string(name) + " does not link: " + log);
    glDeleteProgram(p);
    return false;
  }
  program_ = p;
  return true;
}

void GlShader::Release() {
  if (program_) glDeleteProgram(program_);
  program_ = 0;
}

// GL ignores glUniform calls at location -1, so a name the linker dropped needs no special case.
int GlShader::Uniform(const char* name) const {
  return program_ ? glGetUniformLocation(program_, name) : -1;
}

}  // namespace dh
