# Run at every build (cmake -P): writes the build information header, touching it only when the commit
# changed, so that only the two programs' main files are compiled again.
#   -DSOURCE_DIR=  the source tree   -DTEMPLATE= QariBuildInfo.h.in   -DOUTPUT= the header
#   -DCOMMIT=      a commit given by the packager (used as is when set)
if(COMMIT)
  set(QARI_COMMIT "${COMMIT}")
else()
  set(QARI_COMMIT "desconhecido")
  find_package(Git QUIET)
  if(GIT_FOUND)
    execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${SOURCE_DIR}" rev-parse --short=12 HEAD
                    OUTPUT_VARIABLE head RESULT_VARIABLE failed OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(NOT failed AND head)
      set(QARI_COMMIT "${head}")
      execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${SOURCE_DIR}" status --porcelain --untracked-files=no
                      OUTPUT_VARIABLE changes ERROR_QUIET)
      if(changes)
        string(APPEND QARI_COMMIT "-dirty")
      endif()
    endif()
  endif()
endif()
configure_file("${TEMPLATE}" "${OUTPUT}" @ONLY)
