# User targets: make (build), make run, make test, make bench,
# make install / uninstall (PREFIX, DESTDIR), make deb.
# Hardening: make test-sanitize (the tests under ASan and UBSan), make fuzz.
BUILD      ?= build
JOBS       ?= $(shell nproc)
CMAKE_ARGS ?=
ifdef CI
CMAKE_ARGS += -DDOTS_WERROR=ON
endif

PREFIX     ?= /usr/local
DESTDIR    ?=

.PHONY: all build run test test-sanitize bench fuzz deps deps-test configure clean install uninstall deb

all: build

deps:
	@scripts/install-deps.sh build

deps-test:
	@scripts/install-deps.sh test

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release $(CMAKE_ARGS)

configure: $(BUILD)/CMakeCache.txt

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: deps build
	@scripts/run.sh $(BUILD)

test: deps-test build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: deps-test build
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
deb: deps-test build
	cd $(BUILD) && cpack -G DEB

# The test suite built with AddressSanitizer and UndefinedBehaviorSanitizer.
SAN_BUILD ?= build-san
test-sanitize: deps-test
	cmake -S . -B $(SAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDOTS_SANITIZE=ON -DDOTS_BENCH=OFF $(CMAKE_ARGS)
	cmake --build $(SAN_BUILD) -j $(JOBS)
	cd $(SAN_BUILD) && ASAN_OPTIONS=fast_unwind_on_malloc=0 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 ctest --output-on-failure -j $(JOBS)

# The libFuzzer targets, each run for FUZZ_SECONDS.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
fuzz: deps-test
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDOTS_FUZZ=ON -DDOTS_TESTS=OFF -DDOTS_BENCH=OFF $(CMAKE_ARGS)
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	FUZZ_SECONDS=$(FUZZ_SECONDS) scripts/fuzz.sh $(FUZZ_BUILD)

clean:
	rm -rf $(BUILD) $(SAN_BUILD) $(FUZZ_BUILD)
