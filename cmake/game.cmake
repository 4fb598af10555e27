# The engine facade (every engine part together) and the game's classes.
set(DH_ENGINE_PARTS dh_core dh_render)
foreach(part dh_storage dh_host dh_ui dh_physics dh_nav dh_anim dh_audio dh_net)
  if(TARGET ${part})
    list(APPEND DH_ENGINE_PARTS ${part})
  endif()
endforeach()
dh_library(NAME dh_engine DIRS src/platform/engine DEPS ${DH_ENGINE_PARTS})
# One library per game folder, each on the one below (DH_GAME_LAYERS, cmake/Common.cmake):
# dh_state ... dh_enemies, then dh_game (start-up and the scene checker) over all of them and
# dh_autoplay (the route player) over the game. Linking dh_game brings every game class.
set(_dh_below)
foreach(layer ${DH_GAME_LAYERS})
  if(layer STREQUAL "autoplay")
    continue()
  endif()
  dh_game_library(NAME dh_${layer} DIR ${layer} BELOW ${_dh_below} DEPS dh_engine)
  set(_dh_below dh_${layer})
endforeach()
dh_game_library(NAME dh_autoplay DIR autoplay DEPS dh_game)
dh_tests(NAME test_game DIRS tests/state tests/player tests/enemies tests/world tests/menus tests/services tests/autoplay DEPS dh_autoplay)
if(TARGET test_game)
  add_test(NAME include_layers COMMAND python3 ${DH_ROOT}/scripts/check_layers.py
           ${DH_ROOT}/src ${DH_GAME_LAYERS})
  add_test(NAME include_layers_check COMMAND python3 ${DH_ROOT}/tests/scripts/check_layers_test.py)
endif()
