# Copies resources/ into the staged program folder on every build, makes the
# folders the program expects there (git keeps no empty folder), and makes an
# empty task database with `tockly init-db` when none exists yet: an existing
# one is never touched (init-db itself also refuses to replace a file).
set(TOCKLY_STAGE_FOLDERS Config LData Music Skin AD/Ads)
list(TRANSFORM TOCKLY_STAGE_FOLDERS PREPEND ${TOCKLY_STAGE_DIR}/)
add_custom_target(stage_resources ALL
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/resources ${TOCKLY_STAGE_DIR}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${TOCKLY_STAGE_FOLDERS}
    COMMAND sh -c "test -e \"$1\" || \"$0\" init-db \"$2\"" $<TARGET_FILE:tockly>
        ${TOCKLY_STAGE_DIR}/LData/QXData.mdb ${TOCKLY_STAGE_DIR}
    COMMENT "Staging the program folder ${TOCKLY_STAGE_DIR}"
    VERBATIM)
add_dependencies(stage_resources tockly)
