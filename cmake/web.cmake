# The browser build: the same parts compiled with emcc (emcmake cmake --preset web, which
# scripts/web/build.sh runs), linked into build/web/duskhouse.{js,wasm,data}.
#
# Included from project() through CMAKE_PROJECT_INCLUDE, before any part: it points pkg-config
# and find_package at the libraries scripts/web/libs.sh built with emcc (DH_WEB_<LIB> name
# their prefixes) and at copies of the header-only libraries, so the parts' own cmake files
# find them unchanged. Its second half runs at the end of the top directory, once the targets
# exist, and swaps in the web backends.
if(NOT EMSCRIPTEN)
  message(FATAL_ERROR "cmake/web.cmake is for emcmake (scripts/web/build.sh)")
endif()

if(NOT TARGET dh_core)
  foreach(lib SDL2 FREETYPE SDL2_TTF SDL2_MIXER BULLET RECAST)
    if(NOT DH_WEB_${lib} OR NOT EXISTS "${DH_WEB_${lib}}")
      message(FATAL_ERROR "DH_WEB_${lib} is not a built library prefix: run scripts/web/libs.sh")
    endif()
  endforeach()

  set(_w ${CMAKE_BINARY_DIR}/web-deps)
  file(MAKE_DIRECTORY ${_w}/include ${_w}/pkgconfig ${_w}/cmake)

  # Header-only libraries: copies, since adding the host's /usr/include would put glibc's
  # headers in front of emscripten's.
  file(COPY /usr/include/nlohmann /usr/include/stb DESTINATION ${_w}/include)
  if(EXISTS /usr/include/tiny_gltf.h)
    file(COPY /usr/include/tiny_gltf.h DESTINATION ${_w}/include)
  endif()
  # The renderer includes the desktop GL header; WebGL 2 is GLES 3.0's API.
  file(WRITE ${_w}/include/GL/glcorearb.h [=[
// WebGL 2 through emscripten's GLES 3.0 header, with the few desktop names the renderer used
// before it spoke GLES too (an empty texture's upload format, the depth clear).
#pragma once
#include <GLES3/gl3.h>
#ifndef GL_BGRA
#define GL_BGRA GL_RGBA
#endif
#ifndef GL_UNSIGNED_INT_8_8_8_8_REV
#define GL_UNSIGNED_INT_8_8_8_8_REV GL_UNSIGNED_BYTE
#endif
#define glClearDepth(d) glClearDepthf(static_cast<GLfloat>(d))
]=])

  file(WRITE ${_w}/cmake/nlohmann_jsonConfig.cmake "
if(NOT TARGET nlohmann_json::nlohmann_json)
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
  set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${_w}/include)
endif()
")
  # Its version check is the Debian package's own.
  file(COPY /usr/share/cmake/nlohmann_json/nlohmann_jsonConfigVersion.cmake DESTINATION ${_w}/cmake)
  set(nlohmann_json_DIR ${_w}/cmake CACHE PATH "" FORCE)

  # pkg-config names the parts ask for. GL is emscripten's own (WebGL); fontconfig and curl
  # have web backends instead (window/web, the browser's fetch), so theirs are empty.
  function(_dh_web_pc name cflags libs)
    file(WRITE ${_w}/pkgconfig/${name}.pc
         "Name: ${name}\nDescription: ${name} for the browser build\nVersion: 0\nCflags: ${cflags}\nLibs: ${libs}\n")
  endfunction()
  # Libraries by their full paths: emcc reads -lSDL2, -lfreetype and friends as requests for
  # its own ports, which its frozen cache cannot build. The SDL add-ons install no .pc files
  # for static builds anyway.
  _dh_web_pc(sdl2 "-I${DH_WEB_SDL2}/include -I${DH_WEB_SDL2}/include/SDL2" "${DH_WEB_SDL2}/lib/libSDL2.a")
  _dh_web_pc(SDL2_ttf "-I${DH_WEB_SDL2_TTF}/include/SDL2"
             "${DH_WEB_SDL2_TTF}/lib/libSDL2_ttf.a ${DH_WEB_FREETYPE}/lib/libfreetype.a")
  _dh_web_pc(SDL2_mixer "-I${DH_WEB_SDL2_MIXER}/include/SDL2" "${DH_WEB_SDL2_MIXER}/lib/libSDL2_mixer.a")
  _dh_web_pc(bullet "-I${DH_WEB_BULLET}/include/bullet"
             "${DH_WEB_BULLET}/lib/libBulletDynamics.a ${DH_WEB_BULLET}/lib/libBulletCollision.a ${DH_WEB_BULLET}/lib/libLinearMath.a")
  _dh_web_pc(stb "-I${_w}/include/stb" "")
  _dh_web_pc(gl "" "")
  _dh_web_pc(fontconfig "" "")
  _dh_web_pc(libcurl "" "")
  set(ENV{PKG_CONFIG_LIBDIR} "${_w}/pkgconfig")
  set(ENV{PKG_CONFIG_PATH} "")
  set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

  # Recast and Detour are linked by name (cmake/nav.cmake).
  include_directories(BEFORE SYSTEM ${_w}/include ${DH_WEB_RECAST}/include/recastnavigation)
  link_directories(${DH_WEB_RECAST}/lib)

  # The shaders' GLSL ES 3.00 form; C++ exceptions as the desktop has them (the JSON readers
  # catch parse errors).
  add_compile_definitions(DH_GLES)
  add_compile_options("SHELL:-include ${CMAKE_SOURCE_DIR}/src/platform/core/web/FloatFromChars.h")
  add_compile_options(-fexceptions)
  add_link_options(-fexceptions)

  set(DH_WEB_CMAKE ${CMAKE_CURRENT_LIST_FILE})
  cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL include "${DH_WEB_CMAKE}")
  # The reliability file is the other presets' project include; it has nothing for the web.
  return()
