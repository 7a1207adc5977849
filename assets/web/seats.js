// "Find your seat" on a player's phone: the host's seat list (code 120, SeatsView's JSON) and the moves
// the floor is to make. page.js hands every message from the host to onMessage; anything but a seat list
// that reads is left alone, and a seat list that does not read is dropped.
"use strict";

window.ZelvatSeats = (() => {
    const SeatsCode = 120;
    const MaxPlayers = 1000;
    const MaxNameLength = 200;
    const MaxTables = 500;
    const MaxSeats = 12;

    const byId = (id) => document.getElementById(id);
    let seats = null;

    // The localized texts, put in the page's hidden spans by page.js; {0}, {1}... filled in order.
    function filled(id, values) {
        return values.reduce((text, value, index) => text.replaceAll(`{${index}}`, String(value)),
            byId(id).textContent);
    }

    const isWhole = (value, lowest, highest) => Number.isInteger(value) && value >= lowest && value <= highest;
    const isName = (value) => typeof value === "string" && value.length > 0 && value.length <= MaxNameLength;
    const isPosition = (pair) => Array.isArray(pair) && pair.length === 2 && isWhole(pair[0], 1, MaxTables)
        && isWhole(pair[1], 1, MaxSeats);
    const isMove = (move) => move !== null && typeof move === "object" && isName(move.name)
        && isPosition(move.from) && isPosition(move.to) && typeof move.tableBreaks === "boolean";

    function read(json) {
        const ok = json !== null && typeof json === "object" && Array.isArray(json.seats)
            && json.seats.length <= MaxPlayers && Array.isArray(json.moves) && json.moves.length <= MaxPlayers
            && json.seats.every((seat) => seat !== null && typeof seat === "object" && isName(seat.name)
                && isWhole(seat.table, 1, MaxTables) && isWhole(seat.seat, 1, MaxSeats))
            && json.moves.every(isMove);
        return ok ? json : null;
    }

    function item(text) {
        const row = document.createElement("li");
        row.textContent = text;
        return row;
    }

    function drawFound() {
        const typed = byId("seatName").value.trim().toLocaleLowerCase();
        const found = typed === "" ? []
            : seats.seats.filter((seat) => seat.name.toLocaleLowerCase().includes(typed)).slice(0, 6);
        byId("seatFound").replaceChildren(
            ...found.map((seat) => item(`${seat.name} — ${filled("seatOfText", [seat.table, seat.seat])}`)));
    }

    function drawMoves() {
        byId("seatMoves").replaceChildren(...seats.moves.map((move) => item(filled(
            move.tableBreaks ? "moveBreakText" : "moveText",
            [move.name, move.from[0], move.from[1], move.to[0], move.to[1]]))));
        byId("seatMovesBox").hidden = seats.moves.length === 0;
    }

    function take(json) {
        const checked = read(json);
        if (checked === null) {
            console.warn("Zelvat: a seat list from the host was dropped");
            return;
        }
        seats = checked;
        byId("seats").hidden = seats.seats.length === 0;
        drawFound();
        drawMoves();
    }

    function onMessage(data) {
        if (!(data instanceof ArrayBuffer) || data.byteLength < 2)
            return;
        const bytes = new Uint8Array(data);
        if ((bytes[0] | (bytes[1] << 8)) !== SeatsCode)
            return;
        try {
            take(JSON.parse(new TextDecoder("utf-8", { fatal: true }).decode(bytes.subarray(2))));
        } catch {
            console.warn("Zelvat: a seat list from the host that is not JSON in UTF-8 was dropped");
        }
    }

    byId("seatName").placeholder = byId("typeYourName").textContent;
    byId("seatName").addEventListener("input", () => {
        if (seats !== null)
            drawFound();
    });
    return { onMessage };
})();
