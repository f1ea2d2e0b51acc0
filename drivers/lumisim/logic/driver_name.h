#pragma once

// The name that starts every line the shared logic writes on standard
// error. The browser driver builds the same files under its own name, so a
// user reads which driver spoke.
#ifndef DDRV_LOG_NAME
#define DDRV_LOG_NAME "DDrv_Lumisim"
#endif
