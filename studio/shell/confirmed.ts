/** The host's yes/no box inside the desktop shell (an answer that arrives later), the browser's elsewhere. */
export async function confirmed(question: string): Promise<boolean> {
  return Boolean(await (window.confirm(question) as boolean | Promise<boolean>));
}
