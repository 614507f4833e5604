#include "file_drop.hpp"

#include <filesystem>
#include <vector>

#include "gtk_ptr.hpp"

namespace pokira {

void watch_file_drops(WebKitWebView* view, DroppedFiles& dropped) {
  // Connected before WebKit's own handler, which still runs: this one only reads the data.
  g_signal_connect(view, "drag-data-received",
                   G_CALLBACK(+[](GtkWidget*, GdkDragContext*, gint, gint, GtkSelectionData* data, guint, guint,
                                  gpointer self) {
                     gchar** uris = gtk_selection_data_get_uris(data);
                     if (!uris) return;
                     std::vector<std::filesystem::path> paths;
                     for (gchar** uri = uris; *uri; ++uri) {
                       // Only local files: a link dragged from a browser is no file to take in.
                       if (const GCharPtr path(g_filename_from_uri(*uri, nullptr, nullptr)); path) {
                         paths.emplace_back(path.get());
                       }
                     }
                     g_strfreev(uris);
                     if (!paths.empty()) static_cast<DroppedFiles*>(self)->offer(std::move(paths));
                   }),
                   &dropped);
}

}  // namespace pokira
