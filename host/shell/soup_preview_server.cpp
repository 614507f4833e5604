/*
 * Runs an HTTP server on the GLib main loop that gives phones the pages and game data and keeps
 * event streams open to them. start opens the port, fills the shared State and connects the
 * callbacks. Each request then goes through State::handle, which applies the limits, has the
 * request routed and answers with content, a stream or a bare status. publish, restart_devices and
 * the keep-alive timer push text to the open streams through State::send. The callbacks hold a raw
 * pointer to State, so stop must detach them before the state is cleared or freed.
 */
#include "soup_preview_server.hpp"

#include <gio/gio.h>
#include <libsoup/soup.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include "bridge_message.hpp"
#include "glib_guard.hpp"
#include "gtk_ptr.hpp"
#include "local_network.hpp"
#include "preview_access.hpp"
#include "preview_devices.hpp"
#include "preview_route.hpp"

namespace pokira {

namespace {

// Bounds on what one stranger's connections can hold: requests answered at once, open event streams
// (each a phone), and the seconds a client may take to send a request or take an answer.
constexpr unsigned kMaxRequests = 64;
constexpr guint kSocketTimeoutSeconds = 20;
// Seconds between the comment lines that the timer set in start writes to the open streams.
constexpr guint kKeepAliveSeconds = 10;

// An IPv6 address needs brackets to keep its colons apart from the port's: "::1" with port 80
// gives "[::1]:80", while "localhost" gives "localhost:80".
std::string host_and_port(const std::string& address, unsigned port) {
  const bool v6 = address.find(':') != std::string::npos;
  return (v6 ? "[" + address + "]" : address) + ":" + std::to_string(port);
}

// A missing query or name reads as empty text, and a longer value is cut to 64 bytes, which bounds
// what a client can have stored as a device id.
std::string query_value(GHashTable* query, const char* name) {
  if (!query) return {};
  const auto* value = static_cast<const char*>(g_hash_table_lookup(query, name));
  return value ? std::string(value).substr(0, 64) : std::string();
}

// Text that does not start with a number reads as 0, "-5" is raised to 0 and "250000" is lowered
// to 100000, so the cast to unsigned never sees a negative value.
unsigned query_number(GHashTable* query, const char* name) {
  const auto text = query_value(query, name);
  return static_cast<unsigned>(std::clamp(std::strtol(text.c_str(), nullptr, 10), 0L, 100000L));
}

double query_decimal(GHashTable* query, const char* name) {
  const auto text = query_value(query, name);
  return std::clamp(std::strtod(text.c_str(), nullptr), 0.0, 100000.0);
}

// no-store makes the phone ask again on every load, so a reload after a publish does not show an
// older copy.
void answer(SoupServerMessage* message, int status) {
  soup_server_message_set_status(message, static_cast<guint>(status), nullptr);
  soup_message_headers_replace(soup_server_message_get_response_headers(message), "Cache-Control", "no-store");
}

// A large file goes to the phone in pieces read from the open file as each one is written, so that a
// request holds one piece in memory, not the file.
struct FilePieces {
  // A file of 600 KiB read in full pieces goes out as 256, 256 and 88 KiB, and a fourth call to
  // send_next ends the body.
  static constexpr std::size_t kPieceSize = std::size_t{256} << 10;
  FileDescriptor file;
  std::uint64_t left;

