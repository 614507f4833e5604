#include "pixbuf_png.hpp"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <webp/decode.h>

#include "gtk_ptr.hpp"

namespace pokira {
namespace {

using PixbufPtr = GObjectPtr<GdkPixbuf>;

bool is_webp(std::string_view bytes) {
  return bytes.size() >= 12 && bytes.substr(0, 4) == "RIFF" && bytes.substr(8, 4) == "WEBP";
}

// GdkPixbuf has no WebP loader of its own (that is a separate package), so WebP goes through libwebp,
// which the web view links already.
Result<PixbufPtr> decode_webp(std::string_view bytes) {
  int width = 0;
  int height = 0;
  uint8_t* pixels = WebPDecodeRGBA(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &width, &height);
  if (!pixels) return Error{"WebP として読めません"};
  GdkPixbuf* picture = gdk_pixbuf_new_from_data(
      pixels, GDK_COLORSPACE_RGB, TRUE, 8, width, height, width * 4,
      [](guchar* data, gpointer) { WebPFree(data); }, nullptr);
  if (!picture) {
    WebPFree(pixels);
    return Error{"WebP として読めません"};
  }
  return PixbufPtr(picture);
}

Result<PixbufPtr> decode_any(std::string_view bytes) {
  GObjectPtr<GdkPixbufLoader> loader(gdk_pixbuf_loader_new());
  GError* raw_error = nullptr;
  const bool written = gdk_pixbuf_loader_write(loader.get(), reinterpret_cast<const guchar*>(bytes.data()),
                                               bytes.size(), &raw_error);
  // Closing is needed even after a failed write, or the loader complains when it is finalised.
  const bool closed = gdk_pixbuf_loader_close(loader.get(), written ? &raw_error : nullptr);
  GErrorPtr error(raw_error);
  if (!written || !closed) return Error{error ? error->message : "絵として読めません"};
  GdkPixbuf* picture = gdk_pixbuf_loader_get_pixbuf(loader.get());
  if (!picture) return Error{"絵として読めません"};
  // A camera's photo stored sideways with an orientation tag is taken in upright, as viewers show it.
  GdkPixbuf* upright = gdk_pixbuf_apply_embedded_orientation(picture);
  if (!upright) return Error{"絵として読めません"};
  return PixbufPtr(upright);
}

}  // namespace

Result<std::string> pixbuf_png(std::string_view bytes) {
  auto picture = is_webp(bytes) ? decode_webp(bytes) : decode_any(bytes);
  if (!picture) return Error{picture.error()};
  GError* raw_error = nullptr;
  gchar* buffer = nullptr;
  gsize size = 0;
  if (!gdk_pixbuf_save_to_buffer(picture.value().get(), &buffer, &size, "png", &raw_error, nullptr)) {
    const GErrorPtr error(raw_error);
    return Error{error ? error->message : "PNG に変換できません"};
  }
  const GCharPtr owned(buffer);
  return std::string(buffer, size);
}

}  // namespace pokira
