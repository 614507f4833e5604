/**
 * The host answers every refusal of its schemes with its reason as UTF-8 plain text (a damaged pak, a
 * link it does not follow, a disk error); anything else (a web server's error page) is no reason, so
 * then only the status is given.
 */
const HOST_REASON_TYPE = "text/plain; charset=utf-8";

/** What follows "… を読めませんでした": ": " and the host's reason, or the status in brackets. */
export async function refusalReason(response: Response): Promise<string> {
  if (response.headers.get("Content-Type") === HOST_REASON_TYPE) {
    const text = (await response.text().catch(() => "")).trim();
    if (text !== "") return `: ${text}`;
  }
  return ` (${response.status})`;
}
