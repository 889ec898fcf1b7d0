# modtools_squish: the DXT texture decoder (libsquish), as one target to link on both systems.
# Debian's package and the Windows cache (scripts/build-deps-windows.sh) both install squish.h
# and a library named squish; the Windows build must never take the host's copy under /usr.
if(NOT TARGET modtools_squish)
  if(CMAKE_CROSSCOMPILING)
    set(modtools_squish_search NO_CMAKE_SYSTEM_PATH)
  endif()
  find_path(SQUISH_INCLUDE_DIR squish.h ${modtools_squish_search})
  find_library(SQUISH_LIBRARY squish ${modtools_squish_search})
  if(NOT SQUISH_INCLUDE_DIR OR NOT SQUISH_LIBRARY)
    message(FATAL_ERROR "libsquish not found (Linux: scripts/setup.sh installs libsquish-dev; "
      "Windows: scripts/build-deps-windows.sh builds it)")
  endif()
  add_library(modtools_squish INTERFACE)
  target_include_directories(modtools_squish SYSTEM INTERFACE ${SQUISH_INCLUDE_DIR})
  target_link_libraries(modtools_squish INTERFACE ${SQUISH_LIBRARY})
  # A static libsquish built with OpenMP off needs nothing more; the C++ runtime is ours.
endif()
