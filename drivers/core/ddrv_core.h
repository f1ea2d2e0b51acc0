/*
 * The skeleton every driver of this project is built on: the parts of the
 * 19 driver functions that do not depend on the panel. It keeps the graphic
 * callback and the active window, the bound or unbound state, the hard-key
 * callback with its swap, and the default answers of the backlight,
 * contrast, brightness and orientation functions.
 *
 * A driver fills in one DDrvCore_Panel record, named DDrvCore_panel, and
 * writes DDrv_SetPixel and DDrv_GetPixel itself: the per-pixel path stays a
 * direct call into the driver, with no dispatch through this record.
 *
 * C99, no heap, no locks: it runs on a microcontroller as on the desktop.
 * Writers of their own drivers do not need it: the driver template in
 * examples/ stays one self-contained file on purpose.
 */
#ifndef DDRV_CORE_H
#define DDRV_CORE_H

#include "DDrv.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct DDrvCore_Panel {
    /* Reads the driver's settings into *info; called first by every
     * DDrv_InitDriver, also by one that is then refused. May be NULL. */
    void (*configure)(VR_DisplayInfo *info);
    /* Brings the panel up, completing *info, so that the pixel functions
     * take its points. VR_OK, or the status DDrv_InitDriver returns; the
     * driver then stays unbound. */
    VR_Status (*open)(VR_DisplayInfo *info);
    /* Lets the panel go; afterwards the pixel functions refuse every
     * point. Called once for each successful open. */
    void (*close)(void);
    /* At the end of a successful DDrv_InitDriver, once a DDrv_DeInitDriver
     * from any thread shuts the panel down rather than cancelling the start:
     * where work that may call back into the driver begins. May be NULL. */
    void (*started)(void);
    /* DDrv_RefreshDisplay and DDrv_RefreshDisplayArea, as the driver
     * answers them in any state (DDrvCore_Bound tells which). */
    VR_Status (*refresh)(void);
    VR_Status (*refreshArea)(const VR_Point *origin, const VR_Size *size);
    /* After every graphic function, bound or not. May be NULL. */
    void (*drawn)(void);
    /* Panel controls; NULL where the panel has none. Without a backlight
     * DDrv_SetBL answers VR_ERR_DRIVER_UNSUPPORTED and DDrv_GetBL reads
     * bytes 1 to 3 as 0; without contrast or brightness the setters accept
     * anything and the getters read 0; without orientation the setter
     * accepts anything. With one, a value the hook accepts is kept and read
     * back; a backlight hook answering VR_ERR_DRIVER_UNSUPPORTED (the panel
     * has no backlight after all) leaves levels of 0. Contrast and
     * brightness are levels 0..255: the skeleton refuses more with
     * VR_ERR_DRIVER, keeps the level, and sends it only while bound (an
     * open sends the kept levels itself). */
    VR_Status (*setBacklight)(uint32_t backlight);
    void (*sendContrast)(uint8_t contrast);
    void (*sendBrightness)(uint8_t brightness);
    VR_Status (*setOrientation)(int32_t orientation);
    /* The levels read back before anything was set. */
    uint8_t initialContrast;
    uint8_t initialBrightness;
    VR_Version version;
} DDrvCore_Panel;

/* Defined by the driver. */
extern const DDrvCore_Panel DDrvCore_panel;

/* True between a successful DDrv_InitDriver and the next shutdown. */
int DDrvCore_Bound(void);
/* True while a DDrv_InitDriver runs and DDrv_DeInitDriver, called from
 * another thread meanwhile, asked it to give up: an open that waits for
 * something polls this. */
int DDrvCore_StartCancelled(void);
/* The hard-key callback as the application last set it (any thread). */
DDrv_HardKeyCallback DDrvCore_HardKey(void);
/* Hands a key event to the hard-key callback while bound; for drivers that
 * report keys from their own interrupt or thread. */
void DDrvCore_KeyEvent(uint32_t key, uint32_t pressed);
/* The contrast and brightness as last accepted (or the initial levels). */
uint8_t DDrvCore_Contrast(void);
uint8_t DDrvCore_Brightness(void);

/* The part of a refresh area that lies on a panel of width x height, as
 * [x0, x1) x [y0, y1); false, leaving the bounds unset, when the area is
 * null, empty or wholly outside. */
int DDrvCore_ClipArea(const VR_Point *origin, const VR_Size *size, uint32_t width, uint32_t height,
                      uint32_t *x0, uint32_t *y0, uint32_t *x1, uint32_t *y1);

#ifdef __cplusplus
}
#endif

#endif /* DDRV_CORE_H */
