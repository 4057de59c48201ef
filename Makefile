# make run: install what is missing, build, play.  make test: the same set-up, then every test.
# make install / uninstall (PREFIX, DESTDIR), make deb: the Debian package, make deb-check.
BUILD ?= build
ASAN_BUILD ?= build-asan
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_WORKERS ?= 1
PREFIX ?= /usr/local
DEB_BUILD ?= build-deb
# What deps installs and whether the tests are built; the targets that only build the game
# or package it set their own.
DEPS_GROUPS ?= build test
KK_TESTS ?= ON
CONFIGURE_PREFIX ?=

.PHONY: all deps configure build game run test test-fast test-web asan clean fuzz install uninstall deb deb-check \
	format lint web web-run bench-web bench-training

all: build

deps:
	@bash tools/install-deps.sh $(DEPS_GROUPS)

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKK_TESTS=$(KK_TESTS) $(CONFIGURE_PREFIX) >/dev/null

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Only the game: the tests and benchmarks are built by make test.
game install uninstall: DEPS_GROUPS = build
game install uninstall: KK_TESTS = OFF
game: configure
	cmake --build $(BUILD) -j $(JOBS) --target kultakuningas

# The game with its icons, manual page and documents, copied under $(DESTDIR)$(PREFIX); the
# program goes to bin, or to games under /usr, where Debian keeps games.
install uninstall: CONFIGURE_PREFIX = -DCMAKE_INSTALL_PREFIX="$(PREFIX)"
install: configure
	cmake --build $(BUILD) -j $(JOBS) --target kk_install_files
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

# Removes what make install with the same PREFIX and DESTDIR put there.
uninstall: configure
	cmake --build $(BUILD) -j $(JOBS) --target kk_install_files
	DESTDIR="$(DESTDIR)" cmake -DBUILD=$(BUILD) -DPREFIX="$(PREFIX)" -P tools/uninstall.cmake

