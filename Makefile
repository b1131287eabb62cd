# Front door: `make run` plays, `make test` checks, `make bench` measures,
# `make deb` packages. Each target first installs the Debian packages it
# needs, named by group in tools/paquets-debian.

PRESET  := default
BUILD   := build/$(PRESET)
JEU     := build/jeu
PAQUET  := build/paquet
PAQUETS := tools/paquets-manquants.sh
FUZZ_BUILD    := build/fuzz
FUZZ_SECONDS  ?= 70
PREFIX        ?= /usr/local

.PHONY: run test test-debian test-debian13 captures check test-asan fuzz bench bench-run soak build install uninstall deb clean

build:
	@$(PAQUETS) jeu police developpement
	cmake --preset $(PRESET)
	cmake --build --preset $(PRESET)

# The game alone, in a build folder of its own: no test, no benchmark and
# none of their packages. Configured once; after that, CMake's own checks in
# the build step decide what to redo.
$(JEU)/CMakeCache.txt:
	@$(PAQUETS) jeu police
	cmake --preset jeu

run: $(JEU)/CMakeCache.txt
	@cmake --build --preset jeu
	./$(JEU)/zelk-flechettes

# Every test, the sanitized runs of the in-process ones included.
test:
	@$(PAQUETS) jeu police developpement xvfb wayland bureau lecteur paquet
	$(MAKE) build
	ctest --preset $(PRESET)

# `make test` again, in this tree's files copied into a fresh system of the
# Debian release RELEASE (a code name or suite: testing, trixie, bookworm)
# made by debootstrap, as root; tools/debian.sh says what it keeps between
# runs. TEST_DEBIAN may name another command to run there.
RELEASE      ?= testing
TEST_DEBIAN  ?= make test
test-debian:
	tools/debian.sh $(RELEASE) $(TEST_DEBIAN)

# The same in Debian 13, which CI runs; TEST_DEBIAN13 names its command.
TEST_DEBIAN13 ?= make test
test-debian13:
	tools/debian.sh trixie $(TEST_DEBIAN13)

# The inner loop: the tests that run the game in their own process and the
# build's own checks (label construction: the layers' probes, the twins),
# without the real windows, the install, the launcher, the package and the
# sanitizers.
check:
	$(MAKE) build
	ctest --preset default --label-exclude "exterieur|asan"

# The tests that run the game in their own process, against the game's
# libraries built under AddressSanitizer (leaks included) and UBSan.
test-asan:
	$(MAKE) build
	ctest --preset default --label-regex asan

# Fuzzes each hand-written reader for FUZZ_SECONDS, on a copy of its seeds
# (the pictures' targets also on the game's own pictures, img/); an input
# that breaks one is left in $(FUZZ_BUILD). An allocation over 256 MiB is a
# finding: the pictures' bounds keep every read far below.
FUZZ_IMAGES := marqueurs_jpeg:jpeg gonflement_png:png lecture_ico:ico fond:jpeg icone:ico
fuzz:
	@$(PAQUETS) jeu fuzz
	cmake -S fuzz -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(FUZZ_BUILD) -j 2
	mkdir -p $(FUZZ_BUILD)/corpus
	cp -R fuzz/corpus/. $(FUZZ_BUILD)/corpus/
	$(FUZZ_BUILD)/fuzz_conversion_nb_tours -max_total_time=$(FUZZ_SECONDS) \
	    -dict=fuzz/nb_tours.dict -artifact_prefix=$(FUZZ_BUILD)/ $(FUZZ_BUILD)/corpus/nb_tours
	for cible in $(FUZZ_IMAGES); do \
	    $(FUZZ_BUILD)/fuzz_$${cible%%:*} -max_total_time=$(FUZZ_SECONDS) -malloc_limit_mb=256 \
	        -artifact_prefix=$(FUZZ_BUILD)/ $(FUZZ_BUILD)/corpus/$${cible#*:} img || exit 1; \
	done

bench:
	@$(PAQUETS) jeu police developpement xvfb mesure
	$(MAKE) build
	cmake --build --preset $(PRESET) --target bench

# docs/captures/: the main menu, the turn-limit screen, a match and the
# recap, taken from the game's real window under an Xvfb of their own; the
# README shows the last two.
captures:
	@$(PAQUETS) jeu police developpement xvfb bureau
	$(MAKE) build
	cmake --build --preset $(PRESET) --target captures
	./$(BUILD)/captures ./$(BUILD)/zelk-flechettes img docs/captures

# Only the `make run` figure of `make bench`: from the command to the
# game's first painted window, on a built tree.
bench-run:
	@$(PAQUETS) jeu police developpement xvfb
	$(MAKE) build
	cmake --build --preset $(PRESET) --target bench_make_run
	./$(BUILD)/bench/bench_make_run .

# Only the soak of `make bench`: 200 whole matches by clicks, a few minutes.
soak:
	@$(PAQUETS) jeu police developpement xvfb
	$(MAKE) build
	cmake --build --preset $(PRESET) --target soak

# The launcher, the game, its pictures, menu entry, icons, manual page and
# documents under PREFIX; CMake lists what it wrote in its install manifest,
# which `make uninstall` reads back.
install: $(JEU)/CMakeCache.txt
	cmake --build $(JEU)
	cmake --install $(JEU) --prefix "$(PREFIX)"

uninstall:
	cmake -D MANIFESTE=$(JEU)/install_manifest.txt -P tools/desinstaller.cmake

# $(PAQUET)/zelk-flechettes_<version>_<arch>.deb, built as Debian builds its
# own packages: its compiler and linker flags from dpkg-buildflags, all
# hardening included, and nothing else (no -Werror: a newer compiler's new
# warning must not break it). Two runs give the same bytes. PAQUET may name
# another folder.
deb:
	@$(PAQUETS) jeu paquet
	export DEB_BUILD_MAINT_OPTIONS=hardening=+all && \
	    cmake --preset paquet -B "$(PAQUET)" \
	        -DCMAKE_CXX_FLAGS="$$(dpkg-buildflags --get CXXFLAGS) $$(dpkg-buildflags --get CPPFLAGS)" \
	        -DCMAKE_EXE_LINKER_FLAGS="$$(dpkg-buildflags --get LDFLAGS)"
	cmake --build "$(PAQUET)" -j 2
	cpack --config "$(PAQUET)/CPackConfig.cmake" -B "$(PAQUET)"

clean:
	rm -rf build
