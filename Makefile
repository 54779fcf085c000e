# Two commands on a fresh Debian 12 machine: `make run` and `make test`.
# `make install PREFIX=...` and `make package` (a Debian package) install it like any desktop program.
BUILD_DIR ?= build
PREFIX ?= /usr/local
# `make fuzz`: the page readers under libFuzzer (clang), each target for FUZZ_SECONDS; CI does not run it.
FUZZ_BUILD_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
# desktop-file-utils and dpkg-dev: the tests check the menu entry and build the Debian package.
APT_PACKAGES = cmake ninja-build g++ pkg-config qt6-base-dev libsqlcipher-dev libcpp-httplib-dev \
               libgtest-dev libgmock-dev libbenchmark-dev xdg-utils desktop-file-utils dpkg-dev

.PHONY: deps build run test bench fuzz format clean install package crash-trials

deps:
	@missing=$$(for p in $(APT_PACKAGES); do dpkg -s $$p >/dev/null 2>&1 || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing:" $$missing; \
	  SUDO=$$( [ "$$(id -u)" = 0 ] || echo sudo ); \
	  $$SUDO apt-get update -q && DEBIAN_FRONTEND=noninteractive $$SUDO apt-get install -y -q $$missing; \
	fi

build: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD_DIR)

run: build
	cd $(BUILD_DIR) && ./vendelo

test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure

install: build
	cmake --install $(BUILD_DIR) --prefix $(PREFIX) --strip

package: build
	cd $(BUILD_DIR) && cpack -G DEB

# Kills the category refresh and a submission run at random moments and checks the database each
# time; `make test` runs ten of these trials.
CRASH_TRIALS ?= 100
crash-trials: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD_DIR) --target test_sites
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen VENDELO_CRASH_TRIALS=$(CRASH_TRIALS) \
	  ./tests/test_sites --gtest_filter='CrashTrials.*'

bench: build
	for b in $(BUILD_DIR)/bench_*; do $$b; done

fuzz:
	fuzz/run_fuzzers.sh $(FUZZ_BUILD_DIR) $(FUZZ_SECONDS)

format:
	find app core listings editor sites categories defaults sandbox tests bench tools -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD_DIR)
