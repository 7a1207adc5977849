// The director's remote: the live page (page.js) plus controls that act on the host's clock. The phone
// pairs once with the director code shown on the host and keeps the key the host gives it; every command
// carries a new sequence number and a MAC under that key. What the clock does is seen from the figures
// the host sends, never guessed here.
"use strict";

(() => {
    const { hmacSha256, hex } = ZelvatHmac;
    const DirectorPath = "/director";
    const Stored = "zelvat.director";
    const RetrySeconds = 3;
    const Code = Object.freeze({ Pair: 130, Paired: 131, Refused: 132, Hello: 133, Welcome: 134, Command: 135, Done: 136 });
    const encoder = new TextEncoder();
    const byId = (id) => document.getElementById(id);
    const texts = (key) => (window.ZelvatTexts?.texts?.[key]?.[0]) || key;

    const state = {
        socket: null,
        paired: JSON.parse(localStorage.getItem(Stored) ?? "null"),
        session: null,
        token: decodeURIComponent(location.hash.slice(1)),
        lastRefusal: null,
        done: 0,
    };

    function base64UrlBytes(text) {
        const plain = atob(text.replace(/-/g, "+").replace(/_/g, "/"));
        return Uint8Array.from(plain, (character) => character.charCodeAt(0));
    }

    function send(code, body) {
        if (state.socket?.readyState !== WebSocket.OPEN)
            return false;
        const json = encoder.encode(JSON.stringify(body));
        const bytes = new Uint8Array(2 + json.length);
        bytes[0] = code & 0xff;
        bytes[1] = code >> 8;
        bytes.set(json, 2);
        state.socket.send(bytes);
        return true;
    }

    function showStatus(key) {
        byId("directorStatus").textContent = key ? texts(key) : "";
    }

    function showPaired(paired) {
        byId("pairing").hidden = paired;
        byId("controls").hidden = !paired;
    }

    function remember(paired) {
        state.paired = paired;
        if (paired === null)
            localStorage.removeItem(Stored);
        else
            localStorage.setItem(Stored, JSON.stringify(paired));
    }

    // What the host's question names this phone by: the system from the browser's description of itself
    // ("Android 14", "iPhone"), or its first word.
    function deviceName() {
        const agent = navigator.userAgent;
        const parts = (agent.match(/\(([^)]+)\)/)?.[1] ?? agent).split(";").map((part) => part.trim());
        const system = parts.find((part) => /Android|iPhone|iPad|Windows|Mac|CrOS|Linux/.test(part) && part !== "Linux");
        return (system ?? parts[0] ?? "?").slice(0, 40);
    }

    function pair(token) {
        state.token = "";
        // The code is used once: it leaves the address bar and the history.
        history.replaceState(null, "", location.pathname);
        send(Code.Pair, { token, name: deviceName() });
    }

    function press(command) {
        const paired = state.paired;
        if (paired === null || state.session === null)
            return false;
        const sequence = paired.sequence + 1;
        remember({ ...paired, sequence });
        const mac = hex(hmacSha256(base64UrlBytes(paired.key),
            encoder.encode(`${paired.device}\n${state.session}\n${sequence}\n${command}`)));
        return send(Code.Command, { device: paired.device, sequence, command, mac });
    }

    function openSession(session, sequence) {
        state.session = session;
        remember({ ...state.paired, sequence: Math.max(state.paired.sequence ?? 0, sequence ?? 0) });
        showPaired(true);
        showStatus(null);
    }

    function handle(code, body) {
        switch (code) {
        case Code.Paired:
            remember({ device: body.device, key: body.key, sequence: 0 });
            openSession(body.session, body.sequence);
            break;
        case Code.Welcome:
            openSession(body.session, body.sequence);
            break;
        case Code.Done:
            state.done = body.sequence;
            break;
        case Code.Refused:
            state.lastRefusal = body.reason;
            if (body.reason === "device" || body.reason === "removed") {
                remember(null);
                state.session = null;
                showPaired(false);
            }
            showStatus(`DirectorRefused${body.reason.charAt(0).toUpperCase()}${body.reason.slice(1)}`);
            break;
        default:
            break;
        }
    }

    function onMessage(event) {
        if (!(event.data instanceof ArrayBuffer) || event.data.byteLength < 2)
            return;
        const bytes = new Uint8Array(event.data);
        try {
            handle(bytes[0] | (bytes[1] << 8), JSON.parse(new TextDecoder().decode(bytes.subarray(2))));
        } catch (error) {
            console.warn(`Zelvat: a message from the host was dropped: ${error.message}`);
        }
    }

    function onOpen() {
        if (state.paired !== null)
            send(Code.Hello, { device: state.paired.device, key: state.paired.key });
        else if (state.token)
            pair(state.token);
    }

    function connect() {
        const socket = new WebSocket(`ws://${location.host}${DirectorPath}`);
        socket.binaryType = "arraybuffer";
        socket.addEventListener("open", onOpen);
        socket.addEventListener("message", onMessage);
        socket.addEventListener("close", () => {
            state.session = null;
            setTimeout(connect, RetrySeconds * 1000);
        });
        state.socket = socket;
    }

    for (const button of document.querySelectorAll("[data-command]"))
        button.addEventListener("click", () => press(button.dataset.command));
    byId("pairForm").addEventListener("submit", (event) => {
        event.preventDefault();
        pair(byId("typedCode").value);
    });
    showPaired(state.paired !== null);
    connect();
    window.ZelvatDirector = { state, press };
})();
