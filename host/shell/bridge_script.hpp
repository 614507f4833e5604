#pragma once

#include <string>
#include <string_view>

namespace pokira {

// Injected at document start into the main frame of every page. It installs window.__pokira, the
// one object page code reaches the host through (invoke, listen, schemeBase; emit is called by the
// host), and routes window.alert and window.confirm to native dialogs. Every reply is an envelope
// {ok, value} or {ok, error} so that a rejection always carries the host's text.
// Under automation the host's dialogs take their answers from the test, so the page's dialogs
// are routed the same way in every run.
//
// The arguments travel as JSON text that the script makes itself: WebKit's own serialisation
// drops a message holding a function, a Symbol, a DOM node or a cycle without a word, and the
// call would never settle. Anything that is not JSON data is rejected here with a message. The
// text carries the run's bridge key, which only this script knows (bridge_message.hpp): the key is
// put into the text as a string made before any page code runs, never by serialising an object that
// holds it, so that no page hook (an Object.prototype.toJSON, a getter) ever sees it.
inline constexpr char kBridgeScriptKeyMark[] = "@BRIDGE_KEY@";
inline constexpr char kBridgeScript[] = R"JS((() => {
  if (window.__pokira) return;
  const handler = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.pokira;
  if (!handler) return;
  const key = "@BRIDGE_KEY@";
  // Taken now, so that page code replacing them later cannot read the key off a message.
  const post = handler.postMessage;
  const apply = Reflect.apply;
  const stringify = JSON.stringify;
  const parse = JSON.parse;
  const prototypeOf = Object.getPrototypeOf;
  const objectPrototype = Object.prototype;
  const keyField = '{"key":' + stringify(key) + ',"cmd":';
  const depthLimit = 64;
  class NotData extends Error {}
  const checkData = (value, depth) => {
    if (value === null || typeof value === "string" || typeof value === "boolean") return;
    if (typeof value === "number") {
      if (!Number.isFinite(value)) throw new NotData("数は有限の値だけを渡せます");
      return;
    }
    if (typeof value !== "object") throw new NotData("引数は JSON のデータだけにしてください（" + typeof value + " は渡せません）");
    if (depth >= depthLimit) throw new NotData("引数の入れ子が深すぎます（" + depthLimit + " 段まで）");
    if (Array.isArray(value)) {
      for (let index = 0; index < value.length; index++) {
        if (value[index] === undefined) throw new NotData("配列に undefined は渡せません");
        checkData(value[index], depth + 1);
      }
      return;
    }
    const prototype = prototypeOf(value);
    if (prototype !== objectPrototype && prototype !== null) {
      throw new NotData("引数は JSON のデータだけにしてください（" + ((value.constructor && value.constructor.name) || "object") + " は渡せません）");
    }
    if (Object.getOwnPropertySymbols(value).length > 0) throw new NotData("引数に Symbol のキーは渡せません");
    for (const name of Object.keys(value)) {
      // An undefined member is left out, as JSON does.
      if (value[name] !== undefined) checkData(value[name], depth + 1);
    }
  };
  const listeners = new Map();
  const invoke = (cmd, args) => {
    const name = String(cmd);
    let text;
    try {
      const data = args === undefined ? {} : args;
      checkData(data, 0);
      text = keyField + stringify(name) + ',"args":' + stringify(data) + "}";
    } catch (error) {
      return Promise.reject(new Error(name + ": " + (error instanceof NotData ? error.message : "引数を JSON にできません: " + String(error && error.message))));
    }
    return apply(post, handler, [text]).then(
      (reply) => {
        const answer = parse(reply);
        if (answer.ok) return answer.value;
        throw new Error(answer.error);
      },
      (error) => {
        throw new Error(typeof error === "string" ? error : (error && error.message) || String(error));
      });
  };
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

// The script with the run's key in place of its mark.
inline std::string bridge_script_with_key(std::string_view key) {
  std::string script = kBridgeScript;
  const std::string_view mark = kBridgeScriptKeyMark;
  script.replace(script.find(mark), mark.size(), key);
  return script;
}

}  // namespace pokira
