dh_library(NAME dh_render DIRS src/platform/render DEPS dh_core)
