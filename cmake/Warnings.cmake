# Every target of the project compiles with the same strict warnings. They stop the build only
# where we choose (VELMORA_WERROR, on in the presets the test command uses): a packager's build
# with another compiler or optimisation level never fails on a warning we have not seen.
option(VELMORA_WERROR "Treat compiler warnings as errors" OFF)

add_library(velmora_warnings INTERFACE)
target_compile_options(velmora_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow
                                                  -Wnon-virtual-dtor -Wconversion
                                                  $<$<BOOL:${VELMORA_WERROR}>:-Werror>)
