// The studio's phone preview marks its player page with `<meta name="pokira-live" content="on">`: the
// page then follows the studio's edits over the server's event stream.
export function isLivePreview(): boolean {
  return typeof document !== "undefined" && document.querySelector('meta[name="pokira-live"][content="on"]') !== null;
}
