// Real pointer input through WebDriver's input source: the page sees a press at the drawn position,
// with its hit testing, as a mouse would give it.

// Presses the first element matching `selector` whose text is `text` ("" takes the first match), at
// its centre; waits for it to be shown first.
export async function pressButton(session, selector, text, button = 0) {
  const at = await session.waitFor(
    `const found = [...document.querySelectorAll(arguments[0])].find((each) => !arguments[1] || each.textContent.trim() === arguments[1]);
     if (!found || found.disabled) return null;
     const box = found.getBoundingClientRect();
     return box.width > 0 ? { x: Math.round(box.left + box.width / 2), y: Math.round(box.top + box.height / 2) } : null;`,
    Boolean,
    30_000,
    [selector, text],
  );
  await pressAt(session, at.x, at.y, button);
}

export function pressAt(session, x, y, button = 0) {
  return session.command("POST", "/actions", {
    actions: [{ type: "pointer", id: "mouse", parameters: { pointerType: "mouse" }, actions: [
      { type: "pointerMove", origin: "viewport", x, y, duration: 0 },
      { type: "pointerDown", button },
      { type: "pointerUp", button },
    ] }],
  });
}

// Types `text` with real key presses into whatever has the focus.
export function typeKeys(session, text) {
  const keys = [...text].flatMap((key) => [{ type: "keyDown", value: key }, { type: "keyUp", value: key }]);
  return session.command("POST", "/actions", { actions: [{ type: "key", id: "keyboard", actions: keys }] });
}
