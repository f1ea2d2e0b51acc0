/* A library that exports the optional entries under their names but is
 * not the driver. Loaded beside a driver without them, it must never be
 * called: each entry counts its calls for the test to read. */
#include "DDrv.h"

int g_strayCalls;

VR_Status DDrv_FillRect(VR_Point origin, VR_Size size, VR_Colour colour) {
    (void)origin, (void)size, (void)colour;
    ++g_strayCalls;
    return VR_OK;
}

VR_Status DDrv_WriteRow(VR_Point start, const VR_Colour *colours, uint16_t count) {
    (void)start, (void)colours, (void)count;
    ++g_strayCalls;
    return VR_OK;
}
