# Warnings, sanitizers and the floating-point rule shared by every target.
add_library(tdq_options INTERFACE)
target_compile_options(tdq_options INTERFACE -Wall -Wextra)
if(TDQ_WERROR)
  target_compile_options(tdq_options INTERFACE -Werror)
endif()
# g++ 12 reports -Wrestrict on std::string concatenation in optimised builds
# (a known false positive of its libstdc++ inlining); it would fail every
# release build under -Werror.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(tdq_options INTERFACE -Wno-restrict)
endif()
# clang warns about typeid of a dereferenced smart pointer (the operator
# call "has side effects"), which is how the game asks a state's type; g++
# accepts it.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  target_compile_options(tdq_options INTERFACE -Wno-potentially-evaluated-expression)
endif()
if(TDQ_SANITIZE)
  target_compile_options(tdq_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(tdq_options INTERFACE -fsanitize=address,undefined)
endif()
# Optimised builds keep each function and datum in a section of its own and
# drop what nothing references when linking: the executable's code is
# tighter, and its start (relocating, faulting in, running the start-up
# code) is measurably shorter. Debug and sanitizer builds keep everything.
set(tdq_optimised "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")
target_compile_options(tdq_options INTERFACE "$<${tdq_optimised}:-ffunction-sections;-fdata-sections>")
target_link_options(tdq_options INTERFACE "$<${tdq_optimised}:LINKER:--gc-sections>")
# Ease curves produce IEEE infinities and NaN on purpose: never fast-math.
target_compile_options(tdq_options INTERFACE -fno-fast-math)
target_include_directories(tdq_options INTERFACE ${PROJECT_SOURCE_DIR}/src)
# The source folder is known only to the code that looks for it (the assets
# fallback, tests, benchmarks and fuzzers), so that every other object file
# is the same wherever the tree is checked out.
add_library(tdq_source_dir INTERFACE)
target_compile_definitions(tdq_source_dir INTERFACE TDQ_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