  // Appends the next piece, or ends the body once the file is sent. A file that ends early (cut short
  // meanwhile) ends the body short of its announced length, which the phone sees as a failed load.
  void send_next(SoupServerMessage* message) {
    SoupMessageBody* body = soup_server_message_get_response_body(message);
    if (left > 0) {
      const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(kPieceSize, left));
      auto* piece = static_cast<char*>(g_malloc(wanted));
      ssize_t got = 0;
      do {
        got = ::read(file.get(), piece, wanted);
      } while (got < 0 && errno == EINTR);
      if (got > 0) {
        // Counted by what was read, not by what was wanted, since a read may return less; the next
        // call carries on from there.
        left -= static_cast<std::uint64_t>(got);
        // The body takes over the buffer here, so only the path without data frees it.
        soup_message_body_append_take(body, reinterpret_cast<guchar*>(piece), static_cast<gsize>(got));
        // libsoup pauses a message that has nothing left to write, so each added piece has to wake
        // it again.
        soup_server_message_unpause(message);
        return;
      }
      g_free(piece);
      left = 0;
    }
    soup_message_body_complete(body);
    soup_server_message_unpause(message);
  }
};

// Sends a small body whole and a file in pieces, depending on whether the response carries an open
// stream. A 403 from the files goes out as 404, so a phone with the right token sees 403 only from
// the router.
void answer_with(SoupServerMessage* message, SchemeResponse response) {
  // A refusal says only its status: the host's texts name folders of this machine.
  if (response.status != 200) return answer(message, response.status == 403 ? 404 : response.status);
  answer(message, 200);
  std::string content_type = "application/octet-stream";
  for (const auto& [name, value] : response.headers) {
    if (name == "Content-Type") content_type = value;
  }
  if (!response.stream.is_open()) {
    // The body is copied because the response is destroyed when this function returns, before
    // libsoup has written it.
    soup_server_message_set_response(message, content_type.c_str(), SOUP_MEMORY_COPY, response.body.data(),
                                     response.body.size());
    return;
  }
  SoupMessageHeaders* headers = soup_server_message_get_response_headers(message);
  soup_message_headers_set_content_type(headers, content_type.c_str(), nullptr);
  soup_message_headers_set_content_length(headers, static_cast<goffset>(response.stream_size));
  // Without this the body would keep each piece after it was written, and the whole file would
  // gather in memory.
  soup_message_body_set_accumulate(soup_server_message_get_response_body(message), FALSE);
  // The signal connection owns the pieces: its destroy notify deletes them, and closes the file
  // with them, once the handler goes away with the message.
  auto* pieces = new FilePieces{std::move(response.stream), response.stream_size};
  g_signal_connect_data(
      message, "wrote-chunk", G_CALLBACK(+[](SoupServerMessage* written, gpointer data) {
        static_cast<FilePieces*>(data)->send_next(written);
      }),
      pieces, +[](gpointer data, GClosure*) { delete static_cast<FilePieces*>(data); }, GConnectFlags{});
  // "wrote-chunk" comes only after something has been written, so the first piece must be sent by
  // hand.
  pieces->send_next(message);
}

}  // namespace

// Everything one run of the server shares between its callbacks. It lives on the heap behind
// state_, so the pointer given to libsoup and GLib stays valid until the server object is
// destroyed.
struct PreviewServer::State {
  GObjectPtr<SoupServer> server;
  std::optional<PreviewFiles> files;
  std::string token;
  std::vector<std::string> own_hosts;
  std::vector<std::string> urls;
  bool local_network = false;
  PreviewAccess access;
  PreviewDevices devices;
  struct Stream {
    // Not owned. The "finished" handler removes the entry before the message can go away, so this
    // pointer must not be kept elsewhere.
    SoupServerMessage* message;
    std::string device;
  };
  std::vector<Stream> streams;
  // Requests begun and not yet ended, including this one and each open event stream.
  unsigned requests = 0;
  guint keep_alive = 0;

  void send(const std::string& event) {
    for (const auto& stream : streams) {
      SoupMessageBody* body = soup_server_message_get_response_body(stream.message);
      // Copied for each stream, since the caller's text is gone before the main loop writes it
      // out.
      soup_message_body_append(body, SOUP_MEMORY_COPY, event.data(), event.size());
      soup_server_message_unpause(stream.message);
    }
  }

  void forget_stream(SoupServerMessage* message) {
    const auto found = std::find_if(streams.begin(), streams.end(), [&](const Stream& s) { return s.message == message; });
    if (found == streams.end()) return;
    // The device id is read from the entry, so this has to come before the erase.
    devices.disconnect(found->device);
    streams.erase(found);
  }

  void open_stream(SoupServerMessage* message, GHashTable* query) {
    const auto id = query_value(query, "d");
    const char* agent = soup_message_headers_get_one(soup_server_message_get_request_headers(message), "User-Agent");
    const char* remote = soup_server_message_get_remote_host(message);
    PreviewDevices::Device device{remote ? remote : "", std::string(agent ? agent : "").substr(0, 200),
                                  query_number(query, "w"), query_number(query, "h")};
    // Refused before any stream header is set and before the message joins the list, so nothing
    // has to be undone. A successful connect is paired with the disconnect in forget_stream.
    if (id.empty() || !devices.connect(id, std::move(device))) return answer(message, 503);

    answer(message, 200);
    SoupMessageHeaders* headers = soup_server_message_get_response_headers(message);
    // The stream has no length to announce, so it is sent in chunks until the body is completed.
    soup_message_headers_set_encoding(headers, SOUP_ENCODING_CHUNKED);
    soup_message_headers_set_content_type(headers, "text/event-stream", nullptr);
    SoupMessageBody* body = soup_server_message_get_response_body(message);
    soup_message_body_set_accumulate(body, FALSE);
    static constexpr char kReady[] = ": ready\n\n";
    // A line starting with a colon is a comment that event stream readers ignore; it gets the
    // headers and first bytes out at once. The size leaves out the closing NUL, so 9 of the
    // array's 10 bytes are sent.
    soup_message_body_append(body, SOUP_MEMORY_STATIC, kReady, sizeof kReady - 1);
    // A stream is quiet for long stretches; the request timeout is for clients that stall.
    if (GSocket* socket = soup_server_message_get_socket(message)) g_socket_set_timeout(socket, 0);
    g_signal_connect(message, "finished", G_CALLBACK(+[](SoupServerMessage* finished, gpointer data) {
                       static_cast<State*>(data)->forget_stream(finished);
                     }),
                     this);
    streams.push_back({message, id});
  }

