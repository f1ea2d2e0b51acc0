#include "read_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace vrcommon {

namespace {

const char *kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "no regular file";
}

// Closes the descriptor on every way out.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

bool tryReadFile(const std::string &path, size_t maxBytes, std::vector<uint8_t> &bytes, std::string &error,
                 Beyond beyond) {
    bytes.clear();
    const auto fail = [&](const std::string &why) {
        error = "cannot read " + path + ": " + why;
        bytes.clear();
        return false;
    };
    // O_NONBLOCK: opening a FIFO with no writer, or a device, must not wait.
    // For a regular file the flag changes nothing.
    const Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
    if (file.fd < 0) {
        error = "cannot open " + path + ": " + std::strerror(errno);
        return false;
    }
    struct stat st;
    if (::fstat(file.fd, &st) != 0) return fail(std::strerror(errno));
    if (!S_ISREG(st.st_mode))
        return fail(std::string("it is ") + kindOf(st.st_mode) + ", not a regular file");
    const auto tooLarge = [&](uint64_t size) {
        return fail("it holds " + std::to_string(size) + " bytes, more than the " + std::to_string(maxBytes) +
                    " allowed");
    };
    const bool refuse = beyond == Beyond::Refuse;
    if (refuse && uint64_t(st.st_size) > maxBytes) return tooLarge(uint64_t(st.st_size));

    // Read to the end rather than trust the size: the file may change
    // meanwhile, and files in /proc say 0. One byte beyond the limit tells
    // that it grew too large.
    bytes.resize(std::min(uint64_t(st.st_size), uint64_t(maxBytes)) + 1);
    size_t have = 0;
    for (;;) {
        if (have == bytes.size()) {
            if (have > maxBytes) {
                if (refuse) return tooLarge(have);
                have = maxBytes;
                break;
            }
            bytes.resize(std::min(maxBytes + 1, have * 2));
        }
        const ssize_t n = ::read(file.fd, bytes.data() + have, bytes.size() - have);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail(std::strerror(errno));
        if (n == 0) break;
        have += size_t(n);
    }
    bytes.resize(have);
    return true;
}

std::vector<uint8_t> readFile(const std::string &path, size_t maxBytes, Beyond beyond) {
    std::vector<uint8_t> bytes;
    std::string error;
    if (!tryReadFile(path, maxBytes, bytes, error, beyond)) throw ReadFileError(error);
    return bytes;
}

}  // namespace vrcommon
