// A stand-in for a file manager in the desktop tests: a small window at the screen's top-left offers
// the files named on the command line as a text/uri-list drag, and the X server's test extension moves
// the real pointer from it to the given screen point and lets go there. The drop so travels the window
// system's own drag-and-drop protocol into the window under that point, as one from a file manager does.
//
//   drop-source X Y FILE...   exits 0 once the drag has ended, 1 when it was refused or timed out
//
// With --pointer it only drags the real pointer, for a drag that starts inside the studio window:
//
//   drop-source --pointer FROM_X FROM_Y X Y
//
// Either form may begin with --release-when FILE: the pointer then hovers over the point until FILE
// exists, so that a test lets go only once the page has seen the drag there (a loaded machine delivers
// the window system's drag messages late, and an early release drops where the page last saw it).
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <X11/extensions/XTest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Drag {
  std::vector<std::string> uris;
  int from_x = 10;
  int from_y = 10;
  int x = 0;
  int y = 0;
  int step = 0;
  bool released = false;
  bool ended = false;
  bool dropped = false;
  Display* display = nullptr;
  // The drag as this program's window started it; none for a drag that starts in another program.
  GdkDragContext* context = nullptr;
};

constexpr int kSteps = 20;
// Moves on the spot before letting go: at least the first number, and while the target has not yet
// accepted the drag, up to the second (a loaded machine answers late; letting go before it has would
// refuse the drop).
constexpr int kHoverSteps = 5;
constexpr int kLongestHover = 250;
constexpr int kLongestHoverForRelease = 1000;
constexpr guint kReleaseWaitMs = 40 * (kSteps + kLongestHoverForRelease) + 5000;

const char* release_when = nullptr;

void move(Drag& drag, int x, int y) {
  XTestFakeMotionEvent(drag.display, -1, x, y, CurrentTime);
  XFlush(drag.display);
}

// A drag from another program is not seen here: it gets a hover long enough for a busy target.
bool ready_to_let_go(const Drag& drag, int hover) {
  if (release_when) return g_file_test(release_when, G_FILE_TEST_EXISTS);
  if (!drag.context) return hover > kHoverSteps * 5;
  return hover > kHoverSteps && gdk_drag_context_get_selected_action(drag.context) != 0;
}

gboolean next_step(gpointer data) {
  auto& drag = *static_cast<Drag*>(data);
  if (drag.step == 0) {
    move(drag, drag.from_x, drag.from_y);
    XTestFakeButtonEvent(drag.display, 1, True, CurrentTime);
    XFlush(drag.display);
  } else if (drag.step <= kSteps) {
    move(drag, drag.from_x + (drag.x - drag.from_x) * drag.step / kSteps,
         drag.from_y + (drag.y - drag.from_y) * drag.step / kSteps);
  } else if (const int hover = drag.step - kSteps;
             hover <= (release_when ? kLongestHoverForRelease : kLongestHover) && !ready_to_let_go(drag, hover)) {
    move(drag, drag.x + (drag.step % 2), drag.y);
  } else {
    XTestFakeButtonEvent(drag.display, 1, False, CurrentTime);
    XFlush(drag.display);
    drag.released = true;
    return G_SOURCE_REMOVE;
  }
  ++drag.step;
  return G_SOURCE_CONTINUE;
}

}  // namespace

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  if (argc > 2 && std::string(argv[1]) == "--release-when") {
    release_when = argv[2];
    argv += 2;
    argc -= 2;
  }
  if (argc == 6 && std::string(argv[1]) == "--pointer") {
    Drag drag;
    drag.display = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
    drag.from_x = std::atoi(argv[2]);
    drag.from_y = std::atoi(argv[3]);
    drag.x = std::atoi(argv[4]);
    drag.y = std::atoi(argv[5]);
    g_timeout_add(40, next_step, &drag);
    g_timeout_add(release_when ? kReleaseWaitMs : 40 * (kSteps + kHoverSteps * 5 + 8) + 1000, [](gpointer) -> gboolean {
      gtk_main_quit();
      return G_SOURCE_REMOVE;
    }, nullptr);
    gtk_main();
    return drag.released ? 0 : 1;
  }
  if (argc < 4) return 2;
  Drag drag;
  drag.x = std::atoi(argv[1]);
  drag.y = std::atoi(argv[2]);
  for (int index = 3; index < argc; ++index) {
    gchar* uri = g_filename_to_uri(argv[index], nullptr, nullptr);
    if (!uri) return 2;
    drag.uris.emplace_back(uri);
    g_free(uri);
  }

  GtkWidget* window = gtk_window_new(GTK_WINDOW_POPUP);
  gtk_window_move(GTK_WINDOW(window), 0, 0);
  gtk_window_set_default_size(GTK_WINDOW(window), 40, 40);
  GtkWidget* box = gtk_event_box_new();
  gtk_container_add(GTK_CONTAINER(window), box);
  GtkTargetEntry uri_list{const_cast<gchar*>("text/uri-list"), 0, 0};
  gtk_drag_source_set(box, GDK_BUTTON1_MASK, &uri_list, 1, GDK_ACTION_COPY);
  g_signal_connect(box, "drag-data-get",
                   G_CALLBACK(+[](GtkWidget*, GdkDragContext*, GtkSelectionData* data, guint, guint, gpointer self) {
                     auto& drag = *static_cast<Drag*>(self);
                     std::vector<gchar*> uris;
                     for (auto& uri : drag.uris) uris.push_back(uri.data());
                     uris.push_back(nullptr);
                     gtk_selection_data_set_uris(data, uris.data());
                     drag.dropped = true;
                   }),
                   &drag);
  g_signal_connect(box, "drag-begin", G_CALLBACK(+[](GtkWidget*, GdkDragContext* context, gpointer self) {
                     static_cast<Drag*>(self)->context = context;
                   }),
                   &drag);
  g_signal_connect(box, "drag-end", G_CALLBACK(+[](GtkWidget*, GdkDragContext*, gpointer self) {
                     static_cast<Drag*>(self)->ended = true;
                     // Time for the target to ask for the data and finish the drop.
                     g_timeout_add(1500, [](gpointer) -> gboolean {
                       gtk_main_quit();
                       return G_SOURCE_REMOVE;
                     }, nullptr);
                   }),
                   &drag);
  gtk_widget_show_all(window);
  drag.display = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
  g_timeout_add(500, [](gpointer) -> gboolean {
    gtk_main_quit();
    return G_SOURCE_REMOVE;
  }, nullptr);
  gtk_main();  // the window is mapped and drawn
  g_timeout_add(40, next_step, &drag);
  g_timeout_add(release_when ? kReleaseWaitMs + 1500 : 20000, [](gpointer) -> gboolean {
    gtk_main_quit();
    return G_SOURCE_REMOVE;
  }, nullptr);
  gtk_main();
  return drag.ended && drag.dropped ? 0 : 1;
}
