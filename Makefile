# A thin driver for CMake. `make run` builds the programs and starts the menu on its demo
# drive; `make test` builds everything and runs every test; `make docs` writes the README's
# tables afresh; `make pictures` the README's pictures. Warnings are errors here.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CONFIGURE = cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORV_WERROR=ON
PROGRAMS = quorv qcommand quorv-demo

.PHONY: programs build run test bench docs pictures clean

# Only what `make run` runs; a build tree that has none yet is made without the tests, which
# need GoogleTest.
programs:
	@tools/check-deps.sh
	@[ -f $(BUILD)/CMakeCache.txt ] || $(CONFIGURE) -DBUILD_TESTING=OFF >/dev/null
	@cmake --build $(BUILD) -j $(JOBS) --target $(PROGRAMS)

run: programs
	@tools/run-demo.sh $(BUILD)

build:
	@tools/check-deps.sh --for-tests
	@$(CONFIGURE) -DBUILD_TESTING=ON >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

bench: build
	@ls $(BUILD)/bench/*_bench >/dev/null 2>&1 || { echo "The benchmarks need Google Benchmark: sudo apt-get install libbenchmark-dev" >&2; exit 1; }
	@for b in $(BUILD)/bench/*_bench; do $$b; done

# The README's tables of keys and variables written afresh from src/app/reference.cpp.
docs:
	@[ -f $(BUILD)/CMakeCache.txt ] || $(CONFIGURE) -DBUILD_TESTING=OFF >/dev/null
	@cmake --build $(BUILD) --target readme-tables

# The README's pictures drawn afresh from the screens into doc/pictures.
pictures:
	@[ -f $(BUILD)/CMakeCache.txt ] || $(CONFIGURE) -DBUILD_TESTING=OFF >/dev/null
	@cmake --build $(BUILD) --target quorv-pictures
	@tools/pictures/make-pictures.sh $(BUILD)/tools/pictures/quorv-pictures doc/pictures

clean:
	rm -rf $(BUILD)
