# One interface target carries the settings every target of the project shares.
add_library(tockly_common INTERFACE)
target_compile_features(tockly_common INTERFACE cxx_std_20)
target_compile_options(tockly_common INTERFACE -Wall -Wextra -Wpedantic)
# Warnings stop the project's own checks (scripts/test.sh, and so CI), never a
# user's build with another compiler's warnings.
if(TOCKLY_WERROR)
    target_compile_options(tockly_common INTERFACE -Werror)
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
