#include "EmfToSvg.h"

#include "MetafileChecks.h"

#include <emf2svg.h>

#include <cstdlib>
#include <vector>

bool EmfToSvg(const std::string& data, std::string& svg, std::string& error) {
    // The decoder reads the header without looking at the length; give it at least a whole header.
    constexpr std::size_t HeaderBytes = 88;
    if (data.size() < HeaderBytes || data.compare(0, 4, "\x01\0\0\0", 4) != 0 ||
        data.compare(40, 4, " EMF") != 0) {
        error = "Die erweiterte Metadatei ist ungültig";
        return false;
    }
    // The decoder trusts the header's offsets and reads wherever they point.
    if (!CheckEmfHeader(data, error))
        return false;
    // The decoder takes a writable buffer; give it a copy.
    std::vector<char> contents(data.begin(), data.end());
    generatorOptions options{};
    // No prefix: asked for one, the decoder writes some closing tags without it (a clip path's
    // "</clipPath></defs>"), which is no well-formed XML and the renderer refuses the whole picture.
    options.nameSpace = const_cast<char*>("");
    options.verbose = false;
    options.emfplus = true;
    options.svgDelimiter = true;
    options.imgWidth = 0; // 0: the metafile's own frame decides the size
    options.imgHeight = 0;

    char* out = nullptr;
    size_t length = 0;
    const int ok = emf2svg(contents.data(), contents.size(), &out, &length, &options);
    if (!ok || out == nullptr || length == 0) {
        std::free(out);
        error = "Die erweiterte Metadatei ist ungültig";
        return false;
    }
    svg.assign(out, length);
    std::free(out);
    return true;
}
