# Front door: every target installs what is missing, configures and builds.
PRESET ?= default
BUILD  ?= build
JOBS   ?= $(shell nproc)
PKGS   := g++ cmake ninja-build pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev \
          libsdl2-image-dev libbox2d-dev nlohmann-json3-dev libgtest-dev libgmock-dev \
          libbenchmark-dev fonts-dejavu-core fonts-klaudia-berenika fonts-averia-serif-gwf \
          fonts-bebas-neue

.PHONY: deps configure build play test asan bench format clean

deps:
	@tools/ensure-packages.sh $(PKGS)

configure: deps
	@cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build --preset $(PRESET) -j $(JOBS)

play: build
	@tools/play.sh $(BUILD)/eightfold

test: build
	@ctest --preset $(PRESET) -j $(JOBS)

asan: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	@ctest --preset asan -j $(JOBS)

bench: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)
	@for b in build-release/bench/*_bench; do "$$b" || exit 1; done

format: configure
	@clang-format -i $$(git ls-files '*.cpp' '*.hpp')
	@cmake --build --preset $(PRESET) --target sceneformat >/dev/null
	@$(BUILD)/tools/sceneformat $$(find assets/scenes assets/templates -name '*.json')

clean:
	@rm -rf build build-asan build-release
