# User targets: make (the build's packages, then the build), make run, make test, make bench,
# make install / uninstall (PREFIX, DESTDIR), make deb.
# Hardening: make test-sanitize (the tests under ASan and UBSan), make fuzz.
# The README's pictures: make docs.
# The page: make web (the site in build-web/site), make serve.
BUILD      ?= build
JOBS       ?= $(shell nproc)
CMAKE_ARGS ?=
ifdef CI
CMAKE_ARGS += -DDOTS_WERROR=ON
endif

PREFIX     ?= /usr/local
DESTDIR    ?=


.PHONY: docs
.PHONY: all build run test test-sanitize bench fuzz deps deps-test deps-web deps-package configure web serve clean install uninstall deb

all: deps build

deps:
	@scripts/install-deps.sh build

deps-test:
	@scripts/install-deps.sh test

deps-web:
	@scripts/install-deps.sh web

deps-package:
	@scripts/install-deps.sh package

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DWEB_SITE_DIR=$(abspath $(WEB_BUILD))/site $(CMAKE_ARGS)

configure: $(BUILD)/CMakeCache.txt

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: deps build
	@scripts/run.sh $(BUILD)

# The browser tests open the site that `make web` builds.
test: deps-test build web
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: deps-test build web
	@scripts/bench.sh $(BUILD)

# CMake's install rules. What was installed (CMake's install manifest, with
# DESTDIR) is kept in $(BUILD)/installed-files.txt; uninstall removes exactly
# that, and the project's own directories once they are empty.
INSTALLED = $(BUILD)/installed-files.txt
install: deps build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"
	sed 's|^|$(DESTDIR)|' $(BUILD)/install_manifest.txt > $(INSTALLED)

uninstall:
	@if [ ! -f $(INSTALLED) ]; then echo "Nothing was installed from $(BUILD)."; exit 1; fi
	xargs -d '\n' rm -f -- < $(INSTALLED)
	sed -n 's|\(.*/dotchain\)/.*|\1|p' $(INSTALLED) | sort -u | \
	  xargs -r -d '\n' -I{} find {} -depth -type d -empty -delete
	rm -f $(INSTALLED)

# The Debian package, into $(BUILD)/package/.
deb: deps-package build
	cd $(BUILD) && cpack -G DEB

# The test suite built with AddressSanitizer and UndefinedBehaviorSanitizer.
SAN_BUILD ?= build-san
test-sanitize: deps-test
	cmake -S . -B $(SAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDOTS_SANITIZE=ON -DDOTS_BENCH=OFF -DDOTS_WEB_TESTS=OFF $(CMAKE_ARGS)
	cmake --build $(SAN_BUILD) -j $(JOBS)
	cd $(SAN_BUILD) && ASAN_OPTIONS=fast_unwind_on_malloc=0 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 ctest --output-on-failure -j $(JOBS)

# The libFuzzer targets, each run for FUZZ_SECONDS.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
fuzz: deps-test
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDOTS_FUZZ=ON -DDOTS_TESTS=OFF -DDOTS_BENCH=OFF -DDOTS_WEB_TESTS=OFF $(CMAKE_ARGS)
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	FUZZ_SECONDS=$(FUZZ_SECONDS) scripts/fuzz.sh $(FUZZ_BUILD)

# The site: the programs built with Emscripten (Debian's), beside the native
# build whose fonts, examples and icon it takes. Emscripten 3.1.6 wants
# Debian's own python3 first on PATH and its tools' modules from Debian's
# nodejs packages. Its first build compiles its system libraries into its
# cache, which takes a few minutes once.
WEB_BUILD ?= build-web
WEB_ENV = PATH=/usr/bin:/bin:$$PATH NODE_PATH=/usr/share/nodejs
SERVE_PORT ?= 8000

$(WEB_BUILD)/CMakeCache.txt:
	$(WEB_ENV) emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release -DDOTS_WEB=ON \
	  -DDOTS_TESTS=OFF -DDOTS_BENCH=OFF -DDOTS_NATIVE_BUILD=$(abspath $(BUILD)) $(CMAKE_ARGS)

web: deps-web build $(WEB_BUILD)/CMakeCache.txt
	$(WEB_ENV) cmake --build $(WEB_BUILD) -j $(JOBS)

serve: web
	@echo "The tool chain's page: http://127.0.0.1:$(SERVE_PORT)/ (Ctrl+C stops the server)"
	cd $(WEB_BUILD)/site && python3 -m http.server $(SERVE_PORT) --bind 127.0.0.1

# The README's pictures (docs/), from headless runs of the programs.
docs: deps-test build
	/usr/bin/python3 scripts/make_docs.py $(BUILD) docs

clean:
	rm -rf $(BUILD) $(SAN_BUILD) $(FUZZ_BUILD) $(WEB_BUILD)
