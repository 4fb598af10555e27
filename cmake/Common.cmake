# Helpers shared by the subsystem files in cmake/.

set(DH_WARNINGS -Wall -Wextra)
set(DH_ROOT ${CMAKE_SOURCE_DIR})

# dh_library(NAME <target> DIRS <dir>... [DEPS <target>...])
# A static library of every .cpp in the given folders (not recursive).
function(dh_library)
  cmake_parse_arguments(A "" "NAME" "DIRS;DEPS;PRIVATE_DEPS" ${ARGN})
  set(srcs)
  foreach(d ${A_DIRS})
    file(GLOB s CONFIGURE_DEPENDS ${DH_ROOT}/${d}/*.cpp)
    list(APPEND srcs ${s})
  endforeach()
  add_library(${A_NAME} STATIC ${srcs})
  target_include_directories(${A_NAME} PUBLIC ${DH_ROOT}/src/platform)
  target_compile_options(${A_NAME} PRIVATE ${DH_WARNINGS})
  target_link_libraries(${A_NAME} PUBLIC ${A_DEPS} PRIVATE ${A_PRIVATE_DEPS})
endfunction()

# The game's folders, lowest layer first. A folder may include its own headers and those of
# the folders before it, never those after it: each is a library whose include path holds
# only its own folder and, through its dependencies, the layers below (README, "Layers").
# scripts/check_layers.py (the include_layers test) reads the same order.
set(DH_GAME_LAYERS state services menus world player enemies game autoplay)

# dh_layer_root(<folder> <out-var>)
# A directory holding only src/<folder> (as a link named <folder>), so that an include path
# made of such roots lets "<folder>/X.h" resolve for the folders it lists and for no other.
function(dh_layer_root folder out)
  set(root ${CMAKE_BINARY_DIR}/layers/${folder})
  if(NOT EXISTS ${root}/${folder})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${DH_ROOT}/src/${folder} ${root}/${folder} SYMBOLIC)
  endif()
  set(${out} ${root} PARENT_SCOPE)
endfunction()

# Emscripten's platform file defines no whole-archive link feature; its linker takes the GNU
# flags, as every other linker we build with does.
if(NOT CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED AND
   NOT CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED)
  set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE
      "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
  set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)
endif()

# dh_game_library(NAME <target> DIR <folder> [BELOW <target>] [DEPS <target>...])
# A static library of every .cpp in src/<folder>. BELOW is the library of the next lower
# layer; it is linked whole (--whole-archive), since its classes register themselves when the
# program starts and nothing else refers to most of them.
function(dh_game_library)
  cmake_parse_arguments(A "" "NAME;DIR;BELOW" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${DH_ROOT}/src/${A_DIR}/*.cpp)
  add_library(${A_NAME} STATIC ${srcs})
  dh_layer_root(${A_DIR} root)
  target_include_directories(${A_NAME} PUBLIC ${root})
  target_compile_options(${A_NAME} PRIVATE ${DH_WARNINGS})
  if(A_BELOW)
    target_link_libraries(${A_NAME} PUBLIC "$<LINK_LIBRARY:WHOLE_ARCHIVE,${A_BELOW}>")
  endif()
  target_link_libraries(${A_NAME} PUBLIC ${A_DEPS})
endfunction()

# dh_tests(NAME <exe> DIRS <dir>... [DEPS <target>...])
# One GoogleTest executable of every .cpp in the folders, registered with CTest.
function(dh_tests)
  if(NOT DH_TESTS)
    return()
  endif()
  cmake_parse_arguments(A "" "NAME" "DIRS;DEPS" ${ARGN})
  set(srcs)
  foreach(d ${A_DIRS})
    file(GLOB s CONFIGURE_DEPENDS ${DH_ROOT}/${d}/*.cpp)
    list(APPEND srcs ${s})
  endforeach()
  if(NOT srcs)
    return()
  endif()
  add_executable(${A_NAME} ${srcs})
  # Tests may reach any header of the tree; the layers bind the game's own folders only.
  target_include_directories(${A_NAME} PRIVATE ${DH_ROOT}/tests ${DH_ROOT}/src)
  target_compile_options(${A_NAME} PRIVATE ${DH_WARNINGS})
  target_link_libraries(${A_NAME} PRIVATE ${A_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  add_test(NAME ${A_NAME} COMMAND ${A_NAME} WORKING_DIRECTORY ${DH_ROOT})
  set_tests_properties(${A_NAME} PROPERTIES ENVIRONMENT "DH_ASSETS=${DH_ROOT}/assets")
endfunction()

# dh_bench(NAME <exe> SOURCES <file>... [DEPS <target>...])
function(dh_bench)
  if(NOT DH_BENCH)
    return()
  endif()
  cmake_parse_arguments(A "" "NAME" "SOURCES;DEPS" ${ARGN})
  foreach(s ${A_SOURCES})
    if(NOT EXISTS ${DH_ROOT}/${s})
      return()  # a benchmark still being written
    endif()
  endforeach()
  add_executable(${A_NAME} ${A_SOURCES})
  target_compile_options(${A_NAME} PRIVATE ${DH_WARNINGS})
  target_link_libraries(${A_NAME} PRIVATE ${A_DEPS} benchmark::benchmark)
endfunction()
