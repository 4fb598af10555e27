# libFuzzer targets for every parser of outside data (clang only; the "fuzz" preset). Each
# target is tests/fuzz/<name>.cpp with its seed corpus in tests/fuzz/corpus/<name>/;
# scripts/fuzz.sh runs them. The whole tree is compiled with coverage instrumentation and
# ASan + UBSan (cmake/reliability.cmake adds the flags before the parts are defined).
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "DH_FUZZ needs clang (libFuzzer): configure with the fuzz preset")
endif()

set(_dh_fuzz_dir ${DH_ROOT}/tests/fuzz)
add_custom_target(fuzz_all)

# dh_fuzz_target(<name> DEPS <target>... [SOURCES <extra file>...])
function(dh_fuzz_target name)
  cmake_parse_arguments(A "" "" "DEPS;SOURCES" ${ARGN})
  foreach(dep ${A_DEPS})
    if(NOT TARGET ${dep})
      message(STATUS "fuzz: ${name} skipped (no ${dep})")
      return()
    endif()
  endforeach()
  add_executable(${name} ${_dh_fuzz_dir}/${name}.cpp ${A_SOURCES})
  # Like the tests, a target may reach any header of the tree (game parsers included).
  target_include_directories(${name} PRIVATE ${_dh_fuzz_dir} ${DH_ROOT}/src)
  target_compile_options(${name} PRIVATE ${DH_WARNINGS})
  target_link_libraries(${name} PRIVATE ${A_DEPS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  add_dependencies(fuzz_all ${name})
endfunction()

dh_fuzz_target(fuzz_file_reader DEPS dh_core)
dh_fuzz_target(fuzz_save_record DEPS dh_storage)
dh_fuzz_target(fuzz_prefs DEPS dh_storage)
dh_fuzz_target(fuzz_geolocation DEPS dh_net)
# The calendar parser is game code; only its two files are built here, not the whole game.
dh_fuzz_target(fuzz_calendar DEPS dh_net
               SOURCES ${DH_ROOT}/src/services/SpecialDayList.cpp ${DH_ROOT}/src/services/AreaAdMgr.cpp)
dh_fuzz_target(fuzz_scene DEPS dh_ui)
dh_fuzz_target(fuzz_prefab DEPS dh_ui)
dh_fuzz_target(fuzz_host_callback DEPS dh_host dh_ui)
dh_fuzz_target(fuzz_glb DEPS dh_render)
