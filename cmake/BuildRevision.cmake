# Writes the short source revision of the tree into a header, run at every build:
#   cmake -DSOURCE_DIR=<tree> -DOUTPUT=<header> [-DGIT=<git>] -P BuildRevision.cmake
# The header is rewritten only when the revision changed, so an unchanged tree recompiles
# nothing. A tree that is no repository, or a machine without git, gives "unknown".
set(revision "unknown")
if(NOT GIT)
  find_program(GIT git)
endif()
if(GIT)
  execute_process(
    COMMAND ${GIT} -C ${SOURCE_DIR} rev-parse --short HEAD
    OUTPUT_VARIABLE output
    RESULT_VARIABLE result
    ERROR_QUIET
    OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(result EQUAL 0 AND output MATCHES "^[0-9a-f]+$")
    set(revision "${output}")
  endif()
endif()
file(CONFIGURE OUTPUT ${OUTPUT} CONTENT
     "// Generated at build time; the short source revision of this build.\n#define TESSARO_BUILD_REVISION \"${revision}\"\n")
