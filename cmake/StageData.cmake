# The shipped program folder (data/) is staged beside the executables a file
# at a time: a file is copied only when its source is newer than its copy, so
# a build that changes nothing writes nothing there, and a test that reads
# the staged folder while another build of the same tree runs never sees a
# file half written (each copy is written beside its place and renamed over
# it). A file added to data/ is picked up when the build configures again,
# which the glob asks for.
function(olvanta_stage_data target source stage)
  file(GLOB_RECURSE _files CONFIGURE_DEPENDS LIST_DIRECTORIES false RELATIVE ${source} ${source}/*)
  set(_staged)
  foreach(_file IN LISTS _files)
    set(_copy ${stage}/${_file})
    add_custom_command(OUTPUT ${_copy}
      COMMAND ${CMAKE_COMMAND} -E copy ${source}/${_file} ${_copy}.staging
      COMMAND ${CMAKE_COMMAND} -E rename ${_copy}.staging ${_copy}
      DEPENDS ${source}/${_file}
      COMMENT "Staging ${_file}"
      VERBATIM)
    list(APPEND _staged ${_copy})
  endforeach()
  add_custom_target(${target} ALL DEPENDS ${_staged})
endfunction()
