// The board picture "Board_<XSize>_<YSize>.bmp", looked up in the current
// folder, then LUMISIM_BOARD_DIR, then the driver's installed data folder,
// and the window shape made from its key-coloured pixels.
#pragma once

#include <QBitmap>
#include <QImage>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <string>
#include <vector>

namespace lumisim {

// "Board_320_240.bmp" for a 320 x 240 panel.
QString boardPictureName(int xSize, int ySize);

// Where the picture was found (empty when nowhere) and every folder looked
// in, in order.
struct BoardLookup {
    QString path;
    QStringList searched;
};
BoardLookup findBoardPicture(const QString &name);

// The folder the driver's board pictures are installed in, beside the
// driver's own library; empty when that cannot be told.
QString installedDataFolder();

// Loads a BMP (24 or 32 bits, bottom-up or top-down) as a 0xAARRGGBB
// picture (QImage::Format_RGB32). A missing, truncated or garbled file, or
// one that is no regular file, gives a null image and, if asked, why: one
// line naming the file. Never waits on a FIFO or a device.
QImage loadBoardPicture(const QString &path, std::string *why = nullptr);

// True when the bytes hold at least as many as their BMP header says the
// pixels need; Qt's reader accepts a truncated file and fills the rest.
bool bmpComplete(const std::vector<uint8_t> &bytes);

// Clear where the picture is see-through (the key colour), set elsewhere:
// as the window's shape mask it keeps only the board's own pixels.
QBitmap shapeMask(const QImage &picture);

}  // namespace lumisim
