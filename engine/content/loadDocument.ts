import { jsonSyntaxMessage } from "./jsonSyntaxError";
import { refusalReason } from "./refusalReason";

/**
 * Fetches one JSON document. Every failure carries the requested URL so that the player's status line and
 * the studio's message say which file could not be read.
 */
export async function loadDocument(url: string): Promise<unknown> {
  const response = await fetch(url);
  if (!response.ok) {
    throw new Error(`${url} を読めませんでした${await refusalReason(response)}`);
  }
  const text = await response.text();
  // Page servers often answer a missing file with their index page and status 200; reading that as data
  // would only produce a puzzling parse error.
  if (/^\s*</.test(text)) {
    throw new Error(
      `${url} が JSON ではなく HTML を返しました。\nプロジェクトフォルダが見つかっていない可能性があります。`,
    );
  }
  try {
    return JSON.parse(text);
  } catch (error) {
    throw new Error(jsonSyntaxMessage(url, text, (error as Error).message));
  }
}
