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
    });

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
        default:
            return { code };
        }
    }

    // The XML text forms of stored values: surrounding XML white space is allowed.
    const xmlSpace = /^[ \t\r\n]+|[ \t\r\n]+$/g;
    const intForm = /^[+-]?[0-9]+$/;
    const floatForm = /^[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?$/;

    function parseInt32(text, name) {
        const trimmed = text.replace(xmlSpace, "");
        const value = intForm.test(trimmed) ? Number(trimmed) : NaN;
        if (!Number.isInteger(value) || value < -2147483648 || value > 2147483647)
            throw new DecodeError(`${name} is not a 32-bit integer: "${text}"`);
        return value;
    }

    function parseFloat32(text, name) {
        const trimmed = text.replace(xmlSpace, "");
        const special = { INF: Infinity, "-INF": -Infinity, NaN: NaN }[trimmed];
        if (special !== undefined)
            return special;
        const value = floatForm.test(trimmed) ? Math.fround(Number(trimmed)) : NaN;
        if (!Number.isFinite(value))
            throw new DecodeError(`${name} is not a float: "${text}"`);
        return value;
    }

    function parseBool(text, name) {
        const value = { true: true, false: false, 1: true, 0: false }[text.replace(xmlSpace, "")];
        if (value === undefined)
            throw new DecodeError(`${name} is not a boolean: "${text}"`);
        return value;
    }

    const intMembers = ["BuyInPrice", "ReBuyPrice", "AddOnPrice", "ExtraCash", "NbAddOns", "NbReBuys",
        "NbBuyInChips", "NbReBuyChips", "NbAddOnChips", "NbEntries", "NbPlayers"];
    const levelMembers = ["SmallBlind", "BigBlind", "Ante", "Duration", "Break"];

    function readLevel(element) {
        const level = { SmallBlind: 0, BigBlind: 0, Ante: 0, Duration: 0, Break: 0 };
        for (const child of element.children) {
            if (levelMembers.includes(child.nodeName))
                level[child.nodeName] = parseInt32(child.textContent, child.nodeName);
        }
        return level;
    }

    // A tournament from its XML form. Members are found by name in any order and unknown elements are
    // skipped; a missing member keeps zero, false or none (null). A document with a type declaration is
    // refused, as the app's own reader refuses it.
    function parseTournamentXml(text) {
        const document = new DOMParser().parseFromString(text, "application/xml");
        if (document.getElementsByTagName("parsererror").length > 0)
            throw new DecodeError("the tournament is not well-formed XML");
        if (document.doctype !== null)
            throw new DecodeError("the tournament has a document type declaration");
        const root = document.documentElement;
        if (root.nodeName !== "Tournament" || root.namespaceURI !== null)
            throw new DecodeError(`the document is a ${root.nodeName}, not a Tournament`);

        const tournament = { Id: null, Name: null, PayOutPercentages: null, Levels: null, LastSavedTime: 0,
            HideAnteIfZero: false };
        for (const member of intMembers)
            tournament[member] = 0;
        for (const child of root.children) {
            const name = child.nodeName;
            if (name === "Id" || name === "Name")
                tournament[name] = child.textContent;
            else if (intMembers.includes(name))
                tournament[name] = parseInt32(child.textContent, name);
            else if (name === "PayOutPercentages")
                tournament[name] = Array.from(child.children, (item) => parseFloat32(item.textContent, name));
            else if (name === "Levels")
                tournament[name] = Array.from(child.children, readLevel);
            else if (name === "LastSavedTime")
                tournament[name] = parseFloat32(child.textContent, name);
            else if (name === "HideAnteIfZero")
                tournament[name] = parseBool(child.textContent, name);
        }
        return tournament;
    }

    return { MessageCode, DecodeError, BodyReader, decodeMessage, parseTournamentXml };
})();
