# Entry points. `make demo` and `make test` do all set-up on a fresh Debian 12.
# A bare `make` lists them and changes nothing.
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 20
# Targets fuzzed at once, and extra libFuzzer flags (e.g. -detect_leaks=0).
FUZZ_PARALLEL ?= 1
FUZZ_FLAGS ?=
export ASAN_OPTIONS ?= detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS ?= print_stacktrace=1:halt_on_error=1
export TSAN_OPTIONS ?= halt_on_error=1:second_deadlock_stack=1

# ThreadSanitizer needs the lower address-space randomisation of older kernels.
TSAN_RUN := $(shell setarch -R true >/dev/null 2>&1 && echo "setarch -R")

.PHONY: help deps demo test tsan bench fuzz release docs clean

help:
	@echo "make demo      install what is missing, build, run the console demo"
	@echo "make test      install what is missing, build (ASan+UBSan), run the whole suite"
	@echo "make tsan      the suite under ThreadSanitizer"
	@echo "make fuzz      each libFuzzer target for FUZZ_SECONDS (now $(FUZZ_SECONDS)) on its corpus"
	@echo "make bench     the Google Benchmark suites (release build)"
	@echo "make docs      the HTML reference (build/docs/html/index.html)"
	@echo "make release   the release build"
	@echo "make deps      install the Debian packages the build needs"
	@echo "make clean     remove build/"
	@echo "One area's tests: ctest --preset dev -L link (areas in tests/test_areas.txt;"
	@echo "behaviour -> test in tests/README.md). CI (.ci/run): make test, make docs,"
	@echo "make tsan, make fuzz."

deps:
	@bash scripts/install-deps.sh

build/%/build.ninja: CMakeLists.txt CMakePresets.json
	cmake --preset $* >/dev/null

release: deps build/release/build.ninja
	cmake --build --preset release -j $(JOBS)

# The module's own log goes to a file, so the demo's lines stand alone.
demo: release
	@./build/release/tools/confctrl_demo/confctrl_demo $(DEMO_ARGS) 2>build/release/confctrl_demo.log \
	  && echo "(module log: build/release/confctrl_demo.log)" \
	  || { tail -n 30 build/release/confctrl_demo.log; exit 1; }

test: deps build/dev/build.ninja
	cmake --build --preset dev -j $(JOBS)
	ctest --preset dev

tsan: deps build/tsan/build.ninja
	cmake --build --preset tsan -j $(JOBS)
	$(TSAN_RUN) ctest --preset tsan

bench: release
	@set -e; for b in build/release/bench/*_bench; do [ -x "$$b" ] && "$$b" --benchmark_min_time=0.2; done

fuzz: deps build/fuzz/build.ninja
	cmake --build --preset fuzz -j $(JOBS)
	@bash scripts/fuzz-run.sh $(FUZZ_SECONDS) $(FUZZ_PARALLEL) $(FUZZ_FLAGS)

# The HTML reference (build/docs/html/index.html): the getting-started page,
# the family and structure headers, the events and result-codes pages written
# from the module's lists; any Doxygen warning fails it. The page writer is
# built in the library-only tree (no sanitizers, no tests).
docs: deps build/lib/build.ninja
	@bash scripts/install-deps.sh docs
	cmake --build --preset lib -j $(JOBS) --target confctrl_event_reference
	@mkdir -p build/docs
	./build/lib/tools/event_reference/confctrl_event_reference >build/docs/events.md
	./build/lib/tools/event_reference/confctrl_event_reference errors >build/docs/result_codes.md
	doxygen docs/Doxyfile
	@echo "reference: build/docs/html/index.html"

clean:
	rm -rf build