  void handle(SoupServerMessage* message, GHashTable* query) {
    const auto now = PreviewAccess::Clock::now();
    const char* remote_host = soup_server_message_get_remote_host(message);
    const std::string remote = remote_host ? remote_host : "";
    // Checked before the token is looked at, so a held-off address gets 429 even with the right
    // one.
    if (access.held_off(remote, now)) return answer(message, 429);
    // "request-started" has already counted this request, so 64 may be open together and the 65th
    // gets 503.
    if (requests > kMaxRequests) return answer(message, 503);

    GUri* uri = soup_server_message_get_uri(message);
    std::string target = g_uri_get_path(uri);
    if (const char* raw_query = g_uri_get_query(uri)) target += std::string("?") + raw_query;
    const int port = g_uri_get_port(uri);
    // Put into the same host:port form as own_hosts. A URI without a port gives -1, which becomes
    // HTTP's default of 80.
    const std::string host = host_and_port(g_uri_get_host(uri) ? g_uri_get_host(uri) : "", port > 0 ? port : 80);

    const auto route = route_preview_request({soup_server_message_get_method(message), target, host}, token, own_hosts);
    switch (route.kind) {
      case PreviewRoute::Kind::Refused:
        // Only a 403 from the router counts as a wrong token; other refusals leave the address's
        // record alone.
        if (route.status == 403) access.note_wrong_token(remote, now);
        return answer(message, route.status);
      case PreviewRoute::Kind::Page:
        // files is filled here because start sets it before it adds the handler that leads to this
        // call.
        return answer_with(message, files->page(route.path));
      case PreviewRoute::Kind::GameData:
        return answer_with(message, files->game_data(route.path));
      case PreviewRoute::Kind::Events:
        return open_stream(message, query);
      case PreviewRoute::Kind::Report:
        devices.report(query_value(query, "d"), query_decimal(query, "ms"), query_decimal(query, "worst"));
        return answer(message, 204);
    }
  }
};

PreviewServer::PreviewServer() : state_(std::make_unique<State>()) {}

// Stopping first removes the timer and the signal handlers that point into State, which is freed
// right after.
PreviewServer::~PreviewServer() { stop(); }

bool PreviewServer::running() const { return state_->server != nullptr; }

void PreviewServer::stop() {
  State& state = *state_;
  if (state.keep_alive) g_source_remove(std::exchange(state.keep_alive, 0U));
  for (const auto& stream : state.streams) {
    // Disconnected before the body is completed, or forget_stream could erase from the vector this
    // loop is walking.
    g_signal_handlers_disconnect_by_data(stream.message, &state);
    soup_message_body_complete(soup_server_message_get_response_body(stream.message));
    soup_server_message_unpause(stream.message);
  }
  state.streams.clear();
  if (state.server) {
    // The counting handlers go first, so requests cut off by the disconnect no longer touch the
    // counter.
    g_signal_handlers_disconnect_by_data(state.server.get(), &state);
    soup_server_disconnect(state.server.get());
    state.server.reset();
  }
  state.devices = {};
  state.access = {};
  state.requests = 0;
  state.files.reset();
  state.own_hosts.clear();
  state.urls.clear();
}

