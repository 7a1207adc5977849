// Stands in for the browser's WebSocket in page tests and screenshots: each connection the page opens
// plays the next script of window.ZelvatFakeHostScripts (the last one again once they run out), steps of
// {at: ms, send: "hex bytes"} or {at: ms, close: true}. document.body's data-connections counts them and
// its data-socket-url is the address the last one asked for.
"use strict";

const ZelvatFakeHost = (() => {
    let connections = 0;

    function bytes(hex) {
        return new Uint8Array(hex.split(" ").filter(Boolean).map((pair) => parseInt(pair, 16))).buffer;
    }

    // The page's figures message: code 100, then the figures as JSON in UTF-8.
    function figures(value) {
        const body = new TextEncoder().encode(JSON.stringify(value));
        return Array.from([100, 0, ...body], (b) => b.toString(16).padStart(2, "0")).join(" ");
    }

    class FakeWebSocket extends EventTarget {
        constructor(url) {
            super();
            this.url = url;
            document.body.dataset.socketUrl = url;
            this.binaryType = "blob";
            const scripts = window.ZelvatFakeHostScripts;
            const script = scripts[Math.min(connections, scripts.length - 1)];
            connections += 1;
            document.body.dataset.connections = String(connections);
            for (const step of script)
                setTimeout(() => this.play(step), step.at);
        }

        // The page leaves a connection it takes for lost: nothing more comes from it.
        close() {
            this.closed = true;
        }

        play(step) {
            if (this.closed)
                return;
            if (step.close) {
                this.closed = true;
                this.dispatchEvent(new CloseEvent("close"));
            } else {
                this.dispatchEvent(new MessageEvent("message", { data: bytes(step.send) }));
            }
        }
    }

    window.WebSocket = FakeWebSocket;
    return { figures };
})();
