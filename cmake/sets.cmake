# The chapters' drawn static sets (tools/art/static_set.py) against their colliders, checked
# without Blender.
if(DH_TESTS)
  find_package(Python3 COMPONENTS Interpreter)
  if(Python3_Interpreter_FOUND)
    add_test(NAME art_static_set COMMAND ${Python3_EXECUTABLE} tools/art/sets/check_cover.py
             WORKING_DIRECTORY ${DH_ROOT})
    add_test(NAME art_static_set_check COMMAND ${Python3_EXECUTABLE} tools/art/sets/test_check_cover.py
             WORKING_DIRECTORY ${DH_ROOT})
  else()
    message(WARNING "python3 not found: the static set check (art_static_set) is not run")
  endif()
endif()
