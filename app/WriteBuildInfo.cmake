# Writes BuildInfo.cpp from its template with the commit of the source tree, touching the file only when
# the text changes, so an unchanged commit rebuilds nothing. Run at build time by the volleyhold_build_info
# target with SOURCE_DIR, TEMPLATE, OUTPUT, VERSION and (optionally) COMMIT set.
set(VH_VERSION ${VERSION})
set(VH_COMMIT "${COMMIT}")
if(VH_COMMIT STREQUAL "")
  find_program(GIT git)
  if(GIT AND EXISTS ${SOURCE_DIR}/.git)
    execute_process(COMMAND ${GIT} -C ${SOURCE_DIR} describe --always --dirty --abbrev=12 --exclude=*
                    OUTPUT_VARIABLE VH_COMMIT OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  endif()
endif()
if(VH_COMMIT STREQUAL "")
  set(VH_COMMIT unknown)
endif()
configure_file(${TEMPLATE} ${OUTPUT}.new @ONLY)
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
