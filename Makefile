# Front door: every target installs what is missing, configures and builds.
PRESET ?= default
BUILD  ?= build
JOBS   ?= $(shell nproc)
PKGS   := g++ cmake ninja-build pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev \
          libsdl2-image-dev libbox2d-dev nlohmann-json3-dev libgtest-dev libgmock-dev \
          libbenchmark-dev fonts-dejavu-core fonts-klaudia-berenika fonts-averia-serif-gwf \
          fonts-bebas-neue

.PHONY: deps configure build play test balance rerecord gallery asan bench fuzz format clean web web-deps web-serve web-test web-replays web-bench

deps:
	@tools/ensure-packages.sh $(PKGS)

configure: deps
	@cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build --preset $(PRESET) -j $(JOBS)

# Only the game and what it generates (sounds, pictures): no test program, tool or benchmark.
play: configure
	@cmake --build --preset $(PRESET) -j $(JOBS) --target eightfold
	@tools/play.sh $(BUILD)/eightfold

test: build
	@ctest --preset $(PRESET) -j $(JOBS)

# The balance report: every hero through every level on 8 seeds, a process per seed (BALANCE_JOBS
# at once), into $(BUILD)/balance/balance.csv and .md; prints the summary.
BALANCE_JOBS ?= 3
balance: build
	@mkdir -p $(BUILD)/balance
	@$(BUILD)/eightfold --headless --autoplay --levels all --hero all --seeds 1-8 --jobs $(BALANCE_JOBS) \
	  --report $(BUILD)/balance/balance.csv

# The replays make test plays back (tests/replays/), recorded afresh: for a change that alters
# play on purpose, in the same commit.
rerecord: configure
	@cmake --build --preset $(PRESET) -j $(JOBS) --target eightfold
	@tools/rerecord.sh $(BUILD)/eightfold

# A screenshot of every scene in every panel state the layout check knows (and level 3 paused)
# at 16:9, 20:9 and 4:3 into $(BUILD)/gallery/SHAPE/SCENE[--STEP...].png, and a spectrogram of
# every sound clip into $(BUILD)/gallery/sounds/ (drawn by sox).
GALLERY_PKGS := sox

gallery: build
	@tools/ensure-packages.sh $(GALLERY_PKGS)
	@tools/gallery.sh $(BUILD)/eightfold $(BUILD)/gallery $(JOBS)

# The tests under AddressSanitizer and UBSan, built with clang 14: the same build holds the fuzz
# harnesses (make fuzz), so the two share their objects.
SANITIZE_PKGS := clang-14 libfuzzer-14-dev libclang-rt-14-dev

asan: deps
	@tools/ensure-packages.sh $(SANITIZE_PKGS)
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	@ctest --preset asan -j $(JOBS)

# The release build compiles Box2D with the game (its source from Debian's package, cached).
RELEASE_CONFIGURE = b2="$$(tools/box2d-source.sh 2>/dev/null)" || \
  echo "no Box2D source package to be had: the release build links the system library" >&2; \
  cmake --preset release -DEIGHTFOLD_BOX2D_SOURCE="$$b2" >/dev/null

bench: deps
	@$(RELEASE_CONFIGURE)
	@cmake --build --preset release -j $(JOBS)
	@for b in build-release/bench/*_bench; do "$$b" || exit 1; done

# The loaders of outside data under libFuzzer with ASan and UBSan, FUZZ_SECONDS each, JOBS
# harnesses at once (tools/fuzz.sh), from the sanitizer build; what it finds lands in
# tests/fuzz-regressions/, which the tests replay.
FUZZ_SECONDS ?= 30

fuzz: deps
	@tools/ensure-packages.sh $(SANITIZE_PKGS)
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS) --target effuzz
	@tools/fuzz.sh build-asan $(FUZZ_SECONDS) $(JOBS)

format: configure
	@clang-format -i $$(git ls-files '*.cpp' '*.hpp')
	@cmake --build --preset $(PRESET) --target sceneformat >/dev/null
	@$(BUILD)/tools/sceneformat $$(find assets/scenes assets/templates -name '*.json')

# The browser build: the page in build-web/ (index.html, eightfold.js, .wasm, .data) and the
# headless program for node (build-web/eightfold-node.js). The libraries are built once into a
# cache folder (tools/web/build-libs.sh) and reused while their versions stay the same.
WEB_BUILD ?= build-web
WEB_PORT  ?= 8080
export NODE_PATH ?= /usr/share/nodejs

web-deps: deps
	@tools/web/ensure-deps.sh

# The figures are drawn by the native art generator (it renders SVG), the only native program
# the page needs, and packed from its generated folder; the rest is built with emscripten. Each
# step runs alone with JOBS compilers at most.
web: web-deps configure
	@cmake --build --preset $(PRESET) -j $(JOBS) --target efwebart
	@libs=$$(tools/web/build-libs.sh $(JOBS) | tail -1) && \
	  cmake -S . -B $(WEB_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DEIGHTFOLD_WEB_LIBS="$$libs" \
	    -DEIGHTFOLD_HOST_GENERATED="$(CURDIR)/$(BUILD)/generated" \
	    -DCMAKE_TOOLCHAIN_FILE=$$(em-config EMSCRIPTEN_ROOT)/cmake/Modules/Platform/Emscripten.cmake >/dev/null
	@cmake --build $(WEB_BUILD) -j $(JOBS) --target eightfold eightfold-node eightfold-page

# As a host would serve it: the gzip copies, long caching for the content-hashed files.
web-serve: web
	@node tools/web/serve.mjs $(WEB_BUILD) $(WEB_PORT)

# The tests under node, the node autoplay against the native one, the sounds the generator made
# under node against the native ones (byte for byte), and the page in headless Chromium as a
# touch phone.
web-test: web build
	@cmake --build $(WEB_BUILD) -j $(JOBS)
	@ctest --test-dir $(WEB_BUILD) -j $(JOBS) --output-on-failure
	@tools/web/ensure-npm.sh
	@tools/web/compare-autoplay.sh $(BUILD)/eightfold $(WEB_BUILD)/eightfold-node.js
	@diff -r -q $(BUILD)/generated/resources $(WEB_BUILD)/generated/resources && \
	  echo "sounds: the browser's generator made the same bytes as the native one"
	@node tools/web/browser-test.mjs $(WEB_BUILD)

# Every shipped level with every hero on two seeds, recorded natively and played back natively
# and under node (tools/web/replay-matrix.sh): prints how many match in each.
web-replays: web build
	@tools/web/replay-matrix.sh $(BUILD)/eightfold $(WEB_BUILD)/eightfold-node.js $(JOBS)

web-bench: web
	@tools/web/ensure-npm.sh
	@$(RELEASE_CONFIGURE)
	@cmake --build --preset release -j $(JOBS) --target eightfold
	@bench/web_bench.sh build-release/eightfold $(WEB_BUILD)

clean:
	@rm -rf build build-asan build-release $(WEB_BUILD)
