// A web export marks its player page with `<meta name="pokira-build" content="web">`: the page then runs
// in an ordinary browser as a released game whose data lies in the page's own gamedata/ folder.

export function isWebBuild(): boolean {
  return typeof document !== "undefined" && document.querySelector('meta[name="pokira-build"][content="web"]') !== null;
}
