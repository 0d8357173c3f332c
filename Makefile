# The front door: `make demo` runs the simulated device with Velmute loaded, `make test`
# runs every test. Each first installs the Debian packages it needs.

JOBS ?= $(shell nproc)
# bash for pipefail: a filtered command keeps its own exit status.
SHELL := /bin/bash
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

# What each package is for is listed in README.md.
BUILD_PACKAGES := cmake make g++ gobjc libgnustep-base-dev pkg-config libcairo2-dev libpango1.0-dev fonts-wqy-microhei \
                  libedit-dev libjansson-dev rapidjson-dev unicode-data bzip2
TEST_PACKAGES := $(BUILD_PACKAGES) googletest libgtest-dev libgmock-dev libicu-dev libopencc-dev clang libclang-rt-14-dev \
                 libc++-dev libc++abi-dev tmux openssh-server openssh-client psmisc
# Hyperscan, the keyword matcher the bench compares ours with, is built for x86-64 only.
BENCH_PACKAGES := $(BUILD_PACKAGES) libbenchmark-dev $(if $(filter x86_64,$(shell uname -m)),libhyperscan-dev)
FUZZ_PACKAGES := $(BUILD_PACKAGES) clang libclang-rt-14-dev libicu-dev
# The device build: clang for arm64 iOS, ld64.lld, the LLVM tools that check the library,
# libc++'s headers, dpkg-deb for the packages; npm fetches Apple's public headers (a machine
# whose Node.js comes with npm needs no Debian npm, so it is looked for as a command).
DEVICE_PACKAGES := cmake make clang lld llvm libc++-dev libc++abi-dev dpkg unicode-data bzip2
DEVICE_COMMANDS := npm:npm

