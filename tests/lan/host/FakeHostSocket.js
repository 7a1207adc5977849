// Stands in for the browser's WebSocket in page tests and screenshots: each connection the page opens
// plays the next script of window.ZelvatFakeHostScripts (the last one again once they run out), steps of
// {at: ms, send: "hex bytes"} or {at: ms, close: true}. document.body's data-connections counts them.
"use strict";

const ZelvatFakeHost = (() => {
    let connections = 0;

    function bytes(hex) {
        return new Uint8Array(hex.split(" ").filter(Boolean).map((pair) => parseInt(pair, 16))).buffer;
    }

    // A running-state message of a level below 241: code 49, the level, the game time, the flag.
    function runningState(level, gameTime, playing) {
        const message = new DataView(new ArrayBuffer(8));
        message.setUint16(0, 49, true);
        message.setUint8(2, level);
        message.setFloat32(3, gameTime, true);
        message.setUint8(7, playing ? 1 : 0);
        return Array.from(new Uint8Array(message.buffer), (b) => b.toString(16).padStart(2, "0")).join(" ");
    }

    class FakeWebSocket extends EventTarget {
        constructor(url) {
            super();
            this.url = url;
            this.binaryType = "blob";
            const scripts = window.ZelvatFakeHostScripts;
            const script = scripts[Math.min(connections, scripts.length - 1)];
            connections += 1;
            document.body.dataset.connections = String(connections);
            for (const step of script)
                setTimeout(() => this.play(step), step.at);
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
    return { runningState };
})();
