#pragma once

namespace pokira {

// Injected at document start into every page. It installs window.__pokira, the one object page
// code reaches the host through (invoke, listen, schemeBase; emit is called by the host), and
// routes window.alert and window.confirm to native dialogs. Every reply is an envelope
// {ok, value} or {ok, error} so that a rejection always carries the host's text.
// Under automation the host's dialogs take their answers from the test, so the page's dialogs
// are routed the same way in every run.
inline constexpr char kBridgeScript[] = R"JS((() => {
  if (window.__pokira) return;
  const handler = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.pokira;
  if (!handler) return;
  const listeners = new Map();
  const invoke = (cmd, args) =>
    handler.postMessage({ cmd: String(cmd), args: args === undefined ? {} : args }).then(
      (text) => {
        const reply = JSON.parse(text);
        if (reply.ok) return reply.value;
        throw new Error(reply.error);
      },
      (error) => {
        throw new Error(typeof error === "string" ? error : (error && error.message) || String(error));
      });
  const emit = (event, payload) => {
    for (const listener of [...(listeners.get(event) || [])]) {
      try { listener(payload); } catch (error) { console.error(error); }
    }
  };
  const listen = (event, listener) => {
    if (!listeners.has(event)) listeners.set(event, new Set());
    listeners.get(event).add(listener);
    return () => { listeners.get(event).delete(listener); };
  };
  Object.defineProperty(window, "__pokira", {
    value: Object.freeze({ invoke, listen, emit, schemeBase: (scheme) => String(scheme) + "://app/" }),
  });
  const text = (message) => (message === undefined ? "" : String(message));
  window.alert = (message) => { invoke("dialog_message", { text: text(message) }).catch(console.error); };
  window.confirm = (message) => invoke("dialog_confirm", { text: text(message) });
})();)JS";

}  // namespace pokira
