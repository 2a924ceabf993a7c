# The two commands of the README, and a few more for developers. Each one does its own set-up.
BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
# The core, the tool and the core's tests for Windows (MinGW-w64), tested under Wine.
WINDOWS_BUILD ?= build-windows
GTEST_SOURCE  ?= /usr/src/googletest
JOBS       ?= $(shell nproc)
CMAKE_ARGS ?=
# Where `make install` puts the program: PREFIX/lib/zunta, PREFIX/bin, PREFIX/share.
PREFIX     ?= /usr/local
# How long `make fuzz` runs each fuzz target; `make test` runs each target's regression inputs,
# then TEST_FUZZ_RUNS inputs from a fixed seed, so that a commit passes or fails the same way.
FUZZ_SECONDS   ?= 30
TEST_FUZZ_RUNS ?= 30000

.PHONY: run test test-windows bootstrap build build-asan build-fuzz build-windows install package \
        format format-check bench bench-phases fuzz fuzz-check soak clean

# The packages of `make run` by default; what only tests need is installed for the commands that
# test (and for whatever they build first).
BOOTSTRAP_SETS ?=
test test-windows build-asan build-fuzz build-windows fuzz fuzz-check format-check bench soak: \
  BOOTSTRAP_SETS = test

run: build
	cd $(BUILD) && ./zunta

test: build format-check
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) --timeout 600
	$(MAKE) test-windows
	$(MAKE) build-asan
	ASAN_OPTIONS=detect_leaks=1 ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS) --timeout 900 -LE nosanitize
	$(MAKE) fuzz-check

bootstrap:
	@scripts/bootstrap $(BOOTSTRAP_SETS)

build: bootstrap
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZUNTA_WERROR=ON $(CMAKE_ARGS)
	cmake --build $(BUILD) -j $(JOBS)

build-asan: bootstrap
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZUNTA_WERROR=ON \
	  -DZUNTA_SANITIZE=ON -DZUNTA_BENCHMARKS=OFF \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ $(CMAKE_ARGS)
	cmake --build $(ASAN_BUILD) -j $(JOBS)

# The program folder PREFIX/lib/zunta, the launchers in PREFIX/bin and the desktop's files in
# PREFIX/share; DESTDIR=/stage make install stages it for a package.
install: build
	cmake --install $(BUILD) --prefix $(PREFIX) --strip

# The Debian package $(BUILD)/zunta_VERSION_ARCH.deb, for `apt install ./zunta_*.deb`.
package: build
	cd $(BUILD) && cpack -G DEB

# The Windows build: no Qt, so no windows; GoogleTest built from its sources for the target; the
# Linux tool of $(BUILD) for the test where both kinds of machine share one class folder.
build-windows: bootstrap
	cmake -S . -B $(WINDOWS_BUILD) -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZUNTA_WERROR=ON -DZUNTA_GUI=OFF -DZUNTA_BENCHMARKS=OFF \
	  -DZUNTA_GTEST_SOURCE=$(GTEST_SOURCE) -DZUNTA_LINUX_TOOL=$(abspath $(BUILD))/zunta-tool \
	  $(CMAKE_ARGS)
	cmake --build $(WINDOWS_BUILD) -j $(JOBS)

# Every core test and the tool's tests under Wine (a private Wine prefix in $(WINDOWS_BUILD),
# made at the first run, no display), and the mixed class of Linux and Windows machines.
test-windows: build build-windows
	ctest --test-dir $(WINDOWS_BUILD) --output-on-failure -j $(JOBS) --timeout 900

# The libFuzzer targets need clang; only they and what makes their seeds are built here.
build-fuzz: bootstrap
	cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZUNTA_WERROR=ON \
	  -DZUNTA_FUZZ=ON -DZUNTA_BENCHMARKS=OFF \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ $(CMAKE_ARGS)
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target zunta_fuzz

# Runs every fuzz target for FUZZ_SECONDS (make fuzz FUZZ_SECONDS=600) and prints how many inputs
# each ran. A finding fails the run; its input lands in $(FUZZ_BUILD)/tests/fuzz/findings/.
fuzz: build-fuzz
	rm -f $(FUZZ_BUILD)/tests/fuzz/summary/*.txt
	ZUNTA_FUZZ_SECONDS=$(FUZZ_SECONDS) ctest --test-dir $(FUZZ_BUILD) -L fuzz --output-on-failure \
	  -j $(JOBS) --timeout $$(( $(FUZZ_SECONDS) + 300 ))
	cat $(FUZZ_BUILD)/tests/fuzz/summary/*.txt

# The fuzz stage of make test: each target's regression inputs, then TEST_FUZZ_RUNS inputs from
# seed 1 on the seeds alone; the same outcome for a commit on every machine.
fuzz-check: build-fuzz
	rm -f $(FUZZ_BUILD)/tests/fuzz/summary/*.txt
	ZUNTA_FUZZ_RUNS=$(TEST_FUZZ_RUNS) ctest --test-dir $(FUZZ_BUILD) -L fuzz --output-on-failure \
	  -j $(JOBS) --timeout 1800
	cat $(FUZZ_BUILD)/tests/fuzz/summary/*.txt

# The crash and load tests at a larger size: 4 x 2500 killed writers, 32 instances x 1000 changes.
soak: build
	ZUNTA_CRASH_KILLS=2500 ctest --test-dir $(BUILD) -R 'CrashTest' -j 4 -V --timeout 3600
	ZUNTA_LOAD_PROCESSES=32 ZUNTA_LOAD_CHANGES=1000 $(BUILD)/tests/reliability_tests \
	  --gtest_filter='StoreLoad.*'

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

format-check: bootstrap
	git ls-files '*.cpp' '*.h' | xargs --no-run-if-empty clang-format --dry-run --Werror

# The Google Benchmark programs, then the program's start-up, CPU and memory under Xvfb.
bench: build
	for b in $(BUILD)/tests/bench/*_bench; do "$$b" --benchmark_min_time=0.2; done
	tests/bench/startup_bench.sh $(BUILD)

# Where the start-up time goes, step by step, from probes on the running program (perf, as root).
bench-phases: build
	@scripts/bootstrap profiling
	tests/bench/startup_phases.sh $(BUILD)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(WINDOWS_BUILD)
