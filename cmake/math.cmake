dh_library(NAME dh_math DIRS src/platform/math)
dh_tests(NAME test_math DIRS tests/platform/math DEPS dh_math)
