// Draws the board from its state the way the board's own window does: the
// main grid with its row weights, the strip of finished games, the serve
// circle, the time-out markers and, while one runs, the countdown over it
// all. Font sizes are pixels on the board's screen, scaled to this window.
"use strict";

(function (global) {
    const REFERENCE_SCREEN = { width: 1920, height: 1080 };
    const SMALLEST_FONT_PX = 10;
    const MAIN_COLUMNS = [11.06, 27.81, 11.05, 0.3, 11.05, 27.68, 11.05];
    const STRIP_ROWS = [25.36, 5.04, 34.29, 1.0, 34.3];
    const COUNTDOWN_COLUMNS = [25.42, 49.91, 24.67];
    const COUNTDOWN_ROWS = [25.62, 64.06, 10.31];

    // Cells of the main grid as [column, row, column span, row span]; each
    // pair mirrors about the centre column and swaps with a change of ends.
    const MIRRORED = {
        term: [[0, 0, 3, 1], [4, 0, 3, 1]],
        name: [[0, 2, 2, 1], [5, 2, 2, 1]],
        games: [[2, 2, 1, 1], [4, 2, 1, 1]],
        points: [[1, 4, 2, 1], [4, 4, 2, 1]],
        panel: [[0, 4, 1, 1], [6, 4, 1, 1]],
    };

    function weights(values) {
        return values.map((v) => "minmax(0, " + Math.max(0, Number(v) || 0) + "fr)").join(" ");
    }

    function place(el, cell) {
        el.style.gridColumn = cell[0] + 1 + " / span " + cell[2];
        el.style.gridRow = cell[1] + 1 + " / span " + cell[3];
    }

    function make(tag, className, parent, id) {
        const el = document.createElement(tag);
        if (className) el.className = className;
        if (id) el.id = id;
        if (parent) parent.appendChild(el);
        return el;
    }

    // A label: its text centred in its cell, drawn smaller when too wide.
    function label(parent, id, className) {
        const el = make("div", "lbl" + (className ? " " + className : ""), parent, id);
        make("span", "txt", el);
        return el;
    }

    function setText(el, text) {
        const span = el.firstChild;
        const value = text === null || text === undefined ? "" : String(text);
        if (span.textContent !== value) span.textContent = value;
    }

    // The strip's column widths by match length and the names' length, as
    // margin, names, gap, games won, then gap and width of each game column.
    const STRIP_WIDTHS = {
        3: { short: [24.2, 14, 9], long: [20.2, 22, 9], games: 3 },
        5: { short: [14.8, 14, 9], long: [10.8, 22, 9], games: 5 },
        7: { short: [7.3, 14.2, 8.5], long: [3.8, 21.2, 8.5], games: 7 },
    };

    function stripColumns(bestOf, nameA, nameB) {
        const table = STRIP_WIDTHS[bestOf] || STRIP_WIDTHS[7];
        // UTF-16 code units, as the board counts them.
        const long = nameA.length + nameB.length > 8;
        const [margin, names, cell] = long ? table.long : table.short;
        const cols = [margin, names, 0.4, cell];
        for (let g = 1; g <= 7; g++) {
            const used = g <= table.games;
            cols.push(used ? 0.4 : 0, used ? cell : 0);
        }
        cols.push(margin);
        return cols;
    }

    function side(state, s) {
        return state[s] || { name: "", team: "", games: 0, points: 0, timeoutLeft: false };
    }

    function Board(root) {
        this.root = root;
        root.classList.add("board-root");
        this.frame = make("div", "board", root);
        const g = this.frame;
        this.el = {};
        for (const s of ["A", "B"]) {
            this.el["term" + s] = label(g, "term-" + s, "term");
            this.el["name" + s] = label(g, "name-" + s, "person");
            this.el["games" + s] = label(g, "games-" + s, "games");
            this.el["points" + s] = label(g, "points-" + s, "points");
            const panel = make("div", "panel", g, "panel-" + s);
            this.el["panel" + s] = panel;
            this.el["timeout" + s] = label(panel, "timeout-" + s, "marker");
            setText(this.el["timeout" + s], "T");
            this.el["timeout" + s].title = "暂停";
            const serveCell = make("div", "serve-cell", panel);
            this.el["serve" + s] = make("div", "serve", serveCell, "serve-" + s);
            this.el["minus" + s] = label(panel, "minus-" + s, "marker");
            setText(this.el["minus" + s], "-");
        }
        this.lines = [];
        for (const [id, row] of [["L1", 1], ["L2", 3], ["L3", 5]]) {
            const line = make("div", "hline", g, id);
            place(line, [0, row, 7, 1]);
            this.lines.push(line);
        }
        const centre = make("div", "vline", g, "L-center");
        place(centre, [3, 0, 1, 5]);
        this.lines.push(centre);

        this.strip = make("div", "strip", g, "strip");
        place(this.strip, [1, 6, 5, 1]);
        this.buildStrip();

        this.countdown = make("div", "countdown", root, "countdown");
        this.countdown.hidden = true;
        this.countdown.style.gridTemplateColumns = weights(COUNTDOWN_COLUMNS);
        this.countdown.style.gridTemplateRows = weights(COUNTDOWN_ROWS);
        this.countdownLetter = label(this.countdown, "countdown-kind", "countdown-kind");
        this.countdownNumber = label(this.countdown, "countdown-seconds", "countdown-seconds");

        this.state = null;
        global.addEventListener("resize", () => this.layout());
    }

    Board.prototype.buildStrip = function () {
        const st = this.strip;
        st.style.gridTemplateRows = weights(STRIP_ROWS);
        this.matchName = label(st, "match-name", "strip-text");
        this.matchName.style.gridColumn = "2 / span 3";
        this.matchName.style.gridRow = "1";
        this.headers = [];
        this.cells = { A: [], B: [] };
        for (let g = 1; g <= 7; g++) {
            const head = label(st, "strip-head-" + g, "strip-text");
            setText(head, String(g));
            head.style.gridColumn = String(2 * g + 4);
            head.style.gridRow = "1";
            this.headers.push(head);
        }
        const line = make("div", "strip-line", st, "strip-line");
        line.style.gridColumn = "2 / span 17";
        line.style.gridRow = "2";
        this.stripLine = line;
        this.stripName = {};
        this.stripGames = {};
        for (const [s, row] of [["A", 3], ["B", 5]]) {
            const name = label(st, "strip-name-" + s, "strip-text");
            name.style.gridColumn = "2";
            name.style.gridRow = String(row);
            this.stripName[s] = name;
            const won = make("div", "strip-cell games-cell", st, "strip-games-" + s);
            won.style.gridColumn = "4";
            won.style.gridRow = String(row);
            this.stripGames[s] = label(won, null, "strip-text");
            for (let g = 1; g <= 7; g++) {
                const cell = make("div", "strip-cell game-cell", st, "strip-" + s + "-" + g);
                cell.style.gridColumn = String(2 * g + 4);
                cell.style.gridRow = String(row);
                cell.hidden = true;
                this.cells[s].push({ cell: cell, text: label(cell, null, "strip-text") });
            }
        }
    };

    Board.prototype.update = function (state) {
        this.state = state;
        const colors = state.colors || {};
        const layout = state.layout || {};
        const rows = layout.rowPercents || [15, 15, 55, 15];
        const ends = !!state.endsChanged;
        const root = this.root.style;
        root.setProperty("--background", colors.background || "#ffffff");
        root.setProperty("--font", colors.font || "#000000");
        root.setProperty("--frame", colors.frame || "#ffffff");
        root.setProperty("--team", colors.team || "#000000");
        root.setProperty("--person", colors.person || "#000000");
        root.setProperty("--games", colors.games || "#000000");
        root.setProperty("--score", colors.score || "#000000");
        root.setProperty("--serve", colors.serve || "#ffff00");
        root.setProperty("--win", colors.win || "#008000");
        root.setProperty("--games-back", colors.gamesBack || "#87ceeb");
        root.setProperty("--line", colors.line || "#00ffff");

        this.frame.style.gridTemplateColumns = weights(MAIN_COLUMNS);
        const stripRow = Number(rows[3]) || 0;
        // Rows 1 and 3 keep their half percent; row 5 shows only with the strip.
        this.frame.style.gridTemplateRows = weights([
            rows[0], 0.5, rows[1], 0.5, rows[2], stripRow !== 0 ? 0.6 : 0, stripRow,
        ]);

        for (const [i, s] of [[0, "A"], [1, "B"]]) {
            const d = side(state, s);
            const at = ends ? 1 - i : i;
            for (const part of ["term", "name", "games", "points", "panel"]) {
                place(this.el[part + s], MIRRORED[part][at]);
            }
            setText(this.el["term" + s], d.team);
            setText(this.el["name" + s], d.name);
            setText(this.el["games" + s], d.games);
            setText(this.el["points" + s], d.points);
            this.el["timeout" + s].style.visibility = d.timeoutLeft ? "visible" : "hidden";
            this.el["serve" + s].style.visibility = state.server === s ? "visible" : "hidden";
        }
        // A row of weight 0 squeezes its contents to nothing, padding and all.
        this.strip.hidden = stripRow === 0;
        this.updateStrip(state);
        this.updateCountdown(state);
        this.layout();
    };

    Board.prototype.updateStrip = function (state) {
        const a = side(state, "A");
        const b = side(state, "B");
        const bestOf = Number(state.bestOf) || 7;
        this.strip.style.gridTemplateColumns = weights(stripColumns(bestOf, a.name, b.name));
        setText(this.matchName, state.matchName);
        this.matchName.title = state.matchName || "";
        this.headers.forEach((head, i) => {
            const g = i + 1;
            // Games 1 to 3 always show; 4 and 5, and 6 and 7, by the match's length.
            head.hidden = (g >= 4 && g <= 5 && bestOf <= 4) || (g >= 6 && bestOf <= 6);
        });
        setText(this.stripName.A, a.name);
        setText(this.stripName.B, b.name);
        setText(this.stripGames.A, a.games);
        setText(this.stripGames.B, b.games);
        const finished = state.finished || [];
        for (let g = 0; g < 7; g++) {
            const game = finished[g];
            for (const s of ["A", "B"]) {
                const c = this.cells[s][g];
                c.cell.hidden = !game;
                if (!game) continue;
                setText(c.text, game[s]);
                // Equal points, which a finished game never has, mark B.
                const winner = game.winner || (game.A > game.B ? "A" : "B");
                c.cell.classList.toggle("winner", winner === s);
            }
        }
    };

    Board.prototype.updateCountdown = function (state) {
        const c = state.countdown;
        this.countdown.hidden = !c;
        if (!c) return;
        setText(this.countdownLetter, c.kind === "rest" ? "R" : "T");
        setText(this.countdownNumber, c.secondsLeft);
    };

    Board.prototype.scale = function () {
        const screen = (this.state && this.state.screen) || REFERENCE_SCREEN;
        const w = this.root.clientWidth || global.innerWidth;
        const h = this.root.clientHeight || global.innerHeight;
        return Math.min(w / (screen.width || REFERENCE_SCREEN.width),
            h / (screen.height || REFERENCE_SCREEN.height));
    };

    // Font sizes, line widths and the circles, all of which the board keeps
    // absolute, scaled to this window; then over-wide texts drawn smaller.
    Board.prototype.layout = function () {
        if (!this.state) return;
        const f = this.scale();
        const sizes = (this.state.layout && this.state.layout.fontSizes) || {};
        const px = (v, dflt) => Math.max(1, (Number(v) || dflt) * f);
        const root = this.root.style;
        root.setProperty("--line-width", Math.max(1, 2 * f) + "px");
        root.setProperty("--thin-line", Math.max(1, f) + "px");
        root.setProperty("--pad", Math.max(1, 2 * f) + "px");
        const fonts = [
            [["termA", "termB"], px(sizes.team, 45)],
            [["nameA", "nameB"], px(sizes.person, 50)],
            [["gamesA", "gamesB"], px(sizes.games, 50)],
            [["pointsA", "pointsB"], px(sizes.score, 100)],
            [["timeoutA", "timeoutB", "minusA", "minusB"], px(sizes.timeout, 50)],
        ];
        const all = [];
        for (const [names, size] of fonts) {
            for (const n of names) all.push([this.el[n], size]);
        }
        const stripSize = px(sizes.strip, 16);
        for (const el of this.strip.querySelectorAll(".lbl")) all.push([el, stripSize]);
        // The countdown window takes the points' size for its letter.
        all.push([this.countdownLetter, px(sizes.score, 80)]);
        all.push([this.countdownNumber, px(sizes.timer, 80)]);
        for (const [el, size] of all) el.style.fontSize = size + "px";

        const side = 0.75 * this.el.panelA.clientWidth;
        for (const s of ["A", "B"]) {
            this.el["serve" + s].style.width = side + "px";
            this.el["serve" + s].style.height = side + "px";
        }
        for (const [el, size] of all) fit(el, size);
    };

    // Like the board's labels: a text wider than its cell is drawn smaller,
    // down to the smallest size, and cut with an ellipsis below it.
    function fit(el, size) {
        const span = el.firstChild;
        if (!span || el.offsetParent === null) return;
        const room = el.clientWidth;
        span.classList.remove("cut");
        if (room <= 0 || span.scrollWidth <= room) return;
        let next = Math.floor((size * room) / span.scrollWidth);
        next = Math.max(Math.min(next, size), Math.min(SMALLEST_FONT_PX, size));
        el.style.fontSize = next + "px";
        while (next > SMALLEST_FONT_PX && span.scrollWidth > room) {
            next -= 1;
            el.style.fontSize = next + "px";
        }
        if (span.scrollWidth > room) span.classList.add("cut");
    }

    global.Board = Board;
    global.stripColumns = stripColumns;
})(window);
