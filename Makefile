# The front door: `make demo` runs the simulated device with Velmute loaded, `make test`
# runs every test. Each first installs the Debian packages it needs.

JOBS ?= $(shell nproc)
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

# What each package is for is listed in README.md.
BUILD_PACKAGES := cmake make g++ gobjc libgnustep-base-dev pkg-config libcairo2-dev libpango1.0-dev fonts-wqy-microhei
TEST_PACKAGES := $(BUILD_PACKAGES) googletest libgtest-dev libgmock-dev clang libclang-rt-14-dev
BENCH_PACKAGES := $(BUILD_PACKAGES) libbenchmark-dev
FUZZ_PACKAGES := $(BUILD_PACKAGES) clang libclang-rt-14-dev

# Installs whichever of the named packages are missing.
define ensure_packages
	@missing=$$(for p in $(1); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing missing packages: $$missing"; \
	  $(SUDO) apt-get update -qq && $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing; \
	fi
endef

.PHONY: demo test bench fuzz tsan lint clean

demo:
	$(call ensure_packages,$(BUILD_PACKAGES))
	cmake --preset default --log-level=WARNING
	@echo "Building and staging the device root (log: build/default/build.log)"
	@{ cmake --build --preset default -j $(JOBS) && cmake --install build/default --prefix build/default/device; } \
	  > build/default/build.log 2>&1 || { tail -n 40 build/default/build.log; exit 1; }
	build/default/sim/WeChat --root build/default/device demo

test:
	$(call ensure_packages,$(TEST_PACKAGES))
	cmake --preset test --log-level=WARNING
	cmake --build --preset test -j $(JOBS)
	ctest --preset test -j $(JOBS)
	# A short bounded run of each fuzzer (make fuzz runs them long).
	cmake --preset fuzz --log-level=WARNING
	cmake --build --preset fuzz -j $(JOBS)
	ctest --preset fuzz -j $(JOBS)

bench:
	$(call ensure_packages,$(BENCH_PACKAGES))
	cmake --preset bench
	cmake --build --preset bench -j $(JOBS)
	build/bench/bench/velmute_bench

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
