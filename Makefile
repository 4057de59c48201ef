# make run: install what is missing, build, play.  make test: the same set-up, then every test.
BUILD ?= build
ASAN_BUILD ?= build-asan
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_WORKERS ?= 1

.PHONY: all deps configure build game run test test-fast asan clean fuzz

all: build

deps:
	@bash tools/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Only the game: the tests and benchmarks are built by make test.
game: configure
	cmake --build $(BUILD) -j $(JOBS) --target kultakuningas

run: game
	mkdir -p play
	cp data/POKER.HLP play/POKER.HLP
	cd play && ../$(BUILD)/kultakuningas

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DKK_SANITIZE=ON >/dev/null
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
		ctest --output-on-failure -j $(JOBS) -E '$(SLOW_STATISTICS)'

# Statistics over 10^5 deals: the sanitizers see the same code in the other dealing tests,
# and the unoptimised build would take minutes over it.
SLOW_STATISTICS = Dealing.FirstDealsAreUniformOverTheCodes

# make fuzz: each file reader under libFuzzer for FUZZ_SECONDS (in FUZZ_WORKERS processes),
# starting from the seed corpus in fuzz/corpus; what it finds is kept in $(FUZZ_BUILD).
fuzz: deps
	@command -v clang++ >/dev/null || { echo "make fuzz needs clang++ (Debian: apt-get install clang)"; exit 1; }
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKK_FUZZ=ON >/dev/null
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target savefile_fuzz helpfile_fuzz
	for t in savefile helpfile; do \
	  mkdir -p $(FUZZ_BUILD)/corpus-$$t && \
	  $(FUZZ_BUILD)/fuzz/$${t}_fuzz -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
	    $$( [ $(FUZZ_WORKERS) -gt 1 ] && echo -fork=$(FUZZ_WORKERS) ) \
	    -artifact_prefix=$(FUZZ_BUILD)/$$t- $(FUZZ_BUILD)/corpus-$$t fuzz/corpus/$$t || exit 1; \
	done

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
