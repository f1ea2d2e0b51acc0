# Runs scene_on_lumisim headless in a look of the simulator and compares its
# last frame dump, as the window would show it, with the desktop's scene
# through the driver mapping that look stands for. The look is given by
# Look=, or by the panel's colour mode alone (LOOK empty, COLOUR_MODE set).
#   cmake -DPROGRAM=<scene_on_lumisim> [-DLOOK=<mono|grey>] [-DCOLOUR_MODE=<1|3>] -DBITS=<grey bits>
#         -DSCENE=scene -DMAPPING=<one-bit|grey> -DTOOL=<vr_scene_tool> -DDIR=<folder> -P scene_in_look.cmake
file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR}/frames)
set(display "XSize=128\nYSize=64\nCRRed=${BITS}\nCRGreen=${BITS}\nCRBlue=${BITS}\n")
# A white tint: lit pixels full white, as the glass pictures show them.
set(window "Tint=FFFFFF\n")
if(COLOUR_MODE)
  string(APPEND display "ColourMode=${COLOUR_MODE}\n")
  set(LOOK "colour mode ${COLOUR_MODE}'s")
else()
  string(PREPEND window "Look=${LOOK}\n")
endif()
file(WRITE ${DIR}/Lumisim.ini "[DisplayParams]\n${display}[Window]\n${window}")
execute_process(COMMAND ${CMAKE_COMMAND} -E env LUMISIM_HEADLESS=1 LUMISIM_DUMP=${DIR}/frames ${PROGRAM} ${SCENE}
                WORKING_DIRECTORY ${DIR} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT err STREQUAL "")
  message(FATAL_ERROR "${PROGRAM} ${SCENE} in the ${LOOK} look ended with ${status}:\n${out}${err}")
endif()
file(GLOB frames ${DIR}/frames/frame_*.png)
list(SORT frames)
list(LENGTH frames n)
if(n EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} left no frame in ${DIR}/frames")
endif()
list(GET frames -1 last)
execute_process(COMMAND ${TOOL} glass ${MAPPING} ${SCENE} ${last} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the ${LOOK} look (${last}) does not show the scene as the ${MAPPING} drivers' glass does")
endif()
