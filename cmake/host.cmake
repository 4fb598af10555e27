# The bridge to the hosting application (none on the desktop, a script in tests and demos)
# and opening addresses with the desktop's own opener.
dh_library(NAME dh_host DIRS src/platform/host DEPS dh_core nlohmann_json::nlohmann_json Threads::Threads)
dh_tests(NAME test_host DIRS tests/platform/host DEPS dh_host)
