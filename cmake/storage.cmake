# Player data on the disk: preferences, save records, the data folder.
# Settings (src/platform/core/Settings.cpp) is compiled into dh_core by its folder glob;
# dh_settings names it for the parts that only want the settings.
dh_library(NAME dh_storage DIRS src/platform/storage DEPS dh_core nlohmann_json::nlohmann_json)
add_library(dh_settings INTERFACE)
target_link_libraries(dh_settings INTERFACE dh_core)

dh_tests(NAME test_storage DIRS tests/platform/storage DEPS dh_storage)
dh_tests(NAME test_settings DIRS tests/platform/settings DEPS dh_settings)
