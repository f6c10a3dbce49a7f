# Entry points. `make test` is what CI and a fresh machine run.
JOBS ?= $(shell nproc)

.PHONY: setup build test test-asan fuzz-smoke bench run clean

setup:
	bash scripts/setup

build: setup
	cmake --preset default
	cmake --build --preset default -j $(JOBS)

test: build
	ctest --preset default -j $(JOBS)

test-asan: setup
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

fuzz-smoke: setup
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	ctest --preset fuzz

bench: build
	bash scripts/bench

clean:
	rm -rf build build-asan build-fuzz
