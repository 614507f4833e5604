#include "pixbuf_png.hpp"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include "gtk_ptr.hpp"

namespace pokira {

Result<std::string> pixbuf_png(std::string_view bytes) {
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
  gchar* buffer = nullptr;
  gsize size = 0;
  if (!gdk_pixbuf_save_to_buffer(picture, &buffer, &size, "png", &raw_error, nullptr)) {
    error.reset(raw_error);
    return Error{error ? error->message : "PNG に変換できません"};
  }
  const GCharPtr owned(buffer);
  return std::string(buffer, size);
}

}  // namespace pokira
