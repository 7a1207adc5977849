// The live clock in a player's browser: it follows the host over a WebSocket on the page's own path of
// the page's host and port, and lays out the figures the host's clock computes. Nothing is computed here.
"use strict";

(() => {
    const { MessageCode, PagePath, decodeMessage } = ZelvatProtocol;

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

    const state = { figures: null, ended: false };

    function setText(id, text) {
        const element = byId(id);
        if (element.textContent !== text)
            element.textContent = text;
    }

    function showStatus(key) {
        setText("status", key ? texts(key) : "");
        document.body.classList.toggle("stale", key !== null && state.figures !== null);
    }

    function drawPrizes(prizes) {
        // The first three places by name, the others by number, as on the clock.
        const named = ["First", "Second", "Third"];
        const shown = prizes.join("\n");
        const list = byId("prizes");
        if (list.dataset.shown === shown)
            return;
        list.dataset.shown = shown;
        list.replaceChildren(...prizes.map((prize, index) => {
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

    function drawLevel(shown, ids) {
        setText(ids.blinds, shown.blinds);
        byId(ids.anteBox).hidden = shown.ante === null;
        setText(ids.ante, shown.ante ?? "");
        setText(ids.time, shown.time);
    }

    function drawCurrent(current, playing) {
        const section = byId("current");
        section.classList.toggle("outside", current === null);
        section.classList.toggle("is-paused", !playing);
        byId("paused").hidden = playing;
        if (current === null)
            return;
        drawLevel(current, { blinds: "blinds", anteBox: "anteBox", ante: "ante", time: "levelTime" });
        // As on the clock, the break takes the place of the blinds while it runs.
        byId("breakLabel").hidden = !current.onBreak;
        byId("blindsRow").hidden = current.onBreak;
        section.classList.toggle("on-break", current.onBreak);
        byId("levelBar").style.transform = `scaleX(${current.fill})`;
    }

    // The re-buy and add-on periods and the colour-ups, as the host's clock tells them, and the re-buys
    // greyed once their period is over. A host without them sends none.
    function drawStructure(structure) {
        const notices = structure?.notices ?? [];
        const notice = byId("structureNotice");
        notice.hidden = notices.length === 0;
        setText("structureNotice", notices.join("  ·  "));
        byId("reBuys").classList.toggle("closed", structure?.reBuysClosed === true);
    }

    function draw() {
        const f = state.figures;
        if (f === null)
            return;
        byId("clock").hidden = false;
        const name = f.name || texts("UnnamedTournament");
        setText("title", name);
        document.title = `${name} · Zelvat`;
        setText("levelNumber", f.level);
        for (const id of ["timeToBreak", "gameTime", "players", "reBuys", "addOns", "totalChips", "averageStack",
            "prizePool"])
            setText(id, f[id]);
        // Once the last player is out (or a deal is made) the standings take the prizes' place.
        const final = Array.isArray(f.standings);
        byId("resultsLabel").hidden = !final;
        drawPrizes(final ? f.standings.map((place) => (place.name ? `${place.name}  ${place.prize}` : place.prize))
            : f.prizes);
        drawCurrent(f.current, f.playing);
        drawStructure(f.structure);
        byId("next").hidden = f.next === null;
        if (f.next !== null)
            drawLevel(f.next, { blinds: "nextBlinds", anteBox: "nextAnteBox", ante: "nextAnte", time: "nextTime" });
    }

    function announceNewLevel() {
        const section = byId("current");
        section.classList.remove("new-level");
        void section.offsetWidth;  // restarts the animation
        section.classList.add("new-level");
        navigator.vibrate?.([300, 150, 300]);
    }

    function handle(message) {
        switch (message.code) {
        case MessageCode.Tournament:
            state.ended = false;
            showStatus(null);
            break;
        case MessageCode.PageFigures:
            state.figures = message.figures;
            draw();
            break;
        case MessageCode.NextLevelStarted:
            announceNewLevel();
            break;
        case MessageCode.TournamentDone:
            state.ended = true;
            showStatus("HostEndedTournament");
            break;
        default:
            break;
        }
    }

    function onMessage(event) {
        if (!(event.data instanceof ArrayBuffer)) {
            console.warn("Zelvat: a text message from the host was dropped");
            return;
        }
        window.ZelvatSeats?.onMessage(event.data);
        try {
            handle(decodeMessage(event.data));
        } catch (error) {
            console.warn(`Zelvat: a message from the host was dropped: ${error.message}`);
        }
    }

    // How the connection heals is link.js's; the page says what happens.
    function connect() {
        const scheme = location.protocol === "https:" ? "wss:" : "ws:";
        ZelvatLink.follow(`${scheme}//${location.host}${PagePath}`, {
            onMessage,
            onLost: () => showStatus("ConnectionLostReconnecting"),
            ended: () => state.ended,
        });
    }

    showStatus("ConnectingToHost");
    connect();
})();
