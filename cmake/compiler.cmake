set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)

find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE})
endif()

# Designated initializers leave fields at their defaults on purpose.
add_compile_options(-Wall -Wextra -Wno-missing-field-initializers)

# Game text is bytes, and damage formulas must round alike on every processor.
add_compile_options(-funsigned-char -ffp-contract=off)

if(VELDTARN_SANITIZERS)
    add_compile_options(-O1 -g1 -fno-omit-frame-pointer -fno-sanitize-recover=all)
    add_compile_options(-fsanitize=${VELDTARN_SANITIZERS})
    add_link_options(-fsanitize=${VELDTARN_SANITIZERS})
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
endif()

if(VELDTARN_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# g++ 12 sees overlapping copies in ordinary std::string code (its bug 105329).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    add_compile_options(-Wno-restrict)
endif()
