# Wrappers over CMakePresets.json's presets, and the Debian packages each
# target needs (scripts/install-deps.sh; as root, or through sudo).
# User targets: make (the build alone, naming the build's packages that are
# missing), make deps (installs them), make run, make test, make bench,
# make install / uninstall (PREFIX, DESTDIR), make deb.
# Hardening: make test-sanitize (the tests under ASan and UBSan), make fuzz.
# The README's pictures: make docs.
# The page: make web (the site in build-web/site), make serve; make page
# PROJECT=DIR, a program of your own as a page.
# CMAKE_ARGS go to every configure; given anew, they configure again.
BUILD      ?= build
SAN_BUILD  ?= build-san
FUZZ_BUILD ?= build-fuzz
# The web preset's directory: its build takes the preset's environment.
WEB_BUILD  := build-web
JOBS       ?= $(shell nproc)
CMAKE_ARGS ?=
ifdef CI
CMAKE_ARGS += -DDOTS_WERROR=ON
endif

PREFIX     ?= /usr/local
DESTDIR    ?=
# The install scripts take them from the environment, byte for byte.
export PREFIX DESTDIR

CONFIGURE = scripts/configure.sh
# The native build's options that name the other build directories.
NATIVE_ARGS = -DWEB_SITE_DIR=$(abspath $(WEB_BUILD))/site

.PHONY: all check-deps build run test test-sanitize bench fuzz deps deps-test deps-web deps-package configure configure-dev \
  web page serve clean install uninstall deb docs

# One target at a time: each configure and build is parallel within.
.NOTPARALLEL:

# Installs nothing, as a packager's build expects: says what is missing.
all: check-deps build

check-deps:
	@scripts/install-deps.sh --check build

deps:
	@scripts/install-deps.sh build

deps-test:
	@scripts/install-deps.sh test

deps-web:
	@scripts/install-deps.sh web

deps-package:
	@scripts/install-deps.sh package

# The release preset, or the one $(BUILD) was last configured with.
configure:
	@$(CONFIGURE) $(BUILD) last $(NATIVE_ARGS) -- $(CMAKE_ARGS)

# The dev preset: the programs, the tests and the benchmarks.
configure-dev:
	@$(CONFIGURE) $(BUILD) dev $(NATIVE_ARGS) -- $(CMAKE_ARGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: deps build
	@scripts/run.sh $(BUILD)

# The browser tests open the site that `make web` builds.
test: deps-test configure-dev build web
	ctest --preset dev --test-dir $(BUILD) -j $(JOBS)

bench: deps-test configure-dev build web
	@scripts/bench.sh $(BUILD)

# CMake's install rules; what each install put where (per DESTDIR and
# PREFIX) is recorded in $(BUILD)/installed/, and uninstall removes that
# and nothing else. As root in a build directory of another user (sudo make
# install after make), what that user built is installed as it is, and the
# build directory gets no file of root's.
BUILD_OF_ANOTHER_USER = $(shell [ -d $(BUILD) ] && [ ! -O $(BUILD) ] && echo yes)
install: $(if $(BUILD_OF_ANOTHER_USER),,deps build)
	@scripts/install.sh $(BUILD)

uninstall:
	@scripts/uninstall.sh $(BUILD)

# The Debian package, into $(BUILD)/package/.
deb: deps-package build
	cd $(BUILD) && cpack -G DEB

# The test suite built with AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitize: deps-test
	@$(CONFIGURE) $(SAN_BUILD) sanitize -- $(CMAKE_ARGS)
	cmake --build $(SAN_BUILD) -j $(JOBS)
	ctest --preset sanitize --test-dir $(SAN_BUILD) -j $(JOBS)

# The libFuzzer targets, each run for FUZZ_SECONDS.
FUZZ_SECONDS ?= 60
fuzz: deps-test
	@$(CONFIGURE) $(FUZZ_BUILD) fuzz -- $(CMAKE_ARGS)
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	FUZZ_SECONDS=$(FUZZ_SECONDS) scripts/fuzz.sh $(FUZZ_BUILD)

# The site: the programs built with Debian's Emscripten (the web preset),
# beside the native build whose fonts, examples and icon it takes. The
# preset puts Debian's own python3 first on PATH and Emscripten's modules
# from Debian's nodejs packages, which Emscripten 3.1.6 wants. Its first
# build compiles its system libraries into its cache, which takes a few
# minutes once.
SERVE_PORT ?= 8000
web: deps-web build
	@$(CONFIGURE) $(WEB_BUILD) web -DDOTS_NATIVE_BUILD=$(abspath $(BUILD)) -DDOSVGA_PAGE_PROJECTS= -- $(CMAKE_ARGS)
	cmake --build --preset web -j $(JOBS)

# Pages of a project of your own (PROJECT, a folder whose CMakeLists.txt
# calls dosvga_add_page; man 3 dosvga) made by the web build, into
# $(WEB_BUILD)/pages/; make web builds the site without them.
page: deps-web build
	@$(CONFIGURE) $(WEB_BUILD) web -DDOTS_NATIVE_BUILD=$(abspath $(BUILD)) -DDOSVGA_PAGE_PROJECTS=$(abspath $(PROJECT)) -- $(CMAKE_ARGS)
	cmake --build --preset web -j $(JOBS)

serve: web
	@echo "The tool chain's page: http://127.0.0.1:$(SERVE_PORT)/ (Ctrl+C stops the server)"
	cd $(WEB_BUILD)/site && python3 -m http.server $(SERVE_PORT) --bind 127.0.0.1

# The README's pictures (docs/), from headless runs of the programs.
docs: deps-test configure-dev build web
	/usr/bin/python3 scripts/make_docs.py $(BUILD) $(WEB_BUILD)/site docs

clean:
	rm -rf $(BUILD) $(SAN_BUILD) $(FUZZ_BUILD) $(WEB_BUILD)
