# `make run` and `make test` do the whole set-up: missing Debian packages, configure, build, then run.
BUILD_DIR ?= build
SANITIZE_DIR ?= build-sanitize
FUZZ_DIR ?= build-fuzz
BENCH_DIR ?= build-bench
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
# A compiler cache, where one is installed, makes rebuilds of unchanged sources cheap.
# CI starts from an empty cache each time, where the cache would only double what is on disk.
CCACHE := $(if $(filter true,$(CI)),,$(shell command -v ccache 2>/dev/null))
ifneq ($(CCACHE),)
CMAKE_FLAGS += -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache
endif
CTEST_FLAGS ?= --output-on-failure
# Every sanitized run. The sanitizers' wrapper of __tls_get_addr (GCC 12) can take a block of a
# thread's dynamic storage for an old-style one and hand the leak check a bogus range, which crashes
# its tracer at exit; the blocks stay reachable through the thread's own table without it.
SANITIZER_ENV = ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:detect_odr_violation=0:intercept_tls_get_addr=0 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitize/lsan.supp:print_suppressions=0 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

.PHONY: deps configure build run test sanitize-build test-sanitize test-under-load fuzz-build fuzz bench clean

deps:
	@./scripts/install-deps.sh

$(BUILD_DIR)/build.ninja:
	cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_FLAGS)

configure: deps $(BUILD_DIR)/build.ninja

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	@./scripts/run-on-desktop.sh $(BUILD_DIR)/bin/Tessaravond

test: build
	cd $(BUILD_DIR) && ctest -j $(JOBS) $(CTEST_FLAGS)

# The whole suite again, built with AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize-build: deps
	@[ -f $(SANITIZE_DIR)/build.ninja ] || cmake -S . -B $(SANITIZE_DIR) -G Ninja \
		-DCMAKE_BUILD_TYPE=Debug -DTESSARAVOND_SANITIZE=ON $(CMAKE_FLAGS)
	cmake --build $(SANITIZE_DIR) -j $(JOBS)

test-sanitize: sanitize-build
	cd $(SANITIZE_DIR) && env $(SANITIZER_ENV) ctest -j $(JOBS) $(CTEST_FLAGS)

# By hand: the plain and the sanitized suite three times each with every core busy, then pinned
# to two cores; a test that races a timer fails here.
test-under-load: build sanitize-build
	SANITIZER_ENV='$(SANITIZER_ENV)' ./scripts/test-under-load.sh $(BUILD_DIR) $(SANITIZE_DIR)

# libFuzzer targets (clang); each runs FUZZ_SECONDS and stops by itself. Then a project is saved
# by a child process that is killed SAVE_KILLS times (make test kills it a few times only).
FUZZ_SECONDS ?= 60
SAVE_KILLS ?= 100
# fuzz-build only configures and compiles them with clang (CI: the fuzz build stays whole).
fuzz-build: deps
	@[ -f $(FUZZ_DIR)/build.ninja ] || CC=clang-14 CXX=clang++-14 cmake -S . -B $(FUZZ_DIR) -G Ninja \
		-DCMAKE_BUILD_TYPE=Debug -DTESSARAVOND_FUZZ=ON $(CMAKE_FLAGS)
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target fuzz_targets

fuzz: fuzz-build
	FUZZ_SECONDS=$(FUZZ_SECONDS) ./tests/fuzz/run-fuzzers.sh $(FUZZ_DIR)/bin
	@[ -f $(BUILD_DIR)/build.ninja ] || cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_FLAGS)
	cmake --build $(BUILD_DIR) -j $(JOBS) --target tst_projectsavekills
	cd $(BUILD_DIR) && TESSARAVOND_SAVE_KILLS=$(SAVE_KILLS) ctest -R tst_projectsavekills $(CTEST_FLAGS)

# Google Benchmark executables, run by hand.
bench: deps
	@[ -f $(BENCH_DIR)/build.ninja ] || cmake -S . -B $(BENCH_DIR) -G Ninja \
		-DCMAKE_BUILD_TYPE=Release -DTESSARAVOND_BENCH=ON $(CMAKE_FLAGS)
	cmake --build $(BENCH_DIR) -j $(JOBS) --target benchmarks
	./bench/run-benchmarks.sh $(BENCH_DIR)/bin

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(FUZZ_DIR) $(BENCH_DIR)
