# Include directories per target, so that the build itself keeps the layering: a file sees the
# headers of the libraries its target links and nothing else of the repository.

# modtools_expose_headers(TARGET SPELLING...)
# Makes the headers of the calling folder reachable as "SPELLING/name.h" for TARGET and for what
# links it (SPELLING such as "platform" or "model_editor/core"). The folder gets a link of that
# name in a build folder of the target's own, which becomes the target's include directory.
function(modtools_expose_headers target)
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  foreach(spelling ${ARGN})
    set(link ${root}/${spelling})
    get_filename_component(parent ${link} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    if(NOT IS_SYMLINK ${link})
      file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${link} SYMBOLIC)
    endif()
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()
