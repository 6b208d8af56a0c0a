# One command plays, one command tests; each does its own set-up on a fresh Debian machine.
JOBS ?= $(shell nproc)
RELEASE := build/release
DEBUG := build/debug
FUZZ := build/fuzz
FUZZ_SECONDS ?= 60

.PHONY: all deps configure build test test-debug fuzz soak memcheck play bench screenshots levels levels-report clean \
	web-deps web test-web bench-web

all: build

deps:
	@tools/install-deps.sh

$(RELEASE)/CMakeCache.txt: | deps
	cmake --preset release

configure: $(RELEASE)/CMakeCache.txt

build: deps configure
	cmake --build $(RELEASE) -j $(JOBS)

test: build
	ctest --test-dir $(RELEASE) --output-on-failure -j $(JOBS)

test-debug: deps
	cmake --preset debug
	cmake --build $(DEBUG) -j $(JOBS)
	ctest --test-dir $(DEBUG) --output-on-failure -j $(JOBS)

# libFuzzer targets built by clang with ASan and UBSan, each run FUZZ_SECONDS with its corpus;
# the figures go to build/fuzz/summary.txt.
fuzz: deps
	cmake --preset fuzz
	cmake --build $(FUZZ) -j $(JOBS)
	fuzz/run.sh $(FUZZ) $(FUZZ_SECONDS)

# 500 levels by the bot; the memory at the end must be within 5 MB of that after ten levels.
soak: build
	tools/soak.sh $(RELEASE)/cellmates 500

# valgrind memcheck of a 3-level autoplay: no errors and no definite leaks.
memcheck: build
	tools/memcheck.sh $(RELEASE)/cellmates 3

# After writing or changing a level file under content/levels/: the scenes, templates and presets
# are written from the level files, the game is built with them, and every level is proved
# solvable.
levels: deps configure
	tools/make_levels.py
	cmake --build $(RELEASE) -j $(JOBS)
	$(RELEASE)/cellmates --validate

# The measured difficulty of every level, drawn into docs/ for the README.
levels-report: build
	tools/levels_report.py $(RELEASE)/tools/level_design docs/levels-difficulty.png

play: build
	@tools/play.sh $(RELEASE)/cellmates

screenshots: build
	@tools/screenshots.sh $(RELEASE)/cellmates docs

# Without a display the window benchmark draws into SDL's off-screen window.
bench: build
	@for b in $(RELEASE)/bench/*_bench; do echo "== $$b"; \
	  if [ -z "$$DISPLAY$$WAYLAND_DISPLAY" ]; then SDL_VIDEODRIVER=offscreen $$b; else $$b; fi; done

# The game for the browser, in build/web: SDL2, Bullet and SQLite are built once from Debian's
# sources (build/web-deps), then only the game is rebuilt.
WEB := build/web
WEB_BUILD := build/web-build
WEB_DEPS := build/web-deps
WEB_ENV := NODE_PATH=/usr/share/nodejs EMSDK_PYTHON=/usr/bin/python3

web-deps:
	@tools/install-deps.sh web

$(WEB_BUILD)/CMakeCache.txt: | web-deps
	$(WEB_ENV) tools/build-web-deps.sh $(WEB_DEPS)
	$(WEB_ENV) emcmake cmake -S web -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release \
	  -DCELLMATES_WEB_DEPS=$(abspath $(WEB_DEPS))/prefix -DCELLMATES_WEB_OUT=$(abspath $(WEB))

web: web-deps $(WEB_BUILD)/CMakeCache.txt
	$(WEB_ENV) tools/build-web-deps.sh $(WEB_DEPS)
	$(WEB_ENV) cmake --build $(WEB_BUILD) -j $(JOBS)

# The browser suite: Debian's Chromium, headless, driven through playwright-core.
test-web: web
	@tools/install-deps.sh web-test
	node tests/web/run.mjs $(WEB)

# Sizes, start-up time and frame rates of the web build in the same browser.
bench-web: web
	@tools/install-deps.sh web-test
	node bench/web/measure.mjs $(WEB)

clean:
	rm -rf build