endif()
include_guard(GLOBAL)

# The web backends: the page's host object, IndexedDB flushes, the packed font.
target_sources(dh_host PRIVATE ${DH_ROOT}/src/platform/host/web/JsHost.cpp)
target_sources(dh_storage PRIVATE ${DH_ROOT}/src/platform/storage/web/WebStorage.cpp)
# stb's image reader (glTF textures) and PNG writer (screenshots): the desktop links their
# implementation from libstb.
file(WRITE ${CMAKE_BINARY_DIR}/web-deps/stb.c
     "#define STB_IMAGE_IMPLEMENTATION\n#include <stb_image.h>\n"
     "#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb_image_write.h>\n")
target_sources(dh_render PRIVATE ${CMAKE_BINARY_DIR}/web-deps/stb.c)
target_include_directories(dh_render PRIVATE ${CMAKE_BINARY_DIR}/web-deps/include/stb)
get_target_property(_dh_window_srcs dh_window SOURCES)
list(FILTER _dh_window_srcs EXCLUDE REGEX "/FontFinder\\.cpp$")
list(APPEND _dh_window_srcs ${DH_ROOT}/src/platform/window/web/FontFinderWeb.cpp)
set_target_properties(dh_window PROPERTIES SOURCES "${_dh_window_srcs}")

file(WRITE ${CMAKE_BINARY_DIR}/web-deps/library_funcs.json "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
set(DH_WEB_OUT ${DH_ROOT}/build/web CACHE PATH "Where the page's files go")
set(DH_WEB_FONT /usr/share/fonts/truetype/wqy/wqy-microhei.ttc CACHE FILEPATH "The Chinese font packed into duskhouse.data")
set_target_properties(duskhouse PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${DH_WEB_OUT} SUFFIX ".js")
target_link_options(duskhouse PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sFETCH=1 -lidbfs.js
  -sEXIT_RUNTIME=0
  "-sEXPORTED_RUNTIME_METHODS=['ccall','FS']"
  # What emcc adds for its own SDL port: SDL's audio resumes the page's audio on the first
  # tap or key (browsers start it suspended) through autoResumeAudioContext. From a file:
  # a '$' does not survive make and the shell.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/web-deps/library_funcs.json"
  "SHELL:--pre-js ${DH_ROOT}/src/platform/storage/web/WebStorage.pre.js"
  "SHELL:--preload-file ${DH_ROOT}/assets@/assets"
  "SHELL:--preload-file ${DH_WEB_FONT}@/fonts/wqy-microhei.ttc")
set_property(TARGET duskhouse APPEND PROPERTY LINK_DEPENDS
             ${DH_ROOT}/src/platform/storage/web/WebStorage.pre.js)
# emcc's JS optimiser needs acorn, which Debian keeps outside node's default paths; set here so
# a bare `cmake --build build/emscripten` links too.
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} PROPERTY RULE_LAUNCH_LINK
             "env NODE_PATH=/usr/share/nodejs EMCC_SKIP_SANITY_CHECK=1")
