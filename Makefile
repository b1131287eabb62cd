# Front door: `make run` plays, `make test` checks, `make bench` measures.
# Each target installs the Debian packages it needs first.

PRESET  := default
BUILD   := build/$(PRESET)
PAQUETS_BUILD := cmake make g++ pkg-config qt6-base-dev libgl-dev libxcb1-dev fonts-liberation libbenchmark-dev
PAQUETS_TEST  := $(PAQUETS_BUILD) xvfb x11-utils xdotool desktop-file-utils appstream
PAQUETS_BENCH := $(PAQUETS_BUILD) xvfb
PAQUETS_FUZZ  := cmake make qt6-base-dev clang-14 libclang-rt-14-dev
FUZZ_BUILD    := build/fuzz
FUZZ_SECONDS  ?= 70
PREFIX        ?= /usr/local

.PHONY: run test test-asan fuzz bench soak build install clean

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
	$(MAKE) test-asan

# The same suite under AddressSanitizer (leaks included) and UBSan.
test-asan:
	@tools/paquets-manquants.sh $(PAQUETS_TEST)
	$(MAKE) build PRESET=asan
	ctest --preset asan

# Fuzzes the turn-limit entry for FUZZ_SECONDS on a copy of the seed corpus;
# an input that breaks it is left in $(FUZZ_BUILD).
fuzz:
	@tools/paquets-manquants.sh $(PAQUETS_FUZZ)
	cmake -S fuzz -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(FUZZ_BUILD) -j 2
	mkdir -p $(FUZZ_BUILD)/corpus
	cp -R fuzz/corpus/. $(FUZZ_BUILD)/corpus/
	$(FUZZ_BUILD)/fuzz_conversion_nb_tours -max_total_time=$(FUZZ_SECONDS) \
	    -dict=fuzz/nb_tours.dict -artifact_prefix=$(FUZZ_BUILD)/ $(FUZZ_BUILD)/corpus

bench:
	@tools/paquets-manquants.sh $(PAQUETS_BENCH)
	$(MAKE) build
	cmake --build --preset $(PRESET) --target bench

# Only the soak of `make bench`: 200 whole matches by clicks, a few minutes.
soak:
	@tools/paquets-manquants.sh $(PAQUETS_BENCH)
	$(MAKE) build
	cmake --build --preset $(PRESET) --target soak

# The launcher, the game, its pictures, menu entry and icons under PREFIX.
install: build
	cmake --install $(BUILD) --prefix "$(PREFIX)"

clean:
	rm -rf build
