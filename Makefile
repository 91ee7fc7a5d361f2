# One command sets up a fresh Debian 12 machine and runs every test:
#   ./make.sh test    (make test once make is there)
# Other targets:
#   make run          builds and starts the window (./make.sh run at first)
#   make sanitize     every test again under AddressSanitizer and UBSan
#   make clang        every test again, built with clang
#   make format-check whether every C and C++ file is as clang-format sets it
#   make fuzz         the libFuzzer target for FUZZ_SECONDS (default 120)
#   make package      the Debian package in build-package/, built twice and checked
#   make screenshot   the README's picture, taken on a virtual display
#   make build, make clean

# The folder of CMakePresets.json's default preset.
BUILD := build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=
FUZZ_SECONDS ?= 120

# Debian packages each target needs; the missing ones are installed.
PACKAGES := cmake g++ make libgtest-dev qt6-base-dev qt6-pdf-dev qt6-translations-l10n librsvg2-bin
FUZZ_PACKAGES := clang libclang-rt-14-dev
CLANG_PACKAGES := clang
FORMAT_PACKAGES := clang-format
TYPESET_PACKAGES := texlive-latex-base texlive-lang-german
SCREENSHOT_PACKAGES := xvfb xdotool imagemagick openbox
PACKAGE_PACKAGES := dpkg-dev file lintian desktop-file-utils appstream man-db
# How packages are installed: straight as root, else through sudo (whose
# env keeps DEBIAN_FRONTEND, which sudo drops from the environment), else
# not at all.
AS_ROOT := $(shell if [ "$$(id -u)" = 0 ]; then echo root; \
	elif command -v sudo >/dev/null 2>&1; then echo sudo; else echo none; fi)
ROOT_RUN := $(if $(filter sudo,$(AS_ROOT)),sudo,)

# $(call install,packages): installs those of the packages that are missing.
define install
	@missing=""; \
	for p in $(1); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ] && [ "$(AS_ROOT)" = none ]; then \
	  echo "Missing Debian packages and no sudo: as root (su -), run 'apt-get update && apt-get install$$missing', then this command again (or, to install through sudo from then on: 'apt-get update && apt-get install sudo' and '/usr/sbin/adduser $$(id -un) sudo' as root, then log in anew)." >&2; \
	  exit 1; \
	fi; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  $(ROOT_RUN) apt-get update -q && \
	  $(ROOT_RUN) env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $$missing; \
	fi
endef

.PHONY: all deps build test run sanitize clang format-check fuzz package typeset-deps screenshot clean

all: build

deps:
	$(call install,$(PACKAGES))

typeset-deps:
	$(call install,$(TYPESET_PACKAGES))

$(BUILD)/CMakeCache.txt: | deps
	cmake --preset default $(CMAKE_FLAGS)

build: deps $(BUILD)/CMakeCache.txt
	cmake --build --preset default -j $(JOBS)

# ctest, then a note for each test it skipped (tests/skip_notes.sh).
test: build
	@status=0; ctest --preset default -j $(JOBS) --output-log $(BUILD)/Testing/ctest.log || status=$$?; \
	  tests/skip_notes.sh $(BUILD); exit $$status

# Builds the window program alone.
run: deps $(BUILD)/CMakeCache.txt
	cmake --build --preset default -j $(JOBS) --target quarnelle
	$(BUILD)/bin/quarnelle

sanitize: deps
	cmake --preset sanitize
	cmake --build --preset sanitize -j $(JOBS)
	@status=0; ctest --preset sanitize -j $(JOBS) --output-log build-sanitize/Testing/ctest.log || status=$$?; \
	  tests/skip_notes.sh build-sanitize; exit $$status

# The second compiler: clang's warnings and its reading of the language
# differ from GCC's.
clang: deps
	$(call install,$(CLANG_PACKAGES))
	CXX=clang++ cmake -S . -B build-clang -DQUARNELLE_WERROR=ON
	cmake --build build-clang -j $(JOBS)
	@status=0; ctest --test-dir build-clang -j $(JOBS) --output-log build-clang/Testing/ctest.log || status=$$?; \
	  tests/skip_notes.sh build-clang; exit $$status

# The files clang-format would change, with the lines it would change.
format-check:
	$(call install,$(FORMAT_PACKAGES))
	git ls-files -z '*.c' '*.cpp' '*.hpp' | xargs -0 clang-format --dry-run -Werror

# The fuzzer starts from the fixtures and keeps what it finds new in
# build-fuzz/corpus; a finding stops it with the input in build-fuzz/.
fuzz: deps
	$(call install,$(FUZZ_PACKAGES))
	CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUARNELLE_FUZZ=ON \
	  -DQUARNELLE_TESTS=OFF -DQUARNELLE_WINDOW=OFF -DQUARNELLE_WERROR=ON
	cmake --build build-fuzz -j $(JOBS) --target quarnelle-fuzz
	mkdir -p build-fuzz/corpus
	cd build-fuzz && bin/quarnelle-fuzz corpus ../tests/fixtures/fuzz ../tests/fixtures/typeset \
	  -dict=../tests/fuzz/formula.dict -max_len=4096 -timeout=20 -rss_limit_mb=2048 \
	  -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1

# The .deb of an optimised, hardened build (package/build.sh), built once
# more in another folder and checked (package/check.sh).
package: deps
	$(call install,$(PACKAGE_PACKAGES))
	JOBS=$(JOBS) package/check.sh

screenshot: build
	$(call install,$(SCREENSHOT_PACKAGES))
	docs/screenshot.sh $(BUILD)/bin/quarnelle docs/window.png

clean:
	rm -rf $(BUILD) build-sanitize build-clang build-fuzz build-release build-package
