// A linked GL program from vertex and fragment source. Needs a current GL context.
#pragma once

#include <string>
#include <string_view>

namespace dh {

class GlShader {
 public:
  GlShader() = default;
  // The program is freed by Release() while the context is current, never by the destructor
  // (the context may be gone by then).
  ~GlShader() = default;
  GlShader(const GlShader&) = delete;
  GlShader& operator=(const GlShader&) = delete;

  // Compiles and links whole sources; on failure logs the compiler's message under `name` and
  // returns false.
  bool BuildSources(std::string_view name, const char* vertexSource, const char* fragmentSource);
  // The same from bodies in this build's dialect (GlShaders.h), `defines` put before both.
  bool Build(std::string_view name, const char* vertexBody, const char* fragmentBody,
             const std::string& defines = std::string());
  // Deletes the program (the context must still be current).
  void Release();
  unsigned id() const { return program_; }
  int Uniform(const char* name) const;

 private:
  unsigned program_ = 0;
};

}  // namespace dh
