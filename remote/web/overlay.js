// The score bug: side A above side B, as on the board's strip; the corner
// and the height come from the query string, ?corner=tl|tr|bl|br&size=96.
"use strict";

(function () {
    const params = new URLSearchParams(location.search);
    const corner = ["tl", "tr", "bl", "br"].includes(params.get("corner"))
        ? params.get("corner") : "tl";
    const asked = parseInt(params.get("size"), 10);
    const size = Number.isFinite(asked) ? Math.min(Math.max(asked, 24), 1000) : 96;
    const bug = document.getElementById("bug");
    bug.classList.add(corner);
    bug.style.setProperty("--size", size + "px");

    const $ = (id) => document.getElementById(id);
    const text = (id, value) => {
        const v = value === null || value === undefined ? "" : String(value);
        if ($(id).textContent !== v) $(id).textContent = v;
    };

    function show(state) {
        bug.hidden = false;
        const colors = state.colors || {};
        bug.style.setProperty("--serve", colors.serve || "#ffff00");
        bug.style.setProperty("--games-back", colors.gamesBack || "#87ceeb");
        text("ov-match", state.matchName);
        const finished = state.finished || [];
        for (const s of ["A", "B"]) {
            const d = state[s] || {};
            text("ov-name-" + s, d.name);
            text("ov-games-" + s, d.games);
            text("ov-points-" + s, d.points);
            $("ov-serve-" + s).style.visibility = state.server === s ? "visible" : "hidden";
            const done = $("ov-done-" + s);
            done.textContent = "";
            finished.forEach((game, i) => {
                const cell = document.createElement("span");
                cell.id = "ov-game-" + s + "-" + (i + 1);
                cell.textContent = String(game[s]);
                if (game.winner === s) cell.className = "won";
                done.appendChild(cell);
            });
        }
        const c = state.countdown;
        $("ov-countdown").hidden = !c;
        if (c) text("ov-countdown", (c.kind === "rest" ? "局间休息 " : "暂停 ") + c.secondsLeft);
    }

    new LiveFeed(show).start();
})();
