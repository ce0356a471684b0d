# One interface target carries the settings every target of the project shares.
add_library(tockly_common INTERFACE)
target_compile_features(tockly_common INTERFACE cxx_std_20)
target_compile_options(tockly_common INTERFACE -Wall -Wextra -Wpedantic)
# Warnings stop the project's own checks (scripts/test.sh, and so CI), never a
# user's build with another compiler's warnings.
if(TOCKLY_WERROR)
    target_compile_options(tockly_common INTERFACE -Werror)
    # GCC 12 at -O2 takes some std::string assignments for overlapping copies
    # (GCC bug 105329); that false -Wrestrict stays a warning.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
        target_compile_options(tockly_common INTERFACE -Wno-error=restrict)
    endif()
endif()
target_compile_definitions(tockly_common INTERFACE
    QT_NO_CAST_FROM_ASCII QT_NO_CONTEXTLESS_CONNECT
    TOCKLY_VERSION="${PROJECT_VERSION}")
target_include_directories(tockly_common INTERFACE ${PROJECT_SOURCE_DIR}/src)

if(TOCKLY_SANITIZE)
    target_compile_options(tockly_common INTERFACE
        -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(tockly_common INTERFACE -fsanitize=address,undefined)
endif()