# kultakuningas_<version>_<arch>.deb here: the tree of make install PREFIX=/usr, built with
# Debian's compiler and hardening flags, its dependencies read from the binary.
deb: DEPS_GROUPS = package
deb: deps
	cmake -S . -B $(DEB_BUILD) -DCMAKE_BUILD_TYPE=None -DKK_TESTS=OFF -DCMAKE_INSTALL_PREFIX=/usr \
	  -DCMAKE_CXX_FLAGS="$$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CXXFLAGS) \
	    $$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CPPFLAGS) -DNDEBUG" \
	  -DCMAKE_EXE_LINKER_FLAGS="$$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get LDFLAGS)" >/dev/null
	cmake --build $(DEB_BUILD) -j $(JOBS) --target kk_install_files
	rm -f $(DEB_BUILD)/*.deb
	cd $(DEB_BUILD) && cpack -G DEB >/dev/null
	cp $(DEB_BUILD)/kultakuningas_*.deb .
	@ls kultakuningas_*.deb

# The package lists the expected files, installs the tree of make install and passes lintian.
deb-check: deb
	bash tests/install/deb-check.sh $(DEB_BUILD) $(DEB_BUILD)/kultakuningas_*.deb

run: DEPS_GROUPS = build
run: KK_TESTS = OFF
run: game
	mkdir -p play
	cp data/POKER.HLP play/POKER.HLP
	cd play && ../$(BUILD)/kultakuningas

test: DEPS_GROUPS = build test web
test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DKK_SANITIZE=ON >/dev/null
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
		ctest --output-on-failure -j $(JOBS) -E '$(SLOW_STATISTICS)'
	$(MAKE) test-web

# The page in Debian's chromium (tests/web): the built page, playwright-core from the lock
# file, and node's test runner over tests/web/*.test.mjs, which compares the page with
# web_reference of the native build.
test-web: DEPS_GROUPS = build test web
test-web: build web
	@node -e 'process.exit(Number(process.versions.node.split(".")[0]) >= 20 ? 0 : 1)' || { \
	  echo "The browser tests need Node.js 20 or later (playwright-core); this one is $$(node --version)."; exit 1; }
	cd tests/web && npm ci --no-audit --no-fund --loglevel=error
	cd tests/web && KK_WEB_DIR="$(abspath $(WEB_DIR))" KK_WEB_REFERENCE="$(abspath $(BUILD))/tests/web/web_reference" \
		node --test

# Statistics over 10^5 deals: the sanitizers see the same code in the other dealing tests,
# and the unoptimised build would take minutes over it.
SLOW_STATISTICS = Dealing.FirstDealsAreUniformOverTheCodes

# The C++ files in clang-format's layout (make test checks that they are).
format: deps
	bash tools/check-format.sh --fix

# clang-tidy with the tree's .clang-tidy over everything the build compiles; fails on a finding.
lint: DEPS_GROUPS = build test lint
lint: build
	bash tools/lint.sh $(BUILD)

# make fuzz: each file reader under libFuzzer for FUZZ_SECONDS (in FUZZ_WORKERS processes),
# starting from the seed corpus in fuzz/corpus; what it finds is kept in $(FUZZ_BUILD).
fuzz: deps
	@command -v clang++ >/dev/null || { echo "make fuzz needs clang++ (Debian: apt-get install clang)"; exit 1; }
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKK_FUZZ=ON >/dev/null
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target savefile_fuzz helpfile_fuzz history_fuzz
	for t in savefile helpfile history; do \
	  mkdir -p $(FUZZ_BUILD)/corpus-$$t && \
	  $(FUZZ_BUILD)/fuzz/$${t}_fuzz -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
	    $$( [ $(FUZZ_WORKERS) -gt 1 ] && echo -fork=$(FUZZ_WORKERS) ) \
	    -artifact_prefix=$(FUZZ_BUILD)/$$t- $(FUZZ_BUILD)/corpus-$$t fuzz/corpus/$$t || exit 1; \
	done

# make web: the page in $(WEB_DIR), built by emscripten in $(WEB_BUILD); the fonts and icons
# come from the native makefonts and makeicons, built without the tests in $(WEB_BUILD)/native.
# make web-run serves the page on $(WEB_HOST):$(WEB_PORT).
WEB_BUILD ?= build-emcc
WEB_DIR ?= build-web
WEB_PORT ?= 8600
# 0.0.0.0 serves the network too, e.g. a phone beside the machine (plain http: no offline play there).
WEB_HOST ?= 127.0.0.1
web: DEPS_GROUPS = build web
web: deps
	cmake -S . -B $(WEB_BUILD)/native -DCMAKE_BUILD_TYPE=Release -DKK_TESTS=OFF >/dev/null
	cmake --build $(WEB_BUILD)/native -j $(JOBS) --target makefonts makeicons kk_game
	NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=MinSizeRel \
	  -DKK_NATIVE_BUILD="$(abspath $(WEB_BUILD)/native)" -DKK_WEB_DIR="$(abspath $(WEB_DIR))" >/dev/null
	NODE_PATH=/usr/share/nodejs cmake --build $(WEB_BUILD) -j $(JOBS)
	@cd $(WEB_DIR) && echo "$(WEB_DIR): the page, its script and its WebAssembly" \
	  "$$(cat index.html kultakuningas.js kultakuningas.wasm | wc -c) bytes," \
	  "$$(for f in index.html kultakuningas.js kultakuningas.wasm; do gzip -9c $$f | wc -c; done | awk '{ s += $$1 } END { print s }')" \
	  "gzip-compressed file by file"

web-run: web
	@echo "Kultakuningas: http://$(WEB_HOST):$(WEB_PORT)/"
	cd $(WEB_DIR) && python3 -m http.server $(WEB_PORT) --bind $(WEB_HOST)

# make bench-web: the page's figures beside their aims, measured in chromium against a blank
# page and against the window (bench/web); a table on standard output, also as
# $(BUILD)/bench-web.json. Takes some minutes; it starts its own server and Xvfb.
bench-web: DEPS_GROUPS = build test web bench
bench-web: build web
	cd bench/web && npm ci --no-audit --no-fund --loglevel=error
	KK_WEB_DIR="$(abspath $(WEB_DIR))" KK_NATIVE_BUILD="$(abspath $(BUILD))" \
	  KK_BENCH_OUT="$(abspath $(BUILD))/bench-web.json" node bench/web/bench.mjs

# make bench-training: what training mode and the report screens cost, the window's figures
# (bench/training_bench in Xvfb, bench/report_bench) and the page's (bench/web/training.mjs,
# bench/web/reports.mjs) one after the other in one run. Takes some minutes.
bench-training: build web
	cd bench/web && npm ci --no-audit --no-fund --loglevel=error
	tests/x11/xvfb-run.sh $(BUILD)/bench/training_bench
	$(BUILD)/bench/report_bench
	KK_WEB_DIR="$(abspath $(WEB_DIR))" KK_WEB_REFERENCE="$(abspath $(BUILD))/tests/web/web_reference" \
	  node bench/web/training.mjs
	KK_WEB_DIR="$(abspath $(WEB_DIR))" node bench/web/reports.mjs

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(DEB_BUILD) $(WEB_BUILD) $(WEB_DIR)
	rm -rf tests/web/node_modules tests/web/results
	rm -f kultakuningas_*.deb
