# Writes the build line shown by the development overlay beside the content:
# the branch, the revision and the date of the build. Outside a git checkout
# the first two read "unknown" and the build goes on.
#   cmake -DSOURCE_DIR=... -DOUTPUT=... -P build_information.cmake
set(branch "unknown")
set(revision "unknown")
find_package(Git QUIET)
if(GIT_FOUND)
  execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} rev-parse --abbrev-ref HEAD
    OUTPUT_VARIABLE out RESULT_VARIABLE rc OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(rc EQUAL 0 AND NOT out STREQUAL "")
    set(branch "${out}")
  endif()
  execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} rev-parse --short HEAD
    OUTPUT_VARIABLE out RESULT_VARIABLE rc OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(rc EQUAL 0 AND NOT out STREQUAL "")
    set(revision "${out}")
  endif()
endif()
string(TIMESTAMP date "%Y/%m/%d %H:%M" UTC)
set(text "branchName: ${branch}\nrevision: ${revision}\ndate: ${date}\n")
# Only a changed record is written, so an unchanged build touches nothing.
if(EXISTS ${OUTPUT})
  file(READ ${OUTPUT} old)
  string(REGEX REPLACE "date: [^\n]*\n" "" oldKey "${old}")
  string(REGEX REPLACE "date: [^\n]*\n" "" newKey "${text}")
  if(oldKey STREQUAL newKey)
    return()
  endif()
endif()
file(WRITE ${OUTPUT} "${text}")
