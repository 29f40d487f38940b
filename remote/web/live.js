// The board's live state, for every page: a WebSocket on /api/live, and
// /api/state polled while the socket is down. A dead network often closes
// nothing, so a slow heartbeat on /api/state also notices a silent socket
// and starts over.
"use strict";

(function (global) {
    const HEARTBEAT_MS = 5000;
    const POLL_MS = 1000;
    const FETCH_TIMEOUT_MS = 3000;
    const BACKOFF_FIRST_MS = 500;
    const BACKOFF_MAX_MS = 10000;
    // A socket that is not open by then is given up: a network that drops
    // packets would keep a connect pending for minutes.
    const OPEN_TIMEOUT_MS = 5000;

    function fetchState(timeoutMs) {
        const abort = new AbortController();
        const timer = setTimeout(() => abort.abort(), timeoutMs);
        return fetch("/api/state", { cache: "no-store", signal: abort.signal })
            .then((r) => {
                if (!r.ok) throw new Error("HTTP " + r.status);
                return r.json();
            })
            .finally(() => clearTimeout(timer));
    }

    // onState(state) gets every state; onLink(status) gets "live" (socket
    // open), "polling" (socket down, state still reached) or "offline".
    function LiveFeed(onState, onLink) {
        this.onState = onState;
        this.onLink = onLink || function () {};
        this.socket = null;
        this.backoff = BACKOFF_FIRST_MS;
        this.retryTimer = null;
        this.pollTimer = null;
        this.heartbeatTimer = null;
        this.status = "";
        this.last = null;
    }

    LiveFeed.prototype.start = function () {
        this.connect();
        // The network is back, or the page is shown again: try at once
        // rather than at the end of a long backoff.
        global.addEventListener("online", () => this.retryNow());
        document.addEventListener("visibilitychange", () => {
            if (!document.hidden) this.retryNow();
        });
    };

    LiveFeed.prototype.setStatus = function (status) {
        if (status === this.status) return;
        this.status = status;
        this.onLink(status);
    };

    LiveFeed.prototype.deliver = function (state) {
        this.last = state;
        this.onState(state);
    };

    // A command's answer carries the state too; it counts only when it is
    // newer than what the socket brought. The board pushes every state
    // before it answers, and a box or a countdown's tick follows under the
    // same version, so an answer of that version can only be older news.
    LiveFeed.prototype.accept = function (state) {
        if (!state || typeof state.version !== "number") return;
        if (this.last && state.version <= this.last.version) return;
        this.deliver(state);
    };

    LiveFeed.prototype.retryNow = function () {
        if (this.socket) return;
        clearTimeout(this.retryTimer);
        this.backoff = BACKOFF_FIRST_MS;
        this.connect();
    };

    LiveFeed.prototype.connect = function () {
        this.retryTimer = null;
        const scheme = location.protocol === "https:" ? "wss://" : "ws://";
        let socket;
        try {
            socket = new WebSocket(scheme + location.host + "/api/live");
        } catch (e) {
            this.lost();
            return;
        }
        this.socket = socket;
        const opening = setTimeout(() => {
            if (this.socket === socket && socket.readyState !== WebSocket.OPEN) this.lost();
        }, OPEN_TIMEOUT_MS);
        socket.onopen = () => {
            clearTimeout(opening);
            if (this.socket !== socket) return;
            this.backoff = BACKOFF_FIRST_MS;
            this.stopPolling();
            this.setStatus("live");
            this.startHeartbeat();
        };
        socket.onmessage = (event) => {
            if (this.socket !== socket) return;
            let state;
            try {
                state = JSON.parse(event.data);
            } catch (e) {
                return;
            }
            this.deliver(state);
        };
        socket.onclose = () => {
            if (this.socket !== socket) return;
            this.lost();
        };
        socket.onerror = () => {
            // A close follows every error; it does the rest.
        };
    };

    LiveFeed.prototype.lost = function () {
        if (this.socket) {
            const socket = this.socket;
            this.socket = null;
            try {
                socket.close();
            } catch (e) {
                // already closed
            }
        }
        this.stopHeartbeat();
        this.startPolling();
        if (this.retryTimer) return;
        // Random spread, so that a hall of phones does not come back in step.
        const wait = this.backoff * (0.75 + Math.random() * 0.5);
        this.backoff = Math.min(this.backoff * 2, BACKOFF_MAX_MS);
        this.retryTimer = setTimeout(() => this.connect(), wait);
    };

    LiveFeed.prototype.startPolling = function () {
        if (this.pollTimer) return;
        const round = (this.pollRound = (this.pollRound || 0) + 1);
        const poll = () => {
            fetchState(FETCH_TIMEOUT_MS)
                .then((state) => {
                    if (this.socket && this.status === "live") return;
                    this.setStatus("polling");
                    this.deliver(state);
                    // The board answers again: no need to sit out the backoff.
                    if (!this.socket) this.retryNow();
                })
                .catch(() => {
                    if (!(this.socket && this.status === "live")) this.setStatus("offline");
                })
                .finally(() => {
                    if (this.pollTimer && round === this.pollRound)
                        this.pollTimer = setTimeout(poll, POLL_MS);
                });
        };
        this.pollTimer = setTimeout(poll, 0);
    };

    LiveFeed.prototype.stopPolling = function () {
        clearTimeout(this.pollTimer);
        this.pollTimer = null;
    };

    LiveFeed.prototype.startHeartbeat = function () {
        this.stopHeartbeat();
        const round = (this.beatRound = (this.beatRound || 0) + 1);
        const beat = () => {
            fetchState(FETCH_TIMEOUT_MS)
                .then((state) => {
                    // A later state than the socket brought means it has gone
                    // quiet; an earlier one was asked for before the socket's
                    // last message and is old news.
                    if (this.last && state.version > this.last.version) this.deliver(state);
                })
                .catch(() => {
                    if (round === this.beatRound) this.lost();
                })
                .finally(() => {
                    if (this.heartbeatTimer && round === this.beatRound)
                        this.heartbeatTimer = setTimeout(beat, HEARTBEAT_MS);
                });
        };
        this.heartbeatTimer = setTimeout(beat, HEARTBEAT_MS);
    };

    LiveFeed.prototype.stopHeartbeat = function () {
        clearTimeout(this.heartbeatTimer);
        this.heartbeatTimer = null;
    };

    global.LiveFeed = LiveFeed;
    global.fetchBoardState = fetchState;
})(window);
