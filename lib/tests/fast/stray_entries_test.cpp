// The entries are taken only from the driver: with a driver that has none
// and another library exporting both names loaded before it, the clear and
// the image stay per pixel and the stranger is never called.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "VRLib.h"
#include "fake_driver.h"

extern "C" int g_strayCalls;

namespace {

void noKey(uint32_t, uint32_t) {}

TEST(FastEntries, AreNeverTakenFromALibraryThatIsNotTheDriver) {
    ASSERT_NE(dlsym(RTLD_DEFAULT, "DDrv_FillRect"), nullptr) << "the stray entries are not loaded";
    fake::reset(8, 4);
    ASSERT_EQ(VR_InitVRLib(noKey), VR_OK);
    VR_SetUpdateMode(VR_UPDATE_MANUAL);
    EXPECT_EQ(VR_ClearScreen(), VR_OK);
    const uint8_t rgb[] = {1, 2, 3, 4, 5, 6};
    const VR_GIMPBitmap image{{'G', 'M'}, 0, 0, 2, 1, 3, {0, 9, 9, 9}, {0, 0, 0}, rgb};
    const VR_Point at{0, 0};
    EXPECT_EQ(VR_DrawGIMPBitmap(&at, &image), VR_OK);
    EXPECT_EQ(g_strayCalls, 0);
    EXPECT_EQ(fake::count(fake::Fn::SetPixel), 8u * 4 + 2) << "every pixel through the driver's own function";
    VR_DeInitVRLib();
}

}  // namespace
