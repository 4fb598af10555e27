# The figures' glb files (tools/art/figures): skins, clips, budgets and foot slide, checked
# without Blender.
if(DH_TESTS)
  find_package(Python3 COMPONENTS Interpreter)
  if(Python3_Interpreter_FOUND)
    add_test(NAME art_figures COMMAND ${Python3_EXECUTABLE} tools/art/figures/check_figures.py
             WORKING_DIRECTORY ${DH_ROOT})
    add_test(NAME art_figures_check COMMAND ${Python3_EXECUTABLE} tools/art/figures/test_check_figures.py
             WORKING_DIRECTORY ${DH_ROOT})
  else()
    message(WARNING "python3 not found: the figures check (art_figures) is not run")
  endif()
endif()
