# The project's commands. Each one first installs the Debian packages it needs when any is missing
# (tools/install-deps.sh <set>: as root it runs apt-get, otherwise it prints the command).
#   make demo   build everything and run the demo
#   make test   build with AddressSanitizer and UndefinedBehaviorSanitizer and run every test
#   make test-clang   the same with clang++ (the library must build and behave alike with both)
#   make test-threads the tests that cross threads, under ThreadSanitizer
#   make fuzz   run every libFuzzer target for FUZZ_SECONDS seconds (clang)
#   make bench  run the benchmarks (Release) and the peers timed in Python (each
#               tools/bench_<topic>.py writes bench/results/<topic>.json), regenerate docs/performance.md
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
FUZZ_SECONDS ?= 10
CMAKE_FLAGS ?=

.PHONY: demo test test-clang test-threads fuzz bench clean

demo:
	@./tools/install-deps.sh demo
	cmake -S . -B build/demo -DCMAKE_BUILD_TYPE=Release -DZEL_BUILD_TESTS=OFF $(CMAKE_FLAGS)
	cmake --build build/demo -j $(JOBS)
	./build/demo/examples/zel_demo build/demo/output

SANITIZER_ENV = ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

test:
	@./tools/install-deps.sh test
	cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DZEL_SANITIZE=ON -DZEL_WERROR=ON $(CMAKE_FLAGS)
	cmake --build build/test -j $(JOBS)
	cd build/test && $(SANITIZER_ENV) ctest --output-on-failure -j $(JOBS)

test-clang:
	@./tools/install-deps.sh test-clang
	cmake -S . -B build/test-clang -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
	  -DZEL_SANITIZE=ON -DZEL_WERROR=ON $(CMAKE_FLAGS)
	cmake --build build/test-clang -j $(JOBS)
	cd build/test-clang && $(SANITIZER_ENV) ctest --output-on-failure -j $(JOBS)

# The tests that cross threads, built with ThreadSanitizer (run by hand: a third full build).
test-threads:
	@./tools/install-deps.sh test
	cmake -S . -B build/test-threads -DCMAKE_BUILD_TYPE=Debug -DZEL_SANITIZE_THREADS=ON -DZEL_WERROR=ON \
	  -DZEL_BUILD_EXAMPLES=OFF $(CMAKE_FLAGS)
	cmake --build build/test-threads -j $(JOBS) --target zelbase_tests
	TSAN_OPTIONS=halt_on_error=1 ./build/test-threads/tests/zelbase_tests --gtest_filter='*Thread*'

fuzz:
	@./tools/install-deps.sh fuzz
	cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
	  -DZEL_BUILD_FUZZ=ON -DZEL_BUILD_TESTS=OFF -DZEL_BUILD_EXAMPLES=OFF -DZEL_WERROR=ON $(CMAKE_FLAGS)
	cmake --build build/fuzz -j $(JOBS)
	./tools/run-fuzzers.sh build/fuzz/fuzz fuzz/corpus $(FUZZ_SECONDS)

bench:
	@./tools/install-deps.sh bench
	cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DZEL_BUILD_BENCH=ON -DZEL_BUILD_TESTS=OFF \
	  -DZEL_BUILD_EXAMPLES=OFF $(CMAKE_FLAGS)
	cmake --build build/bench -j $(JOBS)
	mkdir -p bench/results
	./build/bench/bench/zel_bench --benchmark_out=bench/results/latest.json --benchmark_out_format=json
	for script in tools/bench_*.py; do /usr/bin/python3 "$$script" || exit 1; done
	/usr/bin/python3 tools/perf_report.py bench/results/latest.json docs/performance.md

clean:
	rm -rf build
