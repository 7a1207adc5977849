// The page's connection to the host, which heals itself: a host heard of for nothing (no message, not
// even the heartbeat it sends every 2 s) for 6 s is taken for lost, as is a closed connection; the page
// then connects again after 1, 2, 4, then every 5 s, until the host is heard again. A host that ended the
// tournament is not followed again. The page keeps its last state meanwhile.
"use strict";

const ZelvatLink = (() => {
    const SilenceSeconds = 6;
    const RetrySeconds = [1, 2, 4, 5];

    // handlers: onMessage(event), onLost() when the page starts to reconnect, ended() true once the host
    // has ended the tournament.
    function follow(url, handlers) {
        let socket = null;
        let attempt = 0;
        let silence = null;

        function listen() {
            clearTimeout(silence);
            silence = setTimeout(lose, SilenceSeconds * 1000);
        }

        function lose() {
            if (socket === null)
                return;
            const gone = socket;
            socket = null;
            clearTimeout(silence);
            // A dead link may take minutes to close by itself: this one is left, not waited for.
            try {
                gone.close();
            } catch (error) {
                console.warn(`Zelvat: closing a lost connection failed: ${error.message}`);
            }
            if (handlers.ended())
                return;
            handlers.onLost();
            const wait = RetrySeconds[Math.min(attempt, RetrySeconds.length - 1)];
            attempt += 1;
            setTimeout(open, wait * 1000);
        }

        function open() {
            const mine = new WebSocket(url);
            socket = mine;
            mine.binaryType = "arraybuffer";
            mine.addEventListener("open", () => {
                if (socket === mine)
                    listen();
            });
            mine.addEventListener("message", (event) => {
                if (socket !== mine)
                    return;
                attempt = 0;
                listen();
                handlers.onMessage(event);
            });
            mine.addEventListener("close", () => {
                if (socket === mine)
                    lose();
            });
            // An attempt that never opens is given up like a silent host.
            listen();
        }

        open();
    }

    return { follow };
})();
