#include "wkg_schemes.hpp"

#include <gio/gio.h>
#include <gio/gunixinputstream.h>
#include <libsoup/soup.h>

#include <functional>
#include <string>

#include "gamedata_scheme.hpp"
#include "glib_guard.hpp"
#include "gtk_ptr.hpp"
#include "main_thread.hpp"

namespace pokira {

namespace {

// A large file is read by WebKit from the open file in pieces, which the stream closes at the end.
GObjectPtr<GInputStream> body_stream(SchemeResponse& response, gint64& length) {
  if (response.stream.is_open()) {
    length = static_cast<gint64>(response.stream_size);
    return GObjectPtr<GInputStream>(g_unix_input_stream_new(response.stream.release(), TRUE));
  }
  if (!response.borrowed.empty()) {
    length = static_cast<gint64>(response.borrowed.size());
    GBytes* lasting = g_bytes_new_static(response.borrowed.data(), response.borrowed.size());
    GObjectPtr<GInputStream> stream(g_memory_input_stream_new_from_bytes(lasting));
    g_bytes_unref(lasting);
    return stream;
  }
  // The body is moved into GBytes so that the stream owns it for as long as WebKit reads.
  auto* body = new std::string(std::move(response.body));
  GBytes* bytes = g_bytes_new_with_free_func(body->data(), body->size(),
                                             [](gpointer data) { delete static_cast<std::string*>(data); }, body);
  GObjectPtr<GInputStream> stream(g_memory_input_stream_new_from_bytes(bytes));
  length = static_cast<gint64>(g_bytes_get_size(bytes));
  g_bytes_unref(bytes);
  return stream;
}

void finish(WebKitURISchemeRequest* request, SchemeResponse response) {
  gint64 length = 0;
  const auto stream = body_stream(response, length);

  GObjectPtr<WebKitURISchemeResponse> reply(webkit_uri_scheme_response_new(stream.get(), length));
  webkit_uri_scheme_response_set_status(reply.get(), static_cast<guint>(response.status), nullptr);
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  for (const auto& [name, value] : response.headers) {
    soup_message_headers_append(headers, name.c_str(), value.c_str());
    if (name == "Content-Type") webkit_uri_scheme_response_set_content_type(reply.get(), value.c_str());
  }
  webkit_uri_scheme_response_set_http_headers(reply.get(), headers);
  webkit_uri_scheme_request_finish_with_response(request, reply.get());
}

const char* path_of(WebKitURISchemeRequest* request) {
  const char* path = webkit_uri_scheme_request_get_path(request);
  return path ? path : "/";
}

SchemeResponse guarded(const std::function<SchemeResponse()>& respond) {
  try {
    return respond();
  } catch (const std::exception& error) {
    return SchemeResponse::text_error(std::string("ホストの内部エラー: ") + error.what());
  }
}

struct SchemeJob {
  WebKitURISchemeRequest* request;
  std::function<SchemeResponse()> respond;
  SchemeResponse response;
};

void run_job(gpointer data, gpointer) {
  auto* job = static_cast<SchemeJob*>(data);
  job->response = guarded(job->respond);
  run_on_main_thread([job] {
    finish(job->request, std::move(job->response));
    g_object_unref(job->request);
    delete job;
  });
}

// Files are read off the main thread: a large picture or the first read of a pak would otherwise
// hold the window still. The answer is handed back to the main thread, where WebKit takes it.
void respond_in_background(WebKitURISchemeRequest* request, std::function<SchemeResponse()> respond) {
  static GThreadPool* const pool = g_thread_pool_new(run_job, nullptr, 4, FALSE, nullptr);
  g_object_ref(request);
  g_thread_pool_push(pool, new SchemeJob{request, std::move(respond), {}}, nullptr);
}

void serve_pages(WebKitURISchemeRequest* request, gpointer data) {
  const auto* sources = static_cast<const SchemeSources*>(data);
  without_exceptions("pokira の応答", [&] {
    finish(request, guarded([&] { return page_table_response(sources->pages, path_of(request)); }));
  });
}

void serve_webui(WebKitURISchemeRequest* request, gpointer data) {
  const auto* sources = static_cast<const SchemeSources*>(data);
  without_exceptions("webui の応答", [&] {
    respond_in_background(request, [sources, path = std::string(path_of(request))] {
      return webui_response(sources->web_root, path);
    });
  });
}

void serve_gamedata(WebKitURISchemeRequest* request, gpointer data) {
  const auto* sources = static_cast<const SchemeSources*>(data);
  without_exceptions("gamedata の応答", [&] {
    respond_in_background(request, [sources, path = std::string(path_of(request))] {
      return gamedata_response(*sources->context, path);
    });
  });
}

}  // namespace

std::string scheme_url(const char* scheme, const std::string& path) { return std::string(scheme) + "://app/" + path; }

void register_schemes(WebKitWebContext* web_context, const SchemeSources& sources) {
  auto* data = const_cast<SchemeSources*>(&sources);
  webkit_web_context_register_uri_scheme(web_context, "pokira", serve_pages, data, nullptr);
  webkit_web_context_register_uri_scheme(web_context, "webui", serve_webui, data, nullptr);
  webkit_web_context_register_uri_scheme(web_context, "gamedata", serve_gamedata, data, nullptr);

  // Since WebKitGTK 2.46 a custom scheme serves top-level pages only when it is CORS-enabled; the
  // pages (pokira or webui) fetch gamedata across origins, which its Access-Control header allows.
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(web_context);
  for (const char* scheme : {"pokira", "webui", "gamedata"}) {
    webkit_security_manager_register_uri_scheme_as_secure(security, scheme);
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme);
  }
}

}  // namespace pokira
