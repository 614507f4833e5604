/** Appends the cache-busting version as the query parameter `v`; without a version the URL is unchanged. */
export function withVersion(url: string, version?: string): string {
  if (version === undefined) return url;
  return `${url}${url.includes("?") ? "&" : "?"}v=${encodeURIComponent(version)}`;
}
