/* The driver skeleton: see ddrv_core.h. */
#include "ddrv_core.h"

#include <stddef.h>

/* Atomic word access where another thread or an interrupt looks at the
 * same field: the start flags (DDrv_DeInitDriver from another thread), the
 * bound flag and the hard-key callback (key threads and interrupts). */
#define LOAD(field) __atomic_load_n(&(field), __ATOMIC_ACQUIRE)
#define STORE(field, value) __atomic_store_n(&(field), (value), __ATOMIC_RELEASE)
#define EXCHANGE(field, value) __atomic_exchange_n(&(field), (value), __ATOMIC_ACQ_REL)

static struct {
    DDrv_GraphicCallback graphic; /* kept through a shutdown */
    VR_Window window;             /* kept through a shutdown */
    VR_DisplayInfo info;
    uint32_t backlight;
    int bound;
    int starting;
    int cancelled;
    int levelsSet; /* contrast and brightness hold their initial levels until set */
    uint8_t contrast;
    uint8_t brightness;
    DDrv_HardKeyCallback hardKey;
} s;

#define panel DDrvCore_panel

int DDrvCore_Bound(void) { return LOAD(s.bound); }
int DDrvCore_StartCancelled(void) { return LOAD(s.cancelled); }
DDrv_HardKeyCallback DDrvCore_HardKey(void) { return LOAD(s.hardKey); }

void DDrvCore_KeyEvent(uint32_t key, uint32_t pressed) {
    /* One read of the pointer: the application may swap it meanwhile. */
    const DDrv_HardKeyCallback hardKey = LOAD(s.hardKey);
    if (LOAD(s.bound) && hardKey) hardKey(key, pressed);
}

static void takeInitialLevels(void) {
    if (s.levelsSet) return;
    s.levelsSet = 1;
    s.contrast = panel.initialContrast;
    s.brightness = panel.initialBrightness;
}

uint8_t DDrvCore_Contrast(void) {
    takeInitialLevels();
    return s.contrast;
}

uint8_t DDrvCore_Brightness(void) {
    takeInitialLevels();
    return s.brightness;
}

int DDrvCore_ClipArea(const VR_Point *origin, const VR_Size *size, uint32_t width, uint32_t height,
                      uint32_t *x0, uint32_t *y0, uint32_t *x1, uint32_t *y1) {
    uint32_t right, bottom;
    if (!origin || !size || origin->x >= width || origin->y >= height) return 0;
    right = (uint32_t)origin->x + size->width;
    bottom = (uint32_t)origin->y + size->height;
    if (right > width) right = width;
    if (bottom > height) bottom = height;
    if (right <= origin->x || bottom <= origin->y) return 0;
    *x0 = origin->x;
    *y0 = origin->y;
    *x1 = right;
    *y1 = bottom;
    return 1;
}

static void unbind(void) {
    /* Exchanged, so that a shutdown racing a start's own never closes twice. */
    if (EXCHANGE(s.bound, 0)) panel.close();
}

static void wholeDisplay(void) {
    s.window.x = 0;
    s.window.y = 0;
    s.window.width = s.info.displayWidth;
    s.window.height = s.info.displayHeight;
}

static VR_Status bind(DDrv_GraphicCallback graphic, DDrv_HardKeyCallback hardKey) {
    VR_Status status;
    /* A second initialisation replaces the running binding, never leaks it. */
    unbind();
    s.graphic = graphic;
    if (panel.configure) panel.configure(&s.info);
    if (!graphic || !hardKey) return VR_ERR_DRIVER;
    wholeDisplay();
    STORE(s.hardKey, hardKey);
    status = panel.open(&s.info);
    if (status != VR_OK) return status;
    wholeDisplay();
    STORE(s.bound, 1);
    return VR_OK;
}

DDRV_API VR_Status DDrv_InitDriver(DDrv_GraphicCallback graphic, DDrv_HardKeyCallback hardKey) {
    VR_Status status;
    STORE(s.cancelled, 0);
    STORE(s.starting, 1);
    status = bind(graphic, hardKey);
    STORE(s.starting, 0);
    if (status == VR_OK && panel.started) panel.started();
    return status;
}

DDRV_API VR_Status DDrv_DeInitDriver(void) {
    /* From another thread while a start is under way (a program asked to
     * end during its start-up): that start gives up if it can; the caller
     * shuts down once it has returned. */
    if (LOAD(s.starting)) {
        STORE(s.cancelled, 1);
        return VR_OK;
    }
    unbind();
    return VR_OK;
}

