// The driver's file as the user names it, and one line on why it did not
// load.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "child_run.h"

namespace drvcheck {

// A bare file name is the file in the current folder, as on any command
// line (dlopen alone would search the library path for it).
std::string driverPath(const std::string &argument);

// The driver file's bytes, read before anything loads it. What is no
// regular file is refused without waiting, naming the path and what it is
// (vrcommon::ReadFileError): dlopen would wait on a FIFO for good.
std::vector<uint8_t> readDriverFile(const std::string &path);

// The sanitizer runtime the library was linked against (its DT_NEEDED
// entry, "libasan.so.8" say), or "".
std::string sanitizerRuntimeOf(const std::vector<uint8_t> &file);

// One line: why loading the driver at path (whose bytes are file) failed,
// from the probe that tried, with the runtime to preload when it was built
// with a sanitizer.
std::string loadFailure(const std::string &path, const std::vector<uint8_t> &file, const Outcome &probe);

}  // namespace drvcheck
