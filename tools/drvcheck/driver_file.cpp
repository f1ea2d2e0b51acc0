#include "driver_file.h"

#include <elf.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "read_file.h"

namespace drvcheck {

std::string driverPath(const std::string &argument) {
    return argument.find('/') == std::string::npos ? "./" + argument : argument;
}

namespace {

// Far beyond any driver, debug information and sanitizer included.
constexpr size_t kMaxDriverBytes = size_t(1) << 30;

template <typename T>
bool readAt(const std::vector<uint8_t> &file, uint64_t offset, T &out) {
    if (offset > file.size() || file.size() - offset < sizeof out) return false;
    std::memcpy(&out, file.data() + offset, sizeof out);
    return true;
}

bool isSanitizerRuntime(const std::string &name) {
    for (const char *runtime :
         {"libasan.so", "libtsan.so", "libubsan.so", "liblsan.so", "libhwasan.so", "libmsan.so"})
        if (name.compare(0, std::strlen(runtime), runtime) == 0) return true;
    return false;
}

const char *sanitizerNamed(const std::string &text) {
    if (text.find("asan") != std::string::npos) return "AddressSanitizer";
    if (text.find("tsan") != std::string::npos) return "ThreadSanitizer";
    if (text.find("ubsan") != std::string::npos) return "UndefinedBehaviorSanitizer";
    if (text.find("msan") != std::string::npos) return "MemorySanitizer";
    return "a sanitizer";
}

std::string firstLine(const std::string &text) {
    const size_t start = text.find_first_not_of(" \n=0123456789");
    if (start == std::string::npos) return {};
    std::string line = text.substr(start, text.find('\n', start) - start);
    return line.size() > 160 ? line.substr(0, 160) + "..." : line;
}

}  // namespace

std::vector<uint8_t> readDriverFile(const std::string &path) {
    return vrcommon::readFile(path, kMaxDriverBytes);
}

// The dynamic section's DT_NEEDED names, read through the section headers
// (64-bit ELF of this machine's byte order; anything else gives "").
std::string sanitizerRuntimeOf(const std::vector<uint8_t> &file) {
    Elf64_Ehdr header;
    if (!readAt(file, 0, header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
        header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_shentsize != sizeof(Elf64_Shdr) ||
        header.e_shnum > 4096)
        return {};
    std::vector<Elf64_Shdr> sections(header.e_shnum);
    for (size_t i = 0; i < sections.size(); ++i)
        if (!readAt(file, header.e_shoff + i * sizeof(Elf64_Shdr), sections[i])) return {};
    for (const Elf64_Shdr &dynamic : sections) {
        if (dynamic.sh_type != SHT_DYNAMIC || dynamic.sh_link >= sections.size()) continue;
        const Elf64_Shdr &strings = sections[dynamic.sh_link];
        for (uint64_t at = 0; at + sizeof(Elf64_Dyn) <= dynamic.sh_size && at < (1u << 20);
             at += sizeof(Elf64_Dyn)) {
            Elf64_Dyn entry;
            if (!readAt(file, dynamic.sh_offset + at, entry) || entry.d_tag == DT_NULL) break;
            if (entry.d_tag != DT_NEEDED || entry.d_un.d_val >= strings.sh_size) continue;
            const uint64_t start = strings.sh_offset + entry.d_un.d_val;
            if (start >= file.size()) continue;
            const auto *name = reinterpret_cast<const char *>(file.data() + start);
            const std::string needed(name, strnlen(name, file.size() - start));
            if (isSanitizerRuntime(needed)) return needed;
        }
    }
    return {};
}

std::string loadFailure(const std::string &path, const std::vector<uint8_t> &file, const Outcome &probe) {
    const std::string runtime = sanitizerRuntimeOf(file);
    if (!runtime.empty())
        return "cannot load " + path + ": it was built with " + sanitizerNamed(runtime) + " and needs " +
               runtime + " loaded first: run LD_PRELOAD=" + runtime + " vr_drvcheck ... " + path;
    const std::string &why = probe.reason;
    if (why.find("undefined symbol: __") != std::string::npos &&
        (why.find("san_") != std::string::npos || why.find("__ubsan") != std::string::npos))
        return "cannot load " + path + ": it was built with " + sanitizerNamed(why) +
               "; preload the runtime of the compiler that built it (LD_PRELOAD=$(cc -print-file-name=lib" +
               (why.find("tsan") != std::string::npos ? "tsan" : "asan") + ".so))";
    const std::string said = firstLine(probe.output);
    return "cannot load " + path + ": " + why + (said.empty() ? "" : " (it said: " + said + ")");
}

}  // namespace drvcheck
