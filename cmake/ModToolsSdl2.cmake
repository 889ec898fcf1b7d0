# modtools_sdl2: SDL2 (sound playback) as one target to link on both systems: the shared
# library on Linux, the static one on Windows (scripts/build-deps-windows.sh), so that the
# Windows zip needs no new DLL. Our programs keep their own main: no SDL2main.
if(NOT TARGET modtools_sdl2)
  if(CMAKE_CROSSCOMPILING)
    set(modtools_sdl2_search NO_CMAKE_SYSTEM_PATH)
  endif()
  find_package(SDL2 CONFIG REQUIRED ${modtools_sdl2_search})
  add_library(modtools_sdl2 INTERFACE)
  if(WIN32 AND TARGET SDL2::SDL2-static)
    target_link_libraries(modtools_sdl2 INTERFACE SDL2::SDL2-static)
    # What the static library calls in Windows itself (audio, input, devices, COM).
    target_link_libraries(modtools_sdl2 INTERFACE
      winmm imm32 version setupapi ole32 oleaut32 cfgmgr32 uuid gdi32 user32 advapi32 shell32)
  elseif(TARGET SDL2::SDL2)
    target_link_libraries(modtools_sdl2 INTERFACE SDL2::SDL2)
  elseif(TARGET SDL2::SDL2-static)
    target_link_libraries(modtools_sdl2 INTERFACE SDL2::SDL2-static)
  else()
    message(FATAL_ERROR "SDL2 was found but defines neither SDL2::SDL2 nor SDL2::SDL2-static")
  endif()
  target_compile_definitions(modtools_sdl2 INTERFACE SDL_MAIN_HANDLED)
endif()