// Ends any earlier run, then opens the port and fills State. The server is stored only at the end,
// so a failure on the way leaves running() false.
Result<PreviewServer::Started> PreviewServer::start(PreviewFiles files, bool local_network) {
  stop();
  State& state = *state_;
  state.token = new_bridge_key();
  if (state.token.empty()) return Error{"乱数を得られないため、スマホ用の公開を始められません"};

  // raw-paths keeps percent escapes as the client sent them, so the router sees the path
  // undecoded.
  GObjectPtr<SoupServer> server(SOUP_SERVER(g_object_new(SOUP_TYPE_SERVER, "raw-paths", TRUE, "server-header", "", nullptr)));
  GError* raw_error = nullptr;
  // Port 0 lets the system choose a free port. It is read back below and used for the network
  // addresses too, so all URLs share one port.
  if (!soup_server_listen_local(server.get(), 0, SOUP_SERVER_LISTEN_IPV4_ONLY, &raw_error)) {
    GErrorPtr error(raw_error);
    return Error{std::string("スマホ用の公開を始められません: ") + error->message};
  }
  unsigned port = 0;
  GSList* uris = soup_server_get_uris(server.get());
  if (uris) port = static_cast<unsigned>(g_uri_get_port(static_cast<GUri*>(uris->data)));
  g_slist_free_full(uris, reinterpret_cast<GDestroyNotify>(g_uri_unref));

  std::vector<std::string> addresses;
  if (local_network) {
    for (const auto& address : local_network_addresses()) {
      GObjectPtr<GSocketAddress> socket_address(g_inet_socket_address_new_from_string(address.c_str(), port));
      if (!socket_address) continue;
      // An address that cannot be listened on is skipped; start fails only when none of them
      // works.
      if (soup_server_listen(server.get(), socket_address.get(), static_cast<SoupServerListenOptions>(0), &raw_error)) {
        addresses.push_back(address);
      } else {
        GErrorPtr error(raw_error);
        // GLib expects a null error pointer on entry, so it is cleared before the next address is
        // tried.
        raw_error = nullptr;
      }
    }
    if (addresses.empty()) {
      soup_server_disconnect(server.get());
      return Error{"この機械には同じネットワークの機器から届くアドレスがありません（Wi-Fi や有線の接続を確かめてください）"};
    }
  }
  // Loopback comes last so that the first URL, the one made into a QR code, is a network address
  // when there is one.
  addresses.emplace_back("127.0.0.1");

  state.own_hosts = {host_and_port("localhost", port)};
  for (const auto& address : addresses) {
    state.own_hosts.push_back(host_and_port(address, port));
    state.urls.push_back("http://" + host_and_port(address, port) + "/" + state.token + "/");
  }
  state.local_network = local_network;
  state.files.emplace(std::move(files));

  g_signal_connect(server.get(), "request-started", G_CALLBACK(+[](SoupServer*, SoupServerMessage* message, gpointer data) {
                     ++static_cast<State*>(data)->requests;
                     if (GSocket* socket = soup_server_message_get_socket(message)) {
                       g_socket_set_timeout(socket, kSocketTimeoutSeconds);
                     }
                   }),
                   &state);
  for (const char* ended : {"request-finished", "request-aborted"}) {
    g_signal_connect(server.get(), ended, G_CALLBACK(+[](SoupServer*, SoupServerMessage*, gpointer data) {
                       auto* self = static_cast<State*>(data);
                       // The check keeps the unsigned count from wrapping below 0 to a huge
                       // number, which would refuse all requests.
                       if (self->requests > 0) --self->requests;
                     }),
                     &state);
  }
  soup_server_add_handler(
      server.get(), nullptr,
      +[](SoupServer*, SoupServerMessage* message, const char*, GHashTable* query, gpointer data) {
        // libsoup calls this from C code, which a C++ exception must not pass through.
        without_exceptions("スマホ用の公開の応答", [&] { static_cast<State*>(data)->handle(message, query); });
      },
      &state, nullptr);
  // Between events a stream writes nothing, and a dropped connection may show only when something
  // is written to it.
  state.keep_alive = g_timeout_add_seconds(kKeepAliveSeconds, +[](gpointer data) -> gboolean {
    static_cast<State*>(data)->send(": keep\n\n");
    return G_SOURCE_CONTINUE;
  }, &state);
  state.server = std::move(server);
  return Started{state.urls, local_network};
}

void PreviewServer::publish(PreviewFiles::Documents documents) {
  State& state = *state_;
  // Documents published while no preview is running are dropped, not kept for the next start.
  if (!state.files) return;
  const auto changed = state.files->set_documents(std::move(documents));
  if (changed.empty()) return;
  const nlohmann::json paths(changed);
  // The compact dump holds no line breaks, which would end the data line early; the blank line
  // after it ends the event. One changed path "a" is sent as data: ["a"].
  state.send("event: changed\ndata: " + paths.dump() + "\n\n");
}

// The empty object is there because browsers do not deliver an event whose data is empty.
void PreviewServer::restart_devices() { state_->send("event: restart\ndata: {}\n\n"); }

nlohmann::ordered_json PreviewServer::status() const {
  const State& state = *state_;
  return {{"running", running()},
          {"urls", state.urls},
          {"localNetwork", state.local_network},
          {"devices", state.devices.to_json()},
          {"wrongTokens", state.access.wrong_tokens()},
          {"heldOff", state.access.held_off_requests()}};
}

}  // namespace pokira
