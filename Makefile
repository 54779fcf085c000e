# Two commands on a fresh Debian 12 machine: `make run` and `make test`.
BUILD_DIR ?= build
APT_PACKAGES = cmake ninja-build g++ pkg-config qt6-base-dev libsqlcipher-dev libcpp-httplib-dev \
               libgtest-dev libgmock-dev libbenchmark-dev xdg-utils

.PHONY: deps build run test bench format clean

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

bench: build
	for b in $(BUILD_DIR)/bench_*; do $$b; done

format:
	find app core listings editor sites categories defaults sandbox tests bench tools -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD_DIR)
