# NUVEL_SANITIZE: every target of the build with AddressSanitizer (leaks
# included) and UndefinedBehaviorSanitizer, stopping at the first report of
# either, so a test, the program a test starts, or a data tool run by the
# build fails on any report. The test suite's CI build; -O1 (-O0 for the
# tests and the Qt floors, below) and short debug lines keep it quick while
# every report still names its file and line.
if(NOT NUVEL_SANITIZE)
  return()
endif()
if(NUVEL_FUZZ OR NUVEL_TSAN)
  message(FATAL_ERROR "NUVEL_SANITIZE builds the whole suite; it does not go with NUVEL_FUZZ or NUVEL_TSAN")
endif()
set(NUVEL_SANITIZE_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
add_compile_options(${NUVEL_SANITIZE_FLAGS} -O1 -g1)
# GCC's guess at values that may be used before they are set misfires on the
# instrumented code (std::function inside std::regex, at -O1); the plain
# build keeps that warning.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(-Wno-maybe-uninitialized)
endif()
add_link_options(-fsanitize=address,undefined)

# The sanitizers' default options and the list of leaks they leave alone,
# compiled into each executable, so they hold in a test, in the program a
# test starts and in a run by hand alike. ASAN_OPTIONS, UBSAN_OPTIONS and
# LSAN_OPTIONS still add to them.
file(READ ${CMAKE_SOURCE_DIR}/tests/sanitizer/leaks_outside.supp NUVEL_LEAK_SUPPRESSIONS)
file(READ ${CMAKE_SOURCE_DIR}/tests/sanitizer/sanitizer_options.cpp.in sanitizer_options_template)
string(CONFIGURE "${sanitizer_options_template}" sanitizer_options_text @ONLY)
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/sanitizer_options.cpp CONTENT "${sanitizer_options_text}")
add_library(nuvel_sanitizer_options OBJECT ${CMAKE_BINARY_DIR}/sanitizer_options.cpp)

# Gives every executable defined so far under `dir` the options above, and
# compiles the test programs and the Qt floors at -O0: their code is glue
# around the engines and Qt, where the instrumented optimiser costs half the
# build's time and the tests gain nothing from it, while the engines, whose
# work the tests load most, keep -O1.
function(nuvel_sanitize_targets dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(t IN LISTS targets)
    get_target_property(type ${t} TYPE)
    if(type STREQUAL "EXECUTABLE")
      target_sources(${t} PRIVATE $<TARGET_OBJECTS:nuvel_sanitizer_options>)
    endif()
    if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY)$"
        AND t MATCHES "(_tests|_qt|^nuvel_test_support|^nuvel_qt_test_main)$")
      target_compile_options(${t} PRIVATE -O0)
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    nuvel_sanitize_targets(${sub})
  endforeach()
endfunction()
