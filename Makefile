# Duskhouse. `make play` and `make test` work on a fresh Debian 12 machine: each installs what
# is missing (scripts/deps.sh), configures, builds, then plays or tests.
#
# make test          release build + tests, ASan+UBSan build + tests, each fuzz target briefly
# make test-release  only the release build and its tests
# make test-asan     only the sanitizer build and its tests
# make fuzz          every fuzz target for FUZZ_SECONDS each (default 60)
# make art           rebuilds every model and texture with Blender (tools/art/, installs it)
# make soak          the monkey soak under the sanitizers: SOAK_FRAMES (default 100000) frames
#                    for each seed of SOAK_SEEDS (default 1-6, or a list "1 5 9")
# make web           the game for a browser in build/web (Emscripten; libraries cached per machine)
# make web-serve     serves build/web on http://127.0.0.1:WEB_PORT/ (default 8080)
# make web-test      the browser tests: build/web in headless chromium
BUILD   ?= build/release
ASAN    ?= build/asan
FUZZ    ?= build/fuzz
JOBS    ?= $(shell nproc)
FUZZ_SECONDS ?= 60
SOAK_SEEDS  ?= 1-6
SOAK_FRAMES ?= 100000
export JOBS

WEB_PORT ?= 8080

.PHONY: all deps configure build play test test-release test-asan fuzz fuzz-build soak bench demo validate art clean web web-serve web-test

all: build

deps:
	@scripts/deps.sh

configure: deps
	@cmake --preset release >/dev/null

build: configure
	@cmake --build $(BUILD) -j$(JOBS)

play: build
	@scripts/play.sh $(BUILD)/duskhouse

# Every stage timed; TEST_FUZZ_SECONDS=0 leaves the fuzz stage out, SANITIZE=0 the sanitizers.
test:
	@BUILD=$(BUILD) ASAN=$(ASAN) FUZZ=$(FUZZ) scripts/test.sh

test-release:
	@BUILD=$(BUILD) SANITIZE=0 TEST_FUZZ_SECONDS=0 scripts/test.sh

test-asan:
	@ASAN=$(ASAN) RELEASE=0 TEST_FUZZ_SECONDS=0 scripts/test.sh

fuzz-build: deps
	@cmake --preset fuzz -B $(FUZZ) >/dev/null
	@cmake --build $(FUZZ) -j$(JOBS) --target fuzz_all

fuzz: fuzz-build
	@scripts/fuzz.sh $(FUZZ) $(FUZZ_SECONDS)

# A broken invariant or a sanitizer report fails it with the seed and frame to replay.
soak: deps
	@ASAN=$(ASAN) SOAK_SEEDS="$(SOAK_SEEDS)" SOAK_FRAMES=$(SOAK_FRAMES) scripts/soak.sh

# A route played from a fresh data folder: in the window when there is a display, else headless.
demo: build
	@scripts/demo.sh $(BUILD)/duskhouse

# Blender renders with Cycles on the CPU; nice keeps a long rebuild from starving the desktop.
art:
	@tools/art/deps.sh
	@nice blender -b --factory-startup --python-exit-code 1 --python tools/art/materials.py
	@nice blender -b --factory-startup --python-exit-code 1 --python tools/art/models.py
	@nice blender -b --factory-startup --python-exit-code 1 --python tools/art/static_set.py
	@nice blender -b --factory-startup --python-exit-code 1 --python tools/art/figures/build_figures.py

validate: build
	@$(BUILD)/duskhouse --validate

bench: build
	@scripts/bench.sh $(BUILD)

web:
	@JOBS=$(JOBS) scripts/web/build.sh

web-serve: web
	@scripts/web/serve.py --port $(WEB_PORT) --dir build/web

web-test: web
	@scripts/web/test.sh

clean:
	rm -rf build
