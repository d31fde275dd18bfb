/*
 * Renders SVG text from memory with librsvg onto a cairo ARGB32 surface at the document's rounded
 * size, then copies its rows into RenderedPixels. The size is read and checked against MaxSide and
 * MaxPixels before any surface is allocated. Handle and Surface release the librsvg and cairo
 * objects on every return, and error is set at the start so each early return carries a message.
 */
#include "SvgRender.h"

#include "Protocol.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <cstring>

namespace {

using namespace zw::picture_decoder;

// Owners of the glib and cairo objects, so every early return releases them.
struct Handle {
    RsvgHandle* handle = nullptr;
    ~Handle() {
        if (handle != nullptr)
            g_object_unref(handle);
    }
};
struct Surface {
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    ~Surface() {
        if (cr != nullptr)
            cairo_destroy(cr);
        if (surface != nullptr)
            cairo_surface_destroy(surface);
    }
};

// Returns false only when the document has neither an absolute size nor a view box.
bool DocumentSize(RsvgHandle* handle, double& width, double& height) {
    if (rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height))
        return true;
    // Only relative sizes: fall back to the view box, one unit per pixel.
    gboolean hasWidth = FALSE, hasHeight = FALSE, hasViewBox = FALSE;
    RsvgLength w{}, h{};
    RsvgRectangle viewBox{};
    rsvg_handle_get_intrinsic_dimensions(handle, &hasWidth, &w, &hasHeight, &h, &hasViewBox, &viewBox);
    if (!hasViewBox)
        return false;
    width = viewBox.width;
    height = viewBox.height;
    return true;
}

} // namespace

bool RenderSvg(const std::string& svg, RenderedPixels& out, std::string& error) {
    error = "Die Metadatei ergibt kein darstellbares Bild";
    GError* gerror = nullptr;
    Handle h;
    // No base file: the document can load nothing from outside itself.
    h.handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &gerror);
    if (h.handle == nullptr) {
        g_clear_error(&gerror);
        return false;
    }
    // At 96 dots per inch, a width of 1in becomes 96 pixels.
    rsvg_handle_set_dpi(h.handle, 96.0);

    double width = 0, height = 0;
    // Sizes below half a pixel would round to zero, and NaN compares false, so it would pass the
    // limit checks below.
    if (!DocumentSize(h.handle, width, height) || !std::isfinite(width) || !std::isfinite(height) ||
        width < 0.5 || height < 0.5)
        return false;
    // The limit uses the rounded-up sides: 4096.4 × 4096.4 gives 4097 × 4097 = 16785409 pixels,
    // above 16777216, so it is refused even though it would be drawn at 4096 × 4096.
    if (width > MaxSide || height > MaxSide || std::ceil(width) * std::ceil(height) > double(MaxPixels)) {
        error = "Die Metadatei ist zu groß (" + std::to_string(std::llround(width)) + " × " +
                std::to_string(std::llround(height)) + ")";
        return false;
    }
    const int w = int(std::lround(width)), hgt = int(std::lround(height));

    Surface s;
    s.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, hgt);
    if (cairo_surface_status(s.surface) != CAIRO_STATUS_SUCCESS)
        return false;
    s.cr = cairo_create(s.surface);
    const RsvgRectangle viewport{0, 0, double(w), double(hgt)};
    if (!rsvg_handle_render_document(h.handle, s.cr, &viewport, &gerror)) {
        g_clear_error(&gerror);
        return false;
    }
    // Completes cairo's pending drawing before the pixel memory is read directly.
    cairo_surface_flush(s.surface);

    out.width = std::uint32_t(w);
    out.height = std::uint32_t(hgt);
    out.pixels.resize(std::size_t(w) * std::size_t(hgt));
    const unsigned char* data = cairo_image_surface_get_data(s.surface);
    const int stride = cairo_image_surface_get_stride(s.surface);
    // Rows are copied one at a time because cairo's stride can exceed width × 4, while the output
    // has no padding.
    for (int y = 0; y < hgt; ++y)
        std::memcpy(&out.pixels[std::size_t(y) * std::size_t(w)], data + std::size_t(y) * std::size_t(stride),
                    std::size_t(w) * 4);
    error.clear();
    return true;
}
