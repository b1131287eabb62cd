# The game's libraries, each made by one zelk_bibliotheque() call. Where the
# tests are built, each comes with a twin under AddressSanitizer (leaks
# included) and UBSan, <bibliotheque>_asan, in the same tree: each in-process
# test is compiled once and linked twice, so that the sanitizer pass costs
# the libraries and a second link, not a second tree. The tests' own code is
# not instrumented: what the sanitizers watch is the game.
set(ZELK_OPTIONS_SANITISEURS -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)

# What a sanitized test runs with: every finding fails it, and the leaks that
# belong to the libraries underneath are listed, each with its reason.
set(ZELK_ENVIRONNEMENT_SANITISEURS
    "ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1"
    "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
    "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tools/lsan.supp:print_suppressions=0")

# zelk_jumeaux(<variable> <libraries>...)
# The libraries, each of the game's taken to its sanitized twin.
function(zelk_jumeaux variable)
    set(jumeaux)
    foreach(bibliotheque IN LISTS ARGN)
        if(TARGET ${bibliotheque}_asan)
            list(APPEND jumeaux ${bibliotheque}_asan)
        else()
            list(APPEND jumeaux ${bibliotheque})
        endif()
    endforeach()
    set(${variable} ${jumeaux} PARENT_SCOPE)
endfunction()

# zelk_bibliotheque(<name> [MOC] [SANS <Qt modules>...] [PRECOMPILER <headers>...]
#                   SOURCES <files>... [PUBLIC <libraries>...] [PRIVATE <libraries>...])
# A static library of the game, whose sources include from the project's
# root, and its twin, made by the same calls from the same sources and
# links, the game's libraries among them taken to their twins. Give a
# library what it needs here: test_jumeaux fails when a twin lacks a flag
# of its library.
#
# SANS names the Qt modules its sources may not include, in any spelling:
# every header of a module uses its export macro (Q_WIDGETS_EXPORT for
# Widgets), which the library's guard, gardes/<name>.h, poisons, so that
# such an include stops the compiler. Core means no Qt at all, since every
# Qt header stands on it. The library's users are free of it.
#
# PRECOMPILER names headers precompiled for the library, its guard after
# them: GCC uses a precompiled header only when it comes first. Its twin
# compiles in batches instead, the guard forced into each source.
function(zelk_bibliotheque nom)
    cmake_parse_arguments(ARG "MOC" "" "SANS;PRECOMPILER;SOURCES;PUBLIC;PRIVATE" ${ARGN})
    set(cibles ${nom})
    if(BUILD_TESTING)
        list(APPEND cibles ${nom}_asan)
    endif()
    set(garde ${PROJECT_BINARY_DIR}/gardes/${nom}.h)
    list(TRANSFORM ARG_SANS TOUPPER OUTPUT_VARIABLE modules)
    list(TRANSFORM modules REPLACE "(.+)" "#pragma GCC poison Q_\\1_EXPORT\n")
    string(JOIN "" poisons ${modules})
    file(CONFIGURE OUTPUT ${garde} CONTENT "${poisons}")
    foreach(cible IN LISTS cibles)
        add_library(${cible} STATIC ${ARG_SOURCES})
        target_include_directories(${cible} PUBLIC ${PROJECT_SOURCE_DIR})
        set_target_properties(${cible} PROPERTIES AUTOMOC ${ARG_MOC} ZELK_GARDE ${garde})
        if(ARG_PRECOMPILER AND cible STREQUAL nom)
            target_precompile_headers(${cible} PRIVATE ${ARG_PRECOMPILER} ${garde})
        else()
            target_compile_options(${cible} PRIVATE "SHELL:-include ${garde}")
        endif()
    endforeach()
    set_property(GLOBAL APPEND PROPERTY ZELK_BIBLIOTHEQUES ${nom})
    target_link_libraries(${nom} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
    if(NOT BUILD_TESTING)
        return()
    endif()
    set(jumeau ${nom}_asan)
    zelk_jumeaux(public ${ARG_PUBLIC})
    zelk_jumeaux(prive ${ARG_PRIVATE})
    target_link_libraries(${jumeau} PUBLIC ${public} PRIVATE ${prive})
    # Unoptimised with assertions on, as a debug build, with line tables as
    # its debug information: what the sanitizers' reports name.
    target_compile_options(${jumeau} PRIVATE ${ZELK_OPTIONS_SANITISEURS} -O0 -g1 -UNDEBUG -UQT_NO_DEBUG)
    target_link_options(${jumeau} INTERFACE -fsanitize=address,undefined)
    # Its sources compiled four to a unit, which parses Qt's headers once a
    # unit and beats precompiling them here. Each source still compiles on
    # its own in <bibliotheque>, where a missing include shows. Without the
    # batches the loop took 29.4 references (tools/mesurer-boucle.sh, a
    # fresh clone's `make test`, against 28.8 and 28.4 with them, the same
    # hour).
    set_target_properties(${jumeau} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 4)
endfunction()
