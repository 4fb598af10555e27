# Audio: clips synthesised from the sound catalogue, sources, listener, the voice timeline and
# the headless backend (dh_audio); the SDL2_mixer backend for the window build (dh_audio_sdl);
# the tool that writes the catalogue out as WAV files for listening (sfx).
dh_library(NAME dh_audio DIRS src/platform/audio DEPS dh_core)
dh_tests(NAME test_audio DIRS tests/platform/audio DEPS dh_audio)
dh_bench(NAME bench_audio SOURCES bench/audio_bench.cpp DEPS dh_audio)

add_executable(sfx tools/sfx/main.cpp)
target_compile_options(sfx PRIVATE ${DH_WARNINGS})
target_link_libraries(sfx PRIVATE dh_audio)

if(DH_WINDOW)
  pkg_check_modules(DH_SDL_MIXER REQUIRED IMPORTED_TARGET sdl2 SDL2_mixer)
  dh_library(NAME dh_audio_sdl DIRS src/platform/audio/sdl DEPS dh_audio PkgConfig::DH_SDL_MIXER)
endif()
if(TARGET dh_audio_sdl)
  dh_tests(NAME test_audio_sdl DIRS tests/platform/audio_sdl DEPS dh_audio_sdl)
endif()