DDRV_API VR_Status DDrv_RefreshDisplay(void) { return panel.refresh(); }

DDRV_API VR_Status DDrv_RefreshDisplayArea(const VR_Point *origin, const VR_Size *size) {
    return panel.refreshArea(origin, size);
}

DDRV_API VR_Status DDrv_GraphicFunction(uint32_t code, const VR_Point *position, void *params) {
    VR_Status status;
    if (!s.graphic) return VR_ERR_NO_CALLBACK;
    status = s.graphic(code, position, &s.window, params);
    /* After the call: the callback may have unbound the driver. */
    if (panel.drawn) panel.drawn();
    return status;
}

/* Not compared with the display: clipping is the renderer's work. */
DDRV_API VR_Status DDrv_SetActiveWindow(const VR_Point *origin, const VR_Size *size) {
    if (!origin || !size) return VR_ERR_DRIVER;
    s.window.x = origin->x;
    s.window.y = origin->y;
    s.window.width = size->width;
    s.window.height = size->height;
    return VR_OK;
}

DDRV_API VR_Status DDrv_GetActiveWindow(VR_Point *origin, VR_Size *size) {
    if (!origin || !size) return VR_ERR_DRIVER;
    origin->x = s.window.x;
    origin->y = s.window.y;
    size->width = s.window.width;
    size->height = s.window.height;
    return VR_OK;
}

DDRV_API DDrv_HardKeyCallback DDrv_SetHardKeyCallback(DDrv_HardKeyCallback hardKey) {
    return EXCHANGE(s.hardKey, hardKey);
}

DDRV_API VR_Status DDrv_GetDisplayInfo(VR_DisplayInfo *info) {
    if (!info) return VR_ERR_DRIVER;
    *info = s.info;
    return VR_OK;
}

DDRV_API VR_Status DDrv_GetVersion(VR_Version *version) {
    if (!version) return VR_ERR_DRIVER;
    *version = panel.version;
    return VR_OK;
}

DDRV_API VR_Status DDrv_SetBL(uint32_t backlight) {
    VR_Status status;
    if (!panel.setBacklight) return VR_ERR_DRIVER_UNSUPPORTED;
    status = panel.setBacklight(backlight);
    /* A hook that finds no backlight to control leaves levels of 0. */
    if (status == VR_OK || status == VR_ERR_DRIVER_UNSUPPORTED) s.backlight = status == VR_OK ? backlight : 0;
    return status;
}

DDRV_API VR_Status DDrv_GetBL(uint32_t *backlight) {
    /* The word's bytes in memory order: byte 0 stays as the caller set it,
     * whatever the processor's byte order. */
    unsigned char *bytes = (unsigned char *)backlight;
    const unsigned char *levels = (const unsigned char *)&s.backlight;
    if (!backlight) return VR_ERR_DRIVER;
    bytes[1] = panel.setBacklight ? levels[1] : 0;
    bytes[2] = panel.setBacklight ? levels[2] : 0;
    bytes[3] = panel.setBacklight ? levels[3] : 0;
    return VR_OK;
}

DDRV_API VR_Status DDrv_SetOrientation(int32_t orientation) {
    return panel.setOrientation ? panel.setOrientation(orientation) : VR_OK;
}

DDRV_API VR_Status DDrv_SetDisplayContrast(uint32_t contrast) {
    if (!panel.sendContrast) return VR_OK;
    takeInitialLevels();
    if (contrast > 0xFF) return VR_ERR_DRIVER;
    if (DDrvCore_Bound()) panel.sendContrast((uint8_t)contrast);
    s.contrast = (uint8_t)contrast;
    return VR_OK;
}

DDRV_API VR_Status DDrv_GetDisplayContrast(uint8_t *contrast) {
    if (!contrast) return VR_ERR_DRIVER;
    *contrast = panel.sendContrast ? DDrvCore_Contrast() : 0;
    return VR_OK;
}

DDRV_API VR_Status DDrv_SetDisplayBrightness(uint32_t brightness) {
    if (!panel.sendBrightness) return VR_OK;
    takeInitialLevels();
    if (brightness > 0xFF) return VR_ERR_DRIVER;
    if (DDrvCore_Bound()) panel.sendBrightness((uint8_t)brightness);
    s.brightness = (uint8_t)brightness;
    return VR_OK;
}

DDRV_API VR_Status DDrv_GetDisplayBrightness(uint8_t *brightness) {
    if (!brightness) return VR_ERR_DRIVER;
    *brightness = panel.sendBrightness ? DDrvCore_Brightness() : 0;
    return VR_OK;
}
