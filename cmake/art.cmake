# The committed art checked without Blender: the figures' glb files (tools/art/figures: skins,
# clips, budgets, foot slide) and the chapters' drawn static sets against their colliders
# (tools/art/sets), each with the test that proves its checker catches what it should.
if(DH_TESTS)
  foreach(check
      "art_figures;tools/art/figures/check_figures.py"
      "art_figures_check;tools/art/figures/test_check_figures.py"
      "art_static_set;tools/art/sets/check_cover.py"
      "art_static_set_check;tools/art/sets/test_check_cover.py")
    list(GET check 0 name)
    list(GET check 1 script)
    add_test(NAME ${name} COMMAND python3 ${DH_ROOT}/${script} WORKING_DIRECTORY ${DH_ROOT})
  endforeach()
endif()
