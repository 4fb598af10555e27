# Duskhouse. `make play` and `make test` work on a fresh Debian 12 machine: each installs what
# is missing (scripts/deps.sh), configures, builds, then plays or tests.
BUILD   ?= build/release
ASAN    ?= build/asan
JOBS    ?= $(shell nproc)

.PHONY: all deps configure build play test test-release test-asan bench demo validate clean

all: build

deps:
	@scripts/deps.sh

configure: deps
	@cmake --preset release >/dev/null

build: configure
	@cmake --build $(BUILD) -j$(JOBS)

play: build
	@scripts/play.sh $(BUILD)/duskhouse

test: build
	@scripts/test.sh $(BUILD)

validate: build
	@$(BUILD)/duskhouse --validate

bench: build
	@scripts/bench.sh $(BUILD)

clean:
	rm -rf build
