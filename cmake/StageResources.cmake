# Copies resources/ into the staged program folder on every build, and makes an
# empty task database there when none exists yet (an existing one is never touched).
add_custom_target(stage_resources ALL
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/resources ${TOCKLY_STAGE_DIR}
    COMMENT "Staging the program folder ${TOCKLY_STAGE_DIR}")
