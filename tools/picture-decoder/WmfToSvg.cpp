#include "WmfToSvg.h"

#include "MetafileChecks.h"

#include <libwmf/api.h>
#include <libwmf/svg.h>

#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

// Releases the decoder whichever way the conversion ends.
struct Api {
    wmfAPI* api = nullptr;
    ~Api() {
        if (api != nullptr)
            wmf_api_destroy(api);
    }
};

constexpr char XlinkDeclaration[] = "xmlns:xlink=";

} // namespace

void PlaceImagesOnce(std::string& svg) {
    constexpr char Tag[] = "<image ";
    for (std::size_t at = svg.find(Tag); at != std::string::npos; at = svg.find(Tag, at + 1)) {
        float x, y, width, height, scaleX, scaleY, moveX, moveY;
        int used = -1;
        // The decoder's exact layout (C locale); anything else is left as it is.
        if (std::sscanf(svg.c_str() + at,
                        "<image x=\"%f\" y=\"%f\" width=\"%f\" height=\"%f\"\n\ttransform=\"matrix(%f 0 0 %f "
                        "%f %f)\"%n",
                        &x, &y, &width, &height, &scaleX, &scaleY, &moveX, &moveY, &used) != 8 ||
            used <= 0 || scaleX == 0 || scaleY == 0)
            continue;
        char placed[256];
        const int length =
            std::snprintf(placed, sizeof placed,
                          "<image x=\"0\" y=\"0\" width=\"%f\" height=\"%f\" "
                          "preserveAspectRatio=\"none\"\n\ttransform=\"matrix(%f 0 0 %f %f %f)\"",
                          double(width / scaleX), double(height / scaleY), double(scaleX), double(scaleY),
                          double(moveX), double(moveY));
        if (length > 0 && std::size_t(length) < sizeof placed)
            svg.replace(at, std::size_t(used), placed, std::size_t(length));
    }
}

void DeclareXlinkNameSpace(std::string& svg) {
    const std::size_t root = svg.find("<svg");
    const std::size_t rootEnd = svg.find('>', root);
    if (root == std::string::npos || rootEnd == std::string::npos ||
        svg.find(XlinkDeclaration, root) < rootEnd)
        return;
    svg.insert(root + 4, " xmlns:xlink=\"http://www.w3.org/1999/xlink\"");
}

bool WmfToSvg(const std::string& data, std::string& svg, std::string& error) {
    error = "Die Metadatei ist ungültig";
    // wmf_mem_open reads from a writable buffer; give it a copy that outlives the decoder.
    std::vector<unsigned char> contents(data.begin(), data.end());
    if (contents.empty())
        return false;
    // A placeable header states the picture's size; an empty one is no picture (libwmf would make 1 × 1).
    if (contents.size() >= 22 && contents[0] == 0xD7 && contents[1] == 0xCD && contents[2] == 0xC6 &&
        contents[3] == 0x9A) {
        const auto word = [&](int offset) {
            return std::int16_t(contents[offset] | contents[offset + 1] << 8);
        };
        if (word(10) <= word(6) || word(12) <= word(8)) {
            error = "Die Metadatei hat keine Größe";
            return false;
        }
    }

    // The decoder reads a bitmap with an unknown header without end; refused here, the file costs no
    // wait for the loader's time limit.
    if (!CheckWmfRecords(data, error))
        return false;

    wmfAPI_Options options{};
    options.function = wmf_svg_function;
    const unsigned long flags = WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL;
    Api holder;
    if (wmf_api_create(&holder.api, flags, &options) != wmf_E_None)
        return false;
    wmfAPI* api = holder.api;

    wmf_svg_t* device = WMF_SVG_GetData(api);
    device->out = wmf_stream_create(api, nullptr); // in memory
    device->flags |= WMF_SVG_INLINE_IMAGES;        // never write image files beside the output
    if (device->out == nullptr)
        return false;

    if (wmf_mem_open(api, contents.data(), static_cast<long>(contents.size())) != wmf_E_None)
        return false;
    wmfD_Rect bbox{};
    if (wmf_scan(api, 0, &bbox) != wmf_E_None)
        return false;
    unsigned int width = 0, height = 0;
    // The size at screen resolution, as the metafile's own header gives it.
    if (wmf_display_size(api, &width, &height, 96, 96) != wmf_E_None || width == 0 || height == 0)
        return false;
    device->bbox = bbox;
    device->width = width;
    device->height = height;
    if (wmf_play(api, 0, &bbox) != wmf_E_None)
        return false;

    char* out = nullptr;
    unsigned long length = 0;
    wmf_stream_destroy(api, device->out, &out, &length);
    device->out = nullptr;
    if (out == nullptr || length == 0)
        return false;
    svg.assign(out, length); // the buffer belongs to the decoder and goes with it
    DeclareXlinkNameSpace(svg);
    PlaceImagesOnce(svg);
    error.clear();
    return true;
}