# Installs whichever of the named packages are missing.
define ensure_packages
	@missing=$$(for p in $(1); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing missing packages:" $$missing; \
	  $(SUDO) apt-get update -qq && $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing; \
	fi
endef

# $(call ensure_commands,COMMAND:PACKAGE ...) installs the package of each missing command.
define ensure_commands
	@missing=$$(for pair in $(1); do command -v $${pair%%:*} > /dev/null || echo $${pair#*:}; done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing missing packages:" $$missing; \
	  $(SUDO) apt-get update -qq && $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing; \
	fi
endef

.PHONY: demo shell screenshots test package bench fuzz tsan lint clean

# Builds the program and stages Velmute into the device root (build/default/device).
# One make at a time configures, builds and stages build/default: a second make demo or
# make shell started meanwhile says so and waits for the first (two builds of one folder
# break each other's files). The run after it is the make's own, in a device of its own.
DEVICE_LOCK := build/.default.lock
define build_device
	@mkdir -p build
	@flock -n -E 75 $(DEVICE_LOCK) $(MAKE) --no-print-directory device-build; status=$$?; \
	if [ $$status = 75 ]; then \
	  echo "Another make is building build/default right now: waiting for it to finish first."; \
	  flock $(DEVICE_LOCK) $(MAKE) --no-print-directory device-build; status=$$?; \
	fi; exit $$status
endef

.PHONY: device-build
device-build:
	$(call ensure_packages,$(BUILD_PACKAGES))
	cmake --preset default --log-level=WARNING
	@echo "Building and staging the device root (log: build/default/build.log)"
	@{ cmake --build --preset default -j $(JOBS) && cmake --install build/default --prefix build/default/device; } \
	  > build/default/build.log 2>&1 || { tail -n 40 build/default/build.log; exit 1; }

# The demo runs in a device of its own, made fresh from the staged one; the shell's device
# keeps what was done by hand (reset in the shell starts it over).
demo:
	$(build_device)
	build/default/sim/WeChat --root build/default/device run examples/demo.json

# The simulated WeChat by hand (help lists the commands).
shell:
	$(build_device)
	build/default/sim/WeChat --root build/default/device --plugin-manager shell

# The pictures the README shows, drawn from the screens as the simulated device shows them.
screenshots:
	$(build_device)
	@mkdir -p docs
	cmake --install build/default --prefix build/default/readme-device > /dev/null
	build/default/sim/WeChat --root build/default/readme-device run examples/readme-screen.json
	build/default/sim/WeChat --root build/default/readme-device run examples/readme-keywords.json
	build/default/sim/WeChat --root build/default/readme-device run examples/readme-backup.json
	build/default/sim/WeChat --root build/default/readme-device run examples/readme-timed.json

# make test shows what a person reads: the build's warnings and errors, every failing test
# with its output, and the summaries. Left out are the lines that only say it is moving on
# (make's recursion, one line per object, target and passing test); `cmake --build` and
# `ctest` on a preset still print them.
PROGRESS_LINES := ^g?make(\[[0-9]+\])?: (Entering|Leaving) directory |^\[ *[0-9]+%\] |^\[[0-9]+/[0-9]+\] |^ +Start +[0-9]+: |^ *[0-9]+/[0-9]+ Test +\#[0-9]+: .* Passed +[0-9.]+ sec$$

# $(call build_and_test,<preset>,<what it is>)
define build_and_test
	@echo "== build/$(1): $(2)"
	@cmake --preset $(1) --log-level=WARNING > /dev/null
	@set -o pipefail; { cmake --build --preset $(1) -j $(JOBS) && ctest --preset $(1) -j $(JOBS); } 2>&1 | \
	  { grep --line-buffered -v -E '$(PROGRESS_LINES)' || true; }
endef

test:
	$(call ensure_packages,$(TEST_PACKAGES))
	$(call build_and_test,test,every test under AddressSanitizer and UndefinedBehaviorSanitizer)
	$(call build_and_test,libcxx,the library with its core and unit tests on clang and libc++ (the device's C++ library))
	$(call build_and_test,fuzz,a short bounded run of each fuzzer (make fuzz runs them long))
	$(call ensure_packages,$(DEVICE_PACKAGES))
	$(call ensure_commands,$(DEVICE_COMMANDS))
	$(call build_and_test,ios,the device library for arm64 iOS 8 and the checks a phone's loader would make)

# The packages for a phone: builds the device library (cmake --preset ios; on Linux with
# clang, ld64.lld and Apple's public headers, fetched once into a cache), stages it, makes
# both flavours into build/packages (FLAVOUR=classic or FLAVOUR=rootless for one) and checks
# each as a package manager and the phone's loader read it. DEVICE_BUILD=folder packages a
# device build made elsewhere (on a Mac) as it is.
FLAVOUR ?= classic rootless
DEVICE_BUILD ?=
PACKAGE_BUILD = $(or $(DEVICE_BUILD),build/ios)
package:
	$(call ensure_packages,$(DEVICE_PACKAGES))
	$(call ensure_commands,$(DEVICE_COMMANDS))
ifeq ($(DEVICE_BUILD),)
	@cmake --preset ios --log-level=WARNING > /dev/null
	@set -o pipefail; cmake --build --preset ios -j $(JOBS) 2>&1 | { grep --line-buffered -v -E '$(PROGRESS_LINES)' || true; }
endif
	@[ -f "$(PACKAGE_BUILD)/cmake_install.cmake" ] || { \
	  echo "make package: no device build in $(PACKAGE_BUILD)." >&2; \
	  echo "  make package builds one; or: cmake --preset ios && cmake --build --preset ios" >&2; exit 1; }
	@[ -f "$(PACKAGE_BUILD)/velmute-version.txt" ] || { \
	  echo "make package: $(PACKAGE_BUILD) has no velmute-version.txt: configure it again (cmake --preset ios)." >&2; exit 1; }
	@rm -rf $(PACKAGE_BUILD)/stage
	cmake --install $(PACKAGE_BUILD) --prefix $(PACKAGE_BUILD)/stage > /dev/null
	@for flavour in $(FLAVOUR); do \
	  deb=$$(packaging/make-package.sh --flavour $$flavour --root $(PACKAGE_BUILD)/stage \
	    --version "$$(cat $(PACKAGE_BUILD)/velmute-version.txt)" --out build/packages) || exit 1; \
	  packaging/check-package.sh "$$deb" || exit 1; \
	done

# The benchmarks run with user defaults of their own: they store lists of 100,000 names,
# which no other program using GNUstep should read or be slowed by. Each benchmark runs
# BENCH_REPETITIONS times and shows its median (the machine may be busy with other work);
# BENCH_ARGS passes more to the program (--benchmark_filter=notice, say). The build shows
# only its warnings and errors, as make test's does. make bench fails when a target of the
# closing table is missed, after printing it all. Only the benchmark program and what it
# loads are built: the tests are make test's.
BENCH_REPETITIONS ?= 5
BENCH_ARGS ?=
bench:
	$(call ensure_packages,$(BENCH_PACKAGES))
	@echo "== build/bench: the optimised build with the benchmarks"
	@cmake --preset bench --log-level=WARNING > /dev/null
	@set -o pipefail; cmake --build --preset bench -j $(JOBS) --target velmute_bench 2>&1 | \
	  { grep --line-buffered -v -E '$(PROGRESS_LINES)' || true; }
	@mkdir -p build/bench/defaults
	@echo "GNUSTEP_USER_DEFAULTS_DIR=$(CURDIR)/build/bench/defaults" > build/bench/defaults/GNUstep.conf
	@GNUSTEP_CONFIG_FILE=$(CURDIR)/build/bench/defaults/GNUstep.conf build/bench/bench/velmute_bench \
	  --benchmark_repetitions=$(BENCH_REPETITIONS) $(BENCH_ARGS)

fuzz:
	$(call ensure_packages,$(FUZZ_PACKAGES))
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	cmake --build --preset fuzz --target fuzz_long

tsan:
	$(call ensure_packages,$(TEST_PACKAGES))
	cmake --preset tsan
	cmake --build --preset tsan -j $(JOBS)
	ctest --preset tsan

# clang-format and clang-tidy over our C++. clang needs GCC's include folder (after its own)
# to find the GNU runtime's headers.
LINT_SOURCES = $(shell git ls-files 'objc/*.[ch]pp' 'host/*.[ch]pp' 'Velmute/*.[ch]pp' 'tests/*.[ch]pp' 'bench/*.[ch]pp' 'fuzz/*.[ch]pp')
lint:
	$(call ensure_packages,$(TEST_PACKAGES) clang-format clang-tidy)
	cmake --preset test --log-level=WARNING
	clang-format --dry-run -Werror $(LINT_SOURCES)
	run-clang-tidy -quiet -p build/test -extra-arg=-idirafter$$(gcc -print-file-name=include) 'objc/|Velmute/'

clean:
	rm -rf build

# --- On a phone: make install, make do, as a tweak developer's tools do them -----------------
# make install DEVICE=host copies the package built for the phone (make package writes them
# into build/packages; the phone's dpkg says which it takes) over ssh, installs it with
# dpkg -i and ends WeChat, whose next start loads the library. make do packages, then
# installs. THEOS_DEVICE_IP and THEOS_DEVICE_PORT name the phone when DEVICE does not.
DEVICE ?= $(THEOS_DEVICE_IP)
DEVICE_PORT ?= $(or $(THEOS_DEVICE_PORT),22)
DEVICE_USER ?= root
# Each word is an ssh -o option (IdentityFile=~/.ssh/phone).
DEVICE_SSH_OPTIONS ?=
# The phone's dpkg, with options of its own (the tests give it a package root of its own).
DEVICE_DPKG ?= dpkg
HOST_APP ?= WeChat
PACKAGES ?= build/packages
.PHONY: install do help
install:
	@[ -n "$(DEVICE)" ] || { echo "make install: name the phone: make install DEVICE=host (its address; DEVICE_PORT, DEVICE_USER)" >&2; exit 2; }
	@packaging/install-package.sh --device '$(DEVICE)' --port '$(DEVICE_PORT)' --user '$(DEVICE_USER)' \
	  $(foreach option,$(DEVICE_SSH_OPTIONS),--ssh-option '$(option)') --dpkg '$(DEVICE_DPKG)' --app '$(HOST_APP)' \
	  --packages '$(PACKAGES)'

do:
	@[ -n "$(DEVICE)" ] || { echo "make do: name the phone: make do DEVICE=host (its address; DEVICE_PORT, DEVICE_USER)" >&2; exit 2; }
	$(MAKE) --no-print-directory package
	$(MAKE) --no-print-directory install

help:
	@echo "make TARGET (each first installs the Debian packages it needs):"
	@echo "  demo         build everything and run the simulated WeChat with Velmute (examples/demo.json)"
	@echo "  shell        the same, driven by hand (help in the shell lists its commands)"
	@echo "  test         every test: the sanitizer build, the libc++ build, a short run of each fuzzer,"
	@echo "               the device build for arm64 iOS and its checks"
	@echo "  screenshots  draw the README's pictures into docs/"
	@echo "  package      the library for arm64 iOS and both packages for a phone, into build/packages"
	@echo "               (FLAVOUR=classic|rootless for one; DEVICE_BUILD=folder packages another build)"
	@echo "  install      install the package on a phone over ssh with dpkg -i, then end WeChat:"
	@echo "               DEVICE=host [DEVICE_PORT=22] [DEVICE_USER=root] [DEVICE_SSH_OPTIONS=...]"
	@echo "  do           package, then install"
	@echo "  bench        the benchmarks, ending with the ratio table"
	@echo "  fuzz         long fuzzing runs"
	@echo "  tsan         the concurrency tests under ThreadSanitizer"
	@echo "  lint         clang-format and clang-tidy"
	@echo "  clean        remove build/"
	@echo "  help         this list"
