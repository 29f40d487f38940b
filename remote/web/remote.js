// The phone page: pairs with the PIN, shows the live score and sends the
// umpire's commands. Every command carries the version this page last saw,
// so a point typed on the board meanwhile makes the board refuse it
// instead of counting a point twice.
"use strict";

(function () {
    const $ = (id) => document.getElementById(id);
    const text = (el, value) => {
        const v = value === null || value === undefined ? "" : String(value);
        if (el.textContent !== v) el.textContent = v;
    };

    const LINK_TEXT = {
        live: "已连接记分牌",
        polling: "实时通道中断，正在定时刷新",
        offline: "网络中断，正在重连…",
    };

    const BLOCKED_TEXT = {
        box: "记分牌上有提示框未关闭，请操作员先处理。",
        settings: "记分牌的设置窗口正打开，暂不能操作。",
        countdown: "倒计时进行中，请先结束倒计时。",
    };

    let state = null;
    let busy = false;
    let paired = false;

    function say(message, kind) {
        const el = $("message");
        el.className = "message " + (kind || "info");
        text(el, message);
    }

    function show(s) {
        state = s;
        const colors = s.colors || {};
        document.body.style.setProperty("--serve", colors.serve || "#ffff00");
        document.body.style.setProperty("--games-back", colors.gamesBack || "#87ceeb");
        // The halves and the side buttons sit where the board draws the sides.
        document.body.classList.toggle("swapped", !!s.endsChanged);
        for (const side of ["A", "B"]) {
            const d = s[side] || {};
            text($("r-team-" + side), d.team);
            text($("r-name-" + side), d.name);
            text($("r-games-" + side), d.games);
            text($("r-points-" + side), d.points);
            $("r-serve-" + side).style.visibility = s.server === side ? "visible" : "hidden";
            $("r-timeout-" + side).style.visibility = d.timeoutLeft ? "visible" : "hidden";
            for (const el of document.querySelectorAll(".who-" + side)) text(el, d.name);
        }
        text($("game-no"), s.matchOver ? "比赛结束" : "第 " + s.game + " 局 · " + s.bestOf + " 局制");
        const done = $("r-done");
        done.textContent = "";
        (s.finished || []).forEach((g, i) => {
            const span = document.createElement("span");
            span.id = "r-game-" + (i + 1);
            span.textContent = g.A + ":" + g.B;
            done.appendChild(span);
        });
        const c = s.countdown;
        $("r-countdown").hidden = !c;
        if (c) text($("r-countdown"), (c.kind === "rest" ? "局间休息 " : "暂停 ") + c.secondsLeft + " 秒");
        // Said before a tap, so that the umpire knows why the board would refuse.
        $("blocked").hidden = !s.blocked;
        if (s.blocked) text($("blocked"), BLOCKED_TEXT[s.blocked] || "记分牌暂不接受操作：" + s.blocked);
        $("btn-endCountdown").classList.toggle("attention", !!c);
        // A decided game waits for next game: the button says so.
        $("btn-nextGame").classList.toggle("attention", !!s.gameDecided && !s.matchOver);
    }

    const feed = new LiveFeed(show, (status) => {
        const el = $("link");
        el.className = "link " + status;
        text(el, LINK_TEXT[status] || status);
    });

    function setPaired(yes) {
        paired = yes;
        $("pair").hidden = yes;
        $("pad").hidden = !yes;
        if (!yes) $("pin").focus();
    }

    function setBusy(yes) {
        busy = yes;
        for (const b of document.querySelectorAll("#pad .btn")) b.disabled = yes;
    }

    // A command the board has not answered in this time frees the buttons
    // again; its version keeps a late one from counting twice.
    const ANSWER_TIMEOUT_MS = 8000;

    function post(path, body) {
        const abort = new AbortController();
        const timer = setTimeout(() => abort.abort(), ANSWER_TIMEOUT_MS);
        return fetch(path, {
            method: "POST",
            headers: { "Content-Type": "application/json" },
            body: JSON.stringify(body),
            credentials: "same-origin",
            cache: "no-store",
            signal: abort.signal,
        })
            .then((r) =>
                r.json().then((data) => ({ status: r.status, data }), () => ({ status: r.status, data: {} })))
            .finally(() => clearTimeout(timer));
    }

    function unanswered(error) {
        return error && error.name === "AbortError"
            ? "记分牌没有回应（可能有提示框未关闭），请看清比分后再操作。"
            : "网络不通，命令未送达记分牌。";
    }

    function refusal(status, data) {
        const error = data.error;
        if (error === "stale" || status === 409)
            return "记分牌上的比分已变化，已刷新为最新比分，请看清后再操作。";
        if (error === "blocked" || status === 423)
            return BLOCKED_TEXT[data.reason] || "记分牌暂不接受操作：" + (data.reason || "");
        if (error === "save" || status === 500)
            return "保存失败：" + (data.reason || "未知原因").replace(/[.。]\s*$/, "") + "。记分牌上也已提示。";
        if (error === "refused" || status === 422)
            return "记分牌拒绝了此操作：" + (data.reason || "");
        if (status === 403) return "请求被拒绝：请从记分牌给出的地址打开本页。";
        if (status === 429) return "请求过多，请稍后再试。";
        if (status === 404) return "记分牌不认识这个命令。";
        if (status === 413 || status === 400) return "请求无效（" + status + "）。";
        return "操作未完成（" + status + "）。";
    }

    function send(command) {
        if (busy) return;
        if (!state) {
            say("还没有收到记分牌的比分，请稍候。", "error");
            return;
        }
        setBusy(true);
        post("/api/command", { command: command, version: state.version })
            .then(({ status, data }) => {
                if (data && data.state) feed.accept(data.state);
                if (status === 200 && data.ok) {
                    say("已发送。", "ok");
                    if (navigator.vibrate) navigator.vibrate(15);
                } else if (status === 401) {
                    say("配对已失效，请重新输入 PIN 码。", "error");
                    setPaired(false);
                } else {
                    say(refusal(status, data || {}), "error");
                }
            })
            .catch((error) => say(unanswered(error), "error"))
            .finally(() => setBusy(false));
    }

    // The name the board lists this phone under.
    function deviceName() {
        const ua = navigator.userAgent;
        const os = /Android/.test(ua) ? "Android" : /iPhone/.test(ua) ? "iPhone"
            : /iPad/.test(ua) ? "iPad" : /Windows/.test(ua) ? "Windows"
            : /Mac OS X/.test(ua) ? "Mac" : /Linux/.test(ua) ? "Linux" : "设备";
        const browser = /MicroMessenger/.test(ua) ? "微信" : /Edg\//.test(ua) ? "Edge"
            : /Firefox\//.test(ua) ? "Firefox" : /Chrome\//.test(ua) ? "Chrome"
            : /Safari\//.test(ua) ? "Safari" : "浏览器";
        return os + " " + browser;
    }

    $("pair-form").addEventListener("submit", (event) => {
        event.preventDefault();
        const pin = $("pin").value.trim();
        if (!/^[0-9]{6}$/.test(pin)) {
            say("PIN 码是六位数字。", "error");
            return;
        }
        $("pair-button").disabled = true;
        post("/api/pair", { pin: pin, name: deviceName() })
            .then(({ status, data }) => {
                if (status === 200 && data.ok) {
                    $("pin").value = "";
                    say("配对成功，可以记分了。", "ok");
                    setPaired(true);
                } else if (status === 429) {
                    say("尝试次数过多，请 " + (data.retryAfter || 60) + " 秒后再试。", "error");
                } else if (status === 403 && data.error === "wrong pin") {
                    say("PIN 码不对，请看记分牌“远程控制”窗口中的 PIN 码。", "error");
                } else {
                    say(refusal(status, data || {}), "error");
                }
            })
            .catch(() => say("网络不通，无法配对。", "error"))
            .finally(() => {
                $("pair-button").disabled = false;
            });
    });

    for (const button of document.querySelectorAll("[data-command]")) {
        button.addEventListener("click", () => send(button.dataset.command));
    }

    $("btn-nextGame").addEventListener("click", () => {
        if (busy) return;
        // The score that will be saved, so that it is checked before it is.
        if (state) {
            const a = state.A || {};
            const b = state.B || {};
            text($("confirm-text"), "进入下一局？第 " + state.game + " 局 " + a.name + " " + a.points +
                " : " + b.points + " " + b.name + " 将保存到记分牌。");
        }
        $("confirm").hidden = false;
    });
    $("confirm-no").addEventListener("click", () => {
        $("confirm").hidden = true;
    });
    $("confirm-yes").addEventListener("click", () => {
        $("confirm").hidden = true;
        send("nextGame");
    });

    fetch("/api/session", { cache: "no-store", credentials: "same-origin" })
        .then((r) => r.json())
        .then((data) => setPaired(!!data.paired))
        .catch(() => setPaired(false));
    feed.start();
})();
