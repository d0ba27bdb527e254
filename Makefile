# A thin driver for CMake. `make run` builds and starts the menu on its demo drive;
# `make test` builds everything and runs every test.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: build run test bench clean

build:
	@tools/check-deps.sh
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@tools/run-demo.sh $(BUILD)

test:
	@tools/check-deps.sh --for-tests || echo "(the terminal tests are skipped without tmux)"
	@$(MAKE) --no-print-directory build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

bench: build
	@ls $(BUILD)/bench/*_bench >/dev/null 2>&1 || { echo "The benchmarks need Google Benchmark: sudo apt-get install libbenchmark-dev" >&2; exit 1; }
	@for b in $(BUILD)/bench/*_bench; do $$b; done

clean:
	rm -rf $(BUILD)
