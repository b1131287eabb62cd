# Front door: `make run` plays, `make test` checks, `make bench` measures.
# Each target installs the Debian packages it needs first.

PRESET  := default
BUILD   := build/$(PRESET)
PAQUETS_BUILD := cmake make g++ pkg-config qt6-base-dev libgl-dev fonts-liberation libbenchmark-dev
PAQUETS_TEST  := $(PAQUETS_BUILD) xvfb x11-utils
PAQUETS_BENCH := $(PAQUETS_BUILD)

.PHONY: run test bench build clean

build:
	@tools/paquets-manquants.sh $(PAQUETS_BUILD)
	cmake --preset $(PRESET)
	cmake --build --preset $(PRESET)

run: build
	./$(BUILD)/zelk-flechettes

test:
	@tools/paquets-manquants.sh $(PAQUETS_TEST)
	$(MAKE) build
	ctest --preset $(PRESET)

bench:
	@tools/paquets-manquants.sh $(PAQUETS_BENCH)
	$(MAKE) build
	cmake --build --preset $(PRESET) --target bench

clean:
	rm -rf build
