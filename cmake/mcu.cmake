# The microcontroller build (a CMake build of its own, with the toolchain
# file cmake/toolchains/arm-none-eabi.cmake or a preset of
# CMakePresets.json): the static library with its size report and budget,
# and on Cortex-M3 the board images for QEMU's lm3s6965evb and lm3s811evb
# with their tests.
#
# The tests need a desktop build of the same tree (VR_HOST_BUILD) for
# vr_scene_tool, which computes the desktop's checksum of the test scene and
# drives the emulator for screendumps.
# The warning options come from the top-level CMakeLists.txt.

# The library, with its size report (size-report.md, size-totals.cmake).
add_subdirectory(lib)

enable_testing()
# The budget for the whole library at -Os on a Cortex-M3: code and
# read-only data in flash, initialised and zeroed data in RAM.
set(VR_BUDGET_FLASH 12288)
set(VR_BUDGET_RAM 512)
add_test(NAME size_budget
  COMMAND ${CMAKE_COMMAND} -DTOTALS=${CMAKE_BINARY_DIR}/size-totals.cmake -DFLASH=${VR_BUDGET_FLASH}
          -DRAM=${VR_BUDGET_RAM} -P ${CMAKE_SOURCE_DIR}/cmake/size_budget.cmake)
# The check itself must be able to fail: a budget of one byte is exceeded.
add_test(NAME size_budget_exceeded
  COMMAND ${CMAKE_COMMAND} -DTOTALS=${CMAKE_BINARY_DIR}/size-totals.cmake -DFLASH=1 -DRAM=1
          -P ${CMAKE_SOURCE_DIR}/cmake/size_budget.cmake)
set_tests_properties(size_budget_exceeded PROPERTIES WILL_FAIL TRUE)

if(VR_MCU_CPU STREQUAL "cortex-m3")
  # The emulated boards, named before any folder is added: a driver's folder
  # builds its images for a board listed here, whichever folder comes first.
  set(VR_MCU_BOARDS lm3s6965 lm3s811)
  # CTest runs the board's images in the emulator; semihosting carries their
  # output and exit status.
  set(CMAKE_CROSSCOMPILING_EMULATOR qemu-system-arm -M lm3s6965evb -display none -serial null -monitor none
      -semihosting-config enable=on,target=native -kernel)
  add_subdirectory(boards/lm3s6965)
  add_subdirectory(drivers/core)
  add_subdirectory(drivers/ssd0323)
  add_subdirectory(drivers/mipi_dcs)
  # The second board: 8 KB of RAM and a one-bit OLED on I2C.
  add_subdirectory(drivers/mono_page)
  add_subdirectory(boards/lm3s811)
  # The test scene draws with every part of the library.
  if(NOT VR_LEAVE_OUT)
    add_subdirectory(tests/scene)
  endif()
endif()
