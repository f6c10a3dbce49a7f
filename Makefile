# Entry points. `make test` is what CI and a fresh machine run.
JOBS ?= $(shell nproc)

.PHONY: setup build release test fuzz-smoke bench run clean

setup:
	bash scripts/setup

# The test build (build/): every test program, built once, under
# AddressSanitizer and UndefinedBehaviorSanitizer.
build: setup
	cmake --preset default
	cmake --build --preset default -j $(JOBS)

# The release build (build-release/): the program, the simulator and the
# benchmarks, for `make run` and `make bench`.
release: setup
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

# Window tests need a display: they run on a private Xvfb server (24-bit, so
# colours sample true).
XVFB = xvfb-run -a -s "-screen 0 1024x768x24"

test: build
	ctest --preset default -j $(JOBS)
	$(XVFB) ctest --preset window

fuzz-smoke: setup
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	ctest --preset fuzz -j $(JOBS)

# The demo: the bank simulator with the demo bank on a free loopback port and
# the app's window pointed at it (customer "demo", password "demo1234").
# Closing the window stops both. Without a display it says so before it
# spends minutes on the release build.
run:
	bash scripts/run --check-display
	$(MAKE) release
	bash scripts/run

bench: release
	bash scripts/bench

clean:
	rm -rf build build-release build-fuzz
