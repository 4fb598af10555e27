# The bridge to the hosting application (none on the desktop, a script in tests and demos)
# and opening addresses with the desktop's own opener.
dh_library(NAME dh_host DIRS src/platform/host DEPS dh_core nlohmann_json::nlohmann_json Threads::Threads)
dh_tests(NAME test_host DIRS tests/platform/host DEPS dh_host)
# JniHost.cpp belongs to dh_host_jni (cmake/hostjni.cmake), which links the JVM.
get_target_property(_dh_host_srcs dh_host SOURCES)
list(FILTER _dh_host_srcs EXCLUDE REGEX "/JniHost\\.cpp$")
set_target_properties(dh_host PROPERTIES SOURCES "${_dh_host_srcs}")
