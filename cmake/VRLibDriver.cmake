# vrlib_add_driver(<name> [STATIC] [VERSION <major.minor.patch>] [PANEL_BUS <port>]
#                  SOURCES <file>...)
#
# Builds a display driver for VRLib from its sources with the project's
# export rules: C linkage, everything hidden but the functions marked
# DDRV_API, no undefined symbols in a shared driver, and nothing but DDrv_
# names in its dynamic symbols. After every build the 19 DDrv_ functions
# are checked; a missing one fails the build and is named. Extra DDrv_
# exports are allowed. A VERSION of major.minor.patch reaches
# the sources as DDRV_VERSION_MAJOR, _MINOR and _PATCH, for DDrv_GetVersion.
#
# PANEL_BUS <port>: the driver reaches its panel controller through
# vr_panel_bus.h, and <port> (a target or a library file) supplies the
# VR_PanelBus_ functions: VRLib::VirtualPanelBus, the kit's virtual panels,
# while there is no hardware; a port over the device's bus on the device.
# A port in a shared library can be replaced at load time: vr_drvcheck puts
# its own virtual panel in its place. A STATIC driver for firmware may
# leave PANEL_BUS out and let the firmware link its port.
#
# The application then links VRLib::Core (or VRLib::Static) and <name>:
#   target_link_libraries(app PRIVATE VRLib::Core <name>)
#
# vrlib_export_only(<target> <pattern>...)
#
# Lets only the dynamic symbols matching the patterns (glob patterns of a
# linker version script, DDrv_* say) leave the shared library <target>.
# Hidden visibility alone does not do it: the standard library's template
# instances (std::to_string's digit tables, for one) keep default
# visibility whatever the compiler flags say. A shared driver made by
# vrlib_add_driver exports DDrv_* only; a port of the panel bus in a shared
# library wants VR_PanelBus_*.
include_guard(GLOBAL)

function(vrlib_export_only target)
  if(NOT ARGN)
    message(FATAL_ERROR "vrlib_export_only(${target}): no symbol patterns given")
  endif()
  list(JOIN ARGN "; " patterns)
  # Rewritten only when the patterns change, so that a new configure does
  # not relink the library.
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}_exports.map)
  file(CONFIGURE OUTPUT ${script} CONTENT "{\n  global: ${patterns};\n  local: *;\n};\n")
  target_link_options(${target} PRIVATE -Wl,--version-script=${script})
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${script})
endfunction()


function(vrlib_add_driver name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "STATIC" "VERSION;PANEL_BUS" "SOURCES")
  if(NOT arg_SOURCES)
    message(FATAL_ERROR "vrlib_add_driver(${name}): no SOURCES given")
  endif()
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "vrlib_add_driver(${name}): unknown arguments ${arg_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT TARGET VRLib::Headers)
    message(FATAL_ERROR "vrlib_add_driver(${name}): VRLib::Headers is missing; call find_package(VRLib) first")
  endif()

  if(arg_STATIC)
    add_library(${name} STATIC ${arg_SOURCES})
    set(kind STATIC)
  else()
    add_library(${name} SHARED ${arg_SOURCES})
    set(kind SHARED)
    target_link_options(${name} PRIVATE -Wl,--no-undefined)
    vrlib_export_only(${name} DDrv_*)
    if(arg_VERSION)
      string(REGEX MATCH "^[0-9]+" major "${arg_VERSION}")
      set_target_properties(${name} PROPERTIES VERSION ${arg_VERSION} SOVERSION ${major})
    endif()
  endif()
  if(arg_VERSION MATCHES "^([0-9]+)\\.([0-9]+)\\.([0-9]+)$")
    target_compile_definitions(${name} PRIVATE DDRV_VERSION_MAJOR=${CMAKE_MATCH_1}
                               DDRV_VERSION_MINOR=${CMAKE_MATCH_2} DDRV_VERSION_PATCH=${CMAKE_MATCH_3})
  endif()
  target_link_libraries(${name} PRIVATE VRLib::Headers)
  if(DEFINED arg_PANEL_BUS OR "PANEL_BUS" IN_LIST arg_KEYWORDS_MISSING_VALUES)
    if(NOT TARGET "${arg_PANEL_BUS}" AND NOT EXISTS "${arg_PANEL_BUS}")
      message(FATAL_ERROR "vrlib_add_driver(${name}): PANEL_BUS \"${arg_PANEL_BUS}\" is neither a target nor a "
                          "library file (VRLib::VirtualPanelBus, or your port)")
    endif()
    target_link_libraries(${name} PRIVATE ${arg_PANEL_BUS})
  endif()
  target_compile_definitions(${name} PRIVATE DDRV_BUILD)
  set_target_properties(${name} PROPERTIES
    C_VISIBILITY_PRESET hidden
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    POSITION_INDEPENDENT_CODE ON)

  set(nm "${CMAKE_NM}")
  if(NOT nm)
    set(nm nm)
  endif()
  add_custom_command(TARGET ${name} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DNM=${nm} -DKIND=${kind} -DLIBRARY=$<TARGET_FILE:${name}>
            "-DINCLUDE_DIRS=$<JOIN:$<TARGET_PROPERTY:VRLib::Headers,INTERFACE_INCLUDE_DIRECTORIES>,|>"
            -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/VRLibCheckDriverExports.cmake
    VERBATIM)
endfunction()
