// The live clock in a player's browser: it follows the host's messages over a WebSocket to the page's own
// host and port, exactly as the viewer app does, and draws what the viewer app's clock shows.
"use strict";

(() => {
    const { MessageCode, decodeMessage, parseTournamentXml } = ZelvatProtocol;
    const RetrySeconds = 3;

    const byId = (id) => document.getElementById(id);

    // Texts by key in the language of the browser, from the host's localization table (texts.js). A key
    // without a text shows as itself, as the app does.
    const texts = (() => {
        const table = window.ZelvatTexts ?? { languages: [], texts: {} };
        const names = { en: "English", fr: "French", de: "German", es: "Spanish" };
        const wanted = (navigator.languages ?? [navigator.language ?? "en"])
            .map((tag) => names[tag.toLowerCase().split("-")[0]])
            .find((name) => table.languages.includes(name));
        const column = Math.max(table.languages.indexOf(wanted ?? "English"), 0);
        document.documentElement.lang = Object.keys(names).find((code) => names[code] === table.languages[column])
            ?? "en";
        return (key) => table.texts[key]?.[column] || key;
    })();

    for (const element of document.querySelectorAll("[data-text]"))
        element.textContent = texts(element.dataset.text);

    const state = {
        tournament: null,
        running: null,
        ended: false,
        // What each level display showed last: a display keeps its group once its level and break are over.
        phases: { current: "level", next: "level" },
        shownLevel: null,
    };

    function setText(id, text) {
        const element = byId(id);
        if (element.textContent !== text)
            element.textContent = text;
    }

    function showStatus(key) {
        setText("status", key ? texts(key) : "");
        document.body.classList.toggle("stale", key !== null && state.tournament !== null);
    }

    function drawBoard() {
        const t = state.tournament;
        setText("title", t.Name || texts("UnnamedTournament"));
        document.title = `${t.Name || texts("UnnamedTournament")} · Zelvat`;
        const board = ZelvatClock.board(t);
        for (const id of ["players", "reBuys", "addOns", "totalChips", "averageStack", "prizePool"])
            setText(id, board[id]);
        if (board.places !== null)
            drawPrizes(board.places);
    }

    function drawPrizes(places) {
        // The first three places by name, the others by number, as on the clock.
        const named = ["First", "Second", "Third"];
        byId("prizes").replaceChildren(...places.map((prize, index) => {
            const row = document.createElement("li");
            const position = document.createElement("span");
            const amount = document.createElement("span");
            position.textContent = index < named.length ? texts(named[index]) : String(index + 1);
            amount.textContent = prize;
            amount.className = "amount";
            row.append(position, amount);
            return row;
        }));
    }

    function drawLevel(shown, ids, display) {
        if (shown.phase !== null)
            state.phases[display] = shown.phase;
        setText(ids.blinds, shown.blinds);
        byId(ids.anteBox).hidden = shown.ante === null;
        setText(ids.ante, shown.ante ?? "");
        setText(ids.time, shown.time);
        return state.phases[display];
    }

    function drawRunningState() {
        const t = state.tournament;
        const data = state.running;
        const clock = ZelvatClock.clockAt(t, data);
        setText("levelNumber", clock.level);
        setText("timeToBreak", clock.timeToBreak);
        setText("gameTime", clock.gameTime);

        if (state.shownLevel !== data.currentLevel) {
            state.shownLevel = data.currentLevel;
            state.phases = { current: "level", next: "level" };
        }
        const current = ZelvatClock.levelAt(t, data.currentLevel, data.gameTime);
        byId("current").classList.toggle("outside", current === null);
        if (current !== null) {
            const phase = drawLevel(current, { blinds: "blinds", anteBox: "anteBox", ante: "ante", time: "levelTime" },
                "current");
            // As on the clock, the break takes the place of the blinds while it runs.
            byId("breakLabel").hidden = phase !== "break";
            byId("blindsRow").hidden = phase === "break";
            byId("current").classList.toggle("on-break", phase === "break");
            byId("levelBar").style.transform = `scaleX(${current.fill})`;
        }
        const next = ZelvatClock.levelAt(t, data.currentLevel + 1, data.gameTime);
        byId("next").hidden = next === null;
        if (next !== null)
            drawLevel(next, { blinds: "nextBlinds", anteBox: "nextAnteBox", ante: "nextAnte", time: "nextTime" }, "next");
    }

    // The board changes with the tournament alone; the running state, once a second, redraws only the
    // level and the times.
    function draw(withBoard) {
        if (state.tournament === null)
            return;
        byId("clock").hidden = false;
        if (withBoard)
            drawBoard();
        if (state.running !== null)
            drawRunningState();
    }

    function announceNewLevel() {
        const section = byId("current");
        section.classList.remove("new-level");
        void section.offsetWidth;  // restarts the animation
        section.classList.add("new-level");
        navigator.vibrate?.([300, 150, 300]);
    }

    // An empty text keeps the tournament the page has: the host sends the end and a new level without
    // the tournament when it is too long to send.
    function receiveTournament(xml) {
        if (xml === "")
            return;
        state.tournament = parseTournamentXml(xml);
        state.shownLevel = null;
    }

    function handle(message) {
        switch (message.code) {
        case MessageCode.Tournament:
            receiveTournament(message.tournamentXml);
            state.ended = false;
            showStatus(null);
            break;
        case MessageCode.TournamentRuntime:
            state.running = message.tournamentData;
            draw(false);
            return;
        case MessageCode.NextLevelStarted:
            receiveTournament(message.tournamentXml);
            announceNewLevel();
            break;
        case MessageCode.TournamentDone:
            // Ended even when its copy of the tournament cannot be read.
            state.ended = true;
            showStatus("HostEndedTournament");
            receiveTournament(message.tournamentXml);
            break;
        default:
            return;
        }
        draw(true);
    }

    function onMessage(event) {
        if (!(event.data instanceof ArrayBuffer)) {
            console.warn("Zelvat: a text message from the host was dropped");
            return;
        }
        try {
            handle(decodeMessage(event.data));
        } catch (error) {
            console.warn(`Zelvat: a message from the host was dropped: ${error.message}`);
        }
    }

    function connect() {
        const scheme = location.protocol === "https:" ? "wss:" : "ws:";
        const socket = new WebSocket(`${scheme}//${location.host}/`);
        socket.binaryType = "arraybuffer";
        socket.addEventListener("message", onMessage);
        socket.addEventListener("close", () => {
            if (!state.ended)
                showStatus("ConnectionLostRetrying");
            setTimeout(connect, RetrySeconds * 1000);
        });
    }

    showStatus("ConnectingToHost");
    connect();
})();
