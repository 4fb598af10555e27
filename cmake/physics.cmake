# Physics on Bullet: colliders, rigid bodies, the character controller, casts and events.
# Tap picking casts from the render part's main camera and static meshes are the render
# part's primitives, so dh_physics builds on dh_render.
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)

dh_library(NAME dh_physics DIRS src/platform/physics DEPS dh_core dh_render PRIVATE_DEPS PkgConfig::BULLET)

# The tap tests put the real UI in front of the world; the exact sweeps are checked against
# Bullet's own.
dh_tests(NAME test_physics DIRS tests/platform/physics DEPS dh_physics dh_ui PkgConfig::BULLET)
# The benchmark counts Bullet's allocations too, through its allocator hook.
dh_bench(NAME bench_physics SOURCES bench/physics_bench.cpp DEPS dh_physics PkgConfig::BULLET)
