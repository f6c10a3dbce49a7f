# Entry points. `make test` is what CI and a fresh machine run.
JOBS ?= $(shell nproc)

.PHONY: setup build test test-asan fuzz-smoke bench run clean

setup:
	bash scripts/setup

build: setup
	cmake --preset default
	cmake --build --preset default -j $(JOBS)

# Window tests need a display: they run on a private Xvfb server (24-bit, so
# colours sample true).
XVFB = xvfb-run -a -s "-screen 0 1024x768x24"

test: build
	ctest --preset default -j $(JOBS)
	$(XVFB) ctest --preset window

test-asan: setup
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)
	$(XVFB) ctest --test-dir build-asan -L window --output-on-failure

fuzz-smoke: setup
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	ctest --preset fuzz

# The demo: the bank simulator with the demo bank on a free loopback port and
# the app's window pointed at it (customer "demo", password "demo1234").
# Closing the window stops both.
run: build
	bash scripts/run

bench: build
	bash scripts/bench

clean:
	rm -rf build build-asan build-fuzz
