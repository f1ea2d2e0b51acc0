// Reads a whole file from disk into memory, refusing what is no regular
// file (a folder, a FIFO, a device) and what is larger than the reader's
// format allows, so that no input makes a program wait or swell.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace vrcommon {

struct ReadFileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The largest PNG file read, by the tools and the drivers alike: far more
// than any panel's picture or image asset needs.
inline constexpr size_t kMaxPngFileBytes = size_t(64) << 20;

// The largest board picture (a BMP) the simulating drivers read: a 32-bit
// picture of 4096 x 4096, far more than any board around a small panel.
inline constexpr size_t kMaxBoardPictureBytes = size_t(64) << 20;

// What a file larger than the limit gets: refused, or read only up to the
// limit (settings files, whose rest is ignored).
enum class Beyond { Refuse, Ignore };

// The bytes of the regular file at path, at most maxBytes of them. Never
// blocks on a FIFO or a device: the file is opened without waiting and
// refused unless it is regular. Throws ReadFileError with one line naming
// the file and the reason ("cannot open PATH: ..." or "cannot read PATH: ...").
std::vector<uint8_t> readFile(const std::string &path, size_t maxBytes, Beyond beyond = Beyond::Refuse);

// The same without exceptions, for the browser build, where a throw ends
// the program: false, with the line in `error` and `bytes` empty.
bool tryReadFile(const std::string &path, size_t maxBytes, std::vector<uint8_t> &bytes, std::string &error,
                 Beyond beyond = Beyond::Refuse);

}  // namespace vrcommon
