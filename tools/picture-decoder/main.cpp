// zw-picture-decoder <emf|wmf> <file>: decodes one metafile and writes its pixels, or a refusal, to
// standard output in the layout of Protocol.h. Meant to be started by the picture loader under limits.
#include "EmfToSvg.h"
#include "Protocol.h"
#include "SvgRender.h"
#include "WmfToSvg.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

using namespace zw::picture_decoder;

// The decoders print diagnostics on standard output; the answer goes to a descriptor of its own.
int g_answer = -1;

bool WriteAll(const void* data, std::size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(g_answer, p, size);
        if (n <= 0)
            return false;
        p += n;
        size -= std::size_t(n);
    }
    return true;
}

int Refuse(const std::string& message) {
    WriteAll(ErrorTag, sizeof ErrorTag);
    WriteAll(message.data(), message.size());
    return 1;
}

void PutUint32(std::uint32_t value, unsigned char* out) {
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<unsigned char>(value >> (8 * i));
}

bool ReadInput(const char* path, std::string& data, std::string& error) {
    error = "Die Datei kann nicht gelesen werden";
    // Non-blocking and checked after opening: a FIFO or device is refused instead of waited on.
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return false;
    struct stat info {};
    const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    if (!regular || info.st_size < 0 || std::uint64_t(info.st_size) > MaxInputBytes) {
        ::close(fd);
        if (regular)
            error = "Die Datei ist zu groß";
        return false;
    }
    data.resize(std::size_t(info.st_size));
    std::size_t used = 0;
    while (used < data.size()) {
        const ssize_t n = ::read(fd, data.data() + used, data.size() - used);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        used += std::size_t(n);
    }
    ::close(fd);
    if (used != data.size())
        return false;
    error.clear();
    return true;
}

} // namespace

int main(int argc, char** argv) {
    g_answer = ::dup(STDOUT_FILENO);
    const int devNull = ::open("/dev/null", O_WRONLY);
    if (g_answer < 0 || devNull < 0 || ::dup2(devNull, STDOUT_FILENO) < 0)
        return 2;
    ::close(devNull);

    if (argc != 3 || (std::strcmp(argv[1], "emf") != 0 && std::strcmp(argv[1], "wmf") != 0))
        return Refuse("Aufruf: zw-picture-decoder emf|wmf <Datei>");

    std::string data, svg, error;
    if (!ReadInput(argv[2], data, error))
        return Refuse(error);
    const bool converted =
        std::strcmp(argv[1], "emf") == 0 ? EmfToSvg(data, svg, error) : WmfToSvg(data, svg, error);
    if (!converted)
        return Refuse(error);
    data.clear();
    data.shrink_to_fit();

    RenderedPixels image;
    if (!RenderSvg(svg, image, error))
        return Refuse(error);

    unsigned char header[12];
    std::memcpy(header, PixelsTag, 4);
    PutUint32(image.width, header + 4);
    PutUint32(image.height, header + 8);
    if (!WriteAll(header, sizeof header) ||
        !WriteAll(image.pixels.data(), image.pixels.size() * sizeof(std::uint32_t)))
        return 3;
    return 0;
}
