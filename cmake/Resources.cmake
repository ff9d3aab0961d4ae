# Every file under src/<folder>/data/ is built into the program. At run time
# the game finds it by its path below src/ (for example "lore/data/x.txt").
file(GLOB_RECURSE SKORVATH_DATA_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*/data/*)
set(SKORVATH_EMBEDDED_CPP ${PROJECT_BINARY_DIR}/generated/embedded_data.cpp)
add_custom_command(
  OUTPUT ${SKORVATH_EMBEDDED_CPP}
  COMMAND ${CMAKE_COMMAND} -DOUT=${SKORVATH_EMBEDDED_CPP} -DROOT=${PROJECT_SOURCE_DIR}/src
          "-DFILES=${SKORVATH_DATA_FILES}" -P ${PROJECT_SOURCE_DIR}/cmake/EmbedData.cmake
  DEPENDS ${SKORVATH_DATA_FILES} ${PROJECT_SOURCE_DIR}/cmake/EmbedData.cmake
  COMMENT "Embedding game data files"
  VERBATIM)
