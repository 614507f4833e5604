// What the player page shows once it has booted: the page handle's project, or the fatal status.
export function bootedPlayer(session) {
  return session.waitFor(
    `const status = document.getElementById("status");
     if (status && status.classList.contains("fatal")) return { fatal: status.textContent };
     const handle = window.pokira;
     return handle ? { title: handle.project.meta.title, scenes: handle.app.loaded.scenes.length } : null;`,
    (value) => value !== null,
  );
}
