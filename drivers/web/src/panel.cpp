// DDrv_Web: the simulated panel in a web page, on the driver skeleton.
// Initialisation reads Lumisim.ini and the board picture from the page's
// folder with the desktop's rules and shows the board; a refresh shows the
// whole frame buffer on the panel's canvas and returns once it is there;
// keys from the page reach the application on a thread of the driver's own.
#include <cstdio>
#include <string>

#include "board_picture.h"
#include "compose.h"
#include "ddrv_core.h"
#include "ini_file.h"
#include "page.h"
#include "page_file.h"
#include "pixel_access.h"
#include "web_state.h"

namespace ddrvweb {

WebState &state() {
    // Never destroyed: the page may still send an event while the program ends.
    static WebState *s = new WebState;
    return *s;
}

void WebState::postKey(void *, uint32_t code, bool pressed) {
    if (state().keys) state().keys->post(code, pressed);
}

}  // namespace ddrvweb

using ddrvweb::state;

namespace {

void configure(VR_DisplayInfo *info) {
    ddrvweb::fetchPageFile(lumisim::kIniFileName);
    state().settings = lumisim::readSettings();
    *info = state().settings.params.info;
}

VR_Status openPanel(VR_DisplayInfo *) {
    auto &s = state();
    const lumisim::DisplayParams &params = s.settings.params;
    const std::string name = ddrvweb::boardPictureName(params.info.xSize, params.info.ySize);
    ddrvweb::fetchPageFile(name.c_str());
    if (DDrvCore_StartCancelled()) return VR_ERR_DRIVER;
    ddrvweb::BoardPicture picture;
    std::string why;
    if (!ddrvweb::loadBoardPicture(name, picture, why)) {
        const std::string message = "Bild nicht gefunden (" + name + ")!";
        // The page's folder is the one place looked in.
        std::fprintf(stderr, "DDrv_Web: %s %s in the page's folder\n", message.c_str(), why.c_str());
        ddrvweb_report(message.c_str());
        return VR_ERR_DRIVER;
    }
    const size_t words = size_t(params.info.xSize) * params.info.ySize;
    try {
        s.frame.assign(words, 0);
        s.shown.assign(words * 4, 0);
    } catch (...) {
        return VR_ERR_DRIVER;
    }
    const ddrvweb::BoardButtons buttons = ddrvweb::boardButtons(picture.width, picture.height);
    const int32_t places[8] = {buttons.power.x,      buttons.power.y,      buttons.power.width,
                               buttons.power.height, buttons.rTaste.x,     buttons.rTaste.y,
                               buttons.rTaste.width, buttons.rTaste.height};
    {
        std::lock_guard lock(s.inputMutex);
        s.keys = std::make_unique<lumisim::KeyDelivery>();
        s.input = ddrvweb::BoardInput(ddrvweb::WebState::postKey, nullptr);
        s.input.setKeyMap(ddrvweb::keyMapFrom(s.settings.keys));
        s.input.setButtons(buttons);
    }
    ddrvweb_open(picture.rgba.data(), picture.width, picture.height, params.xPosDisplay, params.yPosDisplay,
                 params.info.xSize, params.info.ySize, s.settings.zoom, places);
    lumisim::bindPixels(s.frame.data(), params.info.xSize, params.info.ySize);
    return VR_OK;
}

void closePanel() {
    auto &s = state();
    std::unique_ptr<lumisim::KeyDelivery> keys;
    {
        // No key reaches the application after this; the page's events
        // find no delivery.
        std::lock_guard lock(s.inputMutex);
        keys = std::move(s.keys);
    }
    // Releases the keys still held, outside the lock: the page may be
    // posting meanwhile.
    if (keys) keys->stop();
    lumisim::unbindPixels();
    ddrvweb_close();
}

VR_Status refreshPanel() {
    if (!DDrvCore_Bound()) return VR_OK;
    auto &s = state();
    // The page takes R, G, B, A bytes; the word's colour is turned into a
    // picture word first, by the same rule as on the desktop (the key
    // colour turns white).
    uint8_t *out = s.shown.data();
    for (const uint32_t word : s.frame) {
        const uint32_t argb = lumisim::panelPixel(word);
        out[0] = uint8_t(argb >> 16);
        out[1] = uint8_t(argb >> 8);
        out[2] = uint8_t(argb);
        out[3] = 255;
        out += 4;
    }
    ddrvweb_show(s.shown.data());
    return VR_OK;
}

// The whole panel is always shown; the area is not read.
VR_Status refreshPanelArea(const VR_Point *, const VR_Size *) { return refreshPanel(); }

}  // namespace

// Orientation comes from the INI file only; no backlight, contrast or
// brightness to adjust: the skeleton's answers.
extern "C" const DDrvCore_Panel DDrvCore_panel = {
    .configure = configure,
    .open = openPanel,
    .close = closePanel,
    .refresh = refreshPanel,
    .refreshArea = refreshPanelArea,
    .drawn = nullptr,
    .setBacklight = nullptr,
    .sendContrast = nullptr,
    .sendBrightness = nullptr,
    .setOrientation = nullptr,
    .initialContrast = 0,
    .initialBrightness = 0,
    .version = {DDRV_VERSION_MAJOR, DDRV_VERSION_MINOR, DDRV_VERSION_PATCH},
};
