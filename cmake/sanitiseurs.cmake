# The game's libraries once more, under AddressSanitizer (leaks included) and
# UBSan, in the same tree: zelk_regles_asan, zelk_plateforme_asan and
# zelk_jeu_asan. Each in-process test is compiled once and linked twice, so
# that the sanitizer pass costs the libraries and a second link, not a
# second tree. The tests' own code is
# not instrumented: what the sanitizers watch is the game.
set(ZELK_OPTIONS_SANITISEURS -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)

# What a sanitized test runs with: every finding fails it, and the leaks that
# belong to the libraries underneath are listed, each with its reason.
set(ZELK_ENVIRONNEMENT_SANITISEURS
    "ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1"
    "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
    "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tools/lsan.supp:print_suppressions=0")

# A link to one of the game's libraries, as a regular expression: the twins
# and the sanitized tests take such links to the twins.
list(JOIN ZELK_BIBLIOTHEQUES "|" bibliotheques)
set(ZELK_MOTIF_BIBLIOTHEQUES "^(${bibliotheques})$")

# <bibliotheque>_asan: the same sources, include folders and links as
# <bibliotheque>, its links to the game's libraries taken to their twins.
# Unoptimised with assertions on, as a debug build, with line tables as its
# debug information: what the sanitizers' reports name.
function(zelk_jumeau_sanitise bibliotheque)
    set(jumeau ${bibliotheque}_asan)
    get_target_property(dossier ${bibliotheque} SOURCE_DIR)
    get_target_property(sources ${bibliotheque} SOURCES)
    list(TRANSFORM sources PREPEND "${dossier}/" REGEX "^[^/]")
    add_library(${jumeau} STATIC ${sources})
    foreach(propriete IN ITEMS INCLUDE_DIRECTORIES INTERFACE_INCLUDE_DIRECTORIES LINK_LIBRARIES
            INTERFACE_LINK_LIBRARIES AUTOMOC)
        get_target_property(valeur ${bibliotheque} ${propriete})
        if(valeur)
            list(TRANSFORM valeur REPLACE "${ZELK_MOTIF_BIBLIOTHEQUES}" "\\1_asan")
            set_target_properties(${jumeau} PROPERTIES ${propriete} "${valeur}")
        endif()
    endforeach()
    target_compile_options(${jumeau} PRIVATE ${ZELK_OPTIONS_SANITISEURS} -O0 -g1 -UNDEBUG -UQT_NO_DEBUG)
    target_link_options(${jumeau} INTERFACE -fsanitize=address,undefined)
    # Its sources compiled four to a unit, which parses Qt's headers once a
    # unit and beats precompiling them here: in about a third of the time.
    # Each source still compiles on its own in <bibliotheque>, where a
    # missing include shows.
    set_target_properties(${jumeau} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 4)
endfunction()

foreach(bibliotheque IN LISTS ZELK_BIBLIOTHEQUES)
    zelk_jumeau_sanitise(${bibliotheque})
endforeach()
