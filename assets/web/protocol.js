// The viewers' wire protocol, read in the browser: one binary WebSocket message per transport message,
// a 16-bit code (least significant byte first) and then the body. Everything here only reads; the page
// sends nothing. A message that does not decode throws, and the page drops it.
"use strict";

const ZelvatProtocol = (() => {
    const MessageCode = Object.freeze({
        Tournament: 48,
        TournamentRuntime: 49,
        TournamentDone: 50,
        NextLevelStarted: 51,
        // Our own, to the page alone: what it shows, as JSON.
        PageFigures: 100,
    });

    // The WebSocket path on which the host sends the page its figures as well as the viewers' messages.
    const PagePath = "/page";

    // Text fields are at most this many bytes of UTF-8.
    const TextLimit = 32768;

    class DecodeError extends Error {}

    // Text that is not UTF-8 does not read, as in the app's viewer.
    const utf8 = new TextDecoder("utf-8", { fatal: true });

    class BodyReader {
        constructor(bytes) {
            this.bytes = bytes;
            this.view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
            this.position = 0;
        }

        take(count) {
            if (this.position + count > this.bytes.length)
                throw new DecodeError(`message ends after ${this.bytes.length} bytes, ${count} more needed`);
            const start = this.position;
            this.position += count;
            return start;
        }

        byte() { return this.bytes[this.take(1)]; }

        uint16() { return this.view.getUint16(this.take(2), true); }

        // The low bytes of a little-endian unsigned number.
        littleEndian(count) {
            const start = this.take(count);
            let value = 0;
            for (let i = count - 1; i >= 0; --i)
                value = value * 256 + this.bytes[start + i];
            return value;
        }

        packedUInt32() {
            const first = this.byte();
            if (first <= 240)
                return first;
            if (first <= 248)
                return 240 + 256 * (first - 241) + this.byte();
            if (first === 249)
                return 2288 + 256 * this.byte() + this.byte();
            if (first === 250)
                return this.littleEndian(3);
            return this.littleEndian(4);
        }

        // The unsigned value taken bit for bit as signed.
        packedInt32() { return this.packedUInt32() | 0; }

        float32() { return this.view.getFloat32(this.take(4), true); }

        // Only 1 counts as true.
        flag() { return this.byte() === 1; }

        text() {
            const length = this.uint16();
            if (length >= TextLimit)
                throw new DecodeError(`text of ${length} bytes is over the limit`);
            const start = this.take(length);
            try {
                return utf8.decode(this.bytes.subarray(start, start + length));
            } catch {
                throw new DecodeError("text that is not UTF-8");
            }
        }

        // Every byte left, as JSON text.
        json() {
            const start = this.take(this.bytes.length - this.position);
            try {
                return JSON.parse(utf8.decode(this.bytes.subarray(start)));
            } catch {
                throw new DecodeError("a body that is not JSON in UTF-8");
            }
        }

        // A body is read whole: bytes left over mean the message is not what its code says.
        finish(message) {
            if (this.position !== this.bytes.length)
                throw new DecodeError(`${this.bytes.length - this.position} bytes left over`);
            return message;
        }
    }

    function readRunningState(reader) {
        return {
            currentLevel: reader.packedInt32(),
            gameTime: reader.float32(),
            isPlaying: reader.flag(),
        };
    }

    // The page's figures are texts (and a few flags and seconds) for it to lay out; a member of another
    // kind means the message is not what its code says.
    const figureTexts = ["name", "level", "timeToBreak", "gameTime", "players", "entries", "reBuys", "addOns",
        "totalChips", "averageStack", "prizePool"];
    const levelTexts = ["blinds", "time"];

    function isObject(value) { return value !== null && typeof value === "object" && !Array.isArray(value); }

    function checkLevel(level, name) {
        if (level === null)
            return;
        const fine = isObject(level) && levelTexts.every((key) => typeof level[key] === "string")
            && (level.ante === null || typeof level.ante === "string") && typeof level.onBreak === "boolean"
            && [level.left, level.length, level.fill].every(Number.isFinite);
        if (!fine)
            throw new DecodeError(`the figures' ${name} level is not a level display`);
    }

    function readFigures(reader) {
        const figures = reader.json();
        if (!isObject(figures))
            throw new DecodeError("the figures are not an object");
        for (const key of figureTexts) {
            if (typeof figures[key] !== "string")
                throw new DecodeError(`the figures' ${key} is not a text`);
        }
        if (typeof figures.playing !== "boolean" || typeof figures.onBreak !== "boolean")
            throw new DecodeError("the figures' flags are not booleans");
        if (!Array.isArray(figures.prizes) || !figures.prizes.every((prize) => typeof prize === "string"))
            throw new DecodeError("the figures' prizes are not texts");
        checkLevel(figures.current, "current");
        checkLevel(figures.next, "next");
        return figures;
    }

    // Decodes one whole message (an ArrayBuffer or a Uint8Array) into {code, ...body}, reading the body as
    // the app's viewer reads it: short, overlong or unreadable bodies throw. Codes the page does not know
    // decode to {code} alone, so that a newer host's extra messages are passed over.
    function decodeMessage(data) {
        const bytes = data instanceof Uint8Array ? data : new Uint8Array(data);
        const reader = new BodyReader(bytes);
        const code = reader.uint16();
        switch (code) {
        case MessageCode.Tournament:
        case MessageCode.TournamentDone:
        case MessageCode.NextLevelStarted:
            return reader.finish({ code, tournamentXml: reader.text() });
        case MessageCode.TournamentRuntime:
            return reader.finish({ code, tournamentData: readRunningState(reader) });
        case MessageCode.PageFigures:
            return reader.finish({ code, figures: readFigures(reader) });
        default:
            return { code };
        }
    }

    return { MessageCode, PagePath, DecodeError, BodyReader, decodeMessage };
})();
