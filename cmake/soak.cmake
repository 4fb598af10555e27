# The monkey soak (tests/soak): duskhouse_soak plays the whole game headless with random input
# and checks the invariants every frame; ctest runs a 5,000-frame smoke of one seed, and
# `make soak` (scripts/soak.sh) the long runs under the sanitizers. test_soak shows that every
# invariant check fails when its rule is broken and that a seed replays.
if(NOT TARGET dh_game)
  return()
endif()

set(_dh_soak_dir ${DH_ROOT}/tests/soak)
add_executable(duskhouse_soak ${_dh_soak_dir}/SoakMain.cpp ${_dh_soak_dir}/SoakMonkey.cpp
                              ${_dh_soak_dir}/SoakInvariants.cpp)
target_include_directories(duskhouse_soak PRIVATE ${_dh_soak_dir})
target_compile_options(duskhouse_soak PRIVATE ${DH_WARNINGS})
target_link_libraries(duskhouse_soak PRIVATE dh_game)

if(DH_TESTS)
  add_test(NAME soak_smoke COMMAND duskhouse_soak --seed 1 --frames 5000
           WORKING_DIRECTORY ${DH_ROOT})
  set_tests_properties(soak_smoke PROPERTIES ENVIRONMENT "DH_ASSETS=${DH_ROOT}/assets"
                       TIMEOUT 300)
  file(GLOB _dh_soak_tests CONFIGURE_DEPENDS ${_dh_soak_dir}/*Test.cpp)
  if(_dh_soak_tests)
    add_executable(test_soak ${_dh_soak_tests} ${_dh_soak_dir}/SoakInvariants.cpp
                             ${_dh_soak_dir}/SoakMonkey.cpp)
    target_include_directories(test_soak PRIVATE ${DH_ROOT}/tests ${DH_ROOT}/src ${_dh_soak_dir})
    target_compile_options(test_soak PRIVATE ${DH_WARNINGS})
    target_link_libraries(test_soak PRIVATE dh_game GTest::gtest GTest::gtest_main)
    add_test(NAME test_soak COMMAND test_soak WORKING_DIRECTORY ${DH_ROOT})
    set_tests_properties(test_soak PROPERTIES ENVIRONMENT "DH_ASSETS=${DH_ROOT}/assets")
  endif()
endif()
