// The page's decoder against the messages' byte examples, the table the C++ message tests read too.
"use strict";

(() => {
    const { check, checkThrows, run, publish } = WebTestReport;
    const { BodyReader, decodeMessage } = ZelvatProtocol;
    const bytes = (hex) => new Uint8Array(hex.split(" ").filter(Boolean).map((pair) => parseInt(pair, 16)));
    const withCode = (code, body) => new Uint8Array([code & 0xFF, code >> 8, ...body]);
    const json = (value) => new TextEncoder().encode(JSON.stringify(value));

    for (const row of MessageExamples.packedUInt32) {
        run(`packed ${row.name}`, () => {
            const reader = new BodyReader(bytes(row.bytes));
            check(`packed ${row.name}`, [reader.packedUInt32(), reader.position], [row.value, bytes(row.bytes).length]);
        });
    }

    for (const row of MessageExamples.runningStates) {
        run(`running state ${row.name}`, () => {
            const message = decodeMessage(new Uint8Array([49, 0, ...bytes(row.bytes)]).buffer);
            check(`running state ${row.name}`, message.tournamentData,
                { currentLevel: row.currentLevel, gameTime: row.gameTime, isPlaying: row.isPlaying });
        });
    }

    for (const row of MessageExamples.texts) {
        run(`text ${row.name}`, () => check(`text ${row.name}`, new BodyReader(bytes(row.bytes)).text(), row.text));
    }

    for (const row of MessageExamples.messages) {
        run(`message ${row.name}`, () => {
            const message = decodeMessage(bytes(row.bytes));
            const expected = { code: row.code };
            if (row.tournamentXml !== undefined)
                expected.tournamentXml = row.tournamentXml;
            if (row.tournamentData !== undefined)
                expected.tournamentData = row.tournamentData;
            check(`message ${row.name}`, message, expected);
        });
    }

    for (const row of MessageExamples.malformed)
        checkThrows(`malformed ${row.name}`, () => decodeMessage(bytes(row.bytes)));

    check("an unknown code is passed over", decodeMessage(bytes("40 00 01 02")), { code: 64 });

    // The page's own message: its figures as the host's tests compute them, and bodies that are not figures.
    for (const row of MessageExamples.pageFigures) {
        run(`page figures ${row.name}`, () => check(`page figures ${row.name}`,
            decodeMessage(withCode(100, json(row.figures))), { code: 100, figures: row.figures }));
    }
    const figures = MessageExamples.pageFigures[0].figures;
    const broken = {
        "not JSON": new TextEncoder().encode("{\"name\":"),
        "not UTF-8": bytes("7B 22 C3 28 22 7D"),
        "an array": json([figures]),
        "an empty body": new Uint8Array(),
        "a number for a text": json({ ...figures, players: 7 }),
        "a missing text": json({ ...figures, prizePool: undefined }),
        "a prize that is a number": json({ ...figures, prizes: [62] }),
        "a level without its time": json({ ...figures, current: { ...figures.current, time: undefined } }),
        "a bar that is no number": json({ ...figures, next: { ...figures.next, fill: "full" } }),
        "a flag that is a text": json({ ...figures, playing: "yes" }),
    };
    for (const [name, body] of Object.entries(broken))
        checkThrows(`page figures with ${name}`, () => decodeMessage(withCode(100, body)));

    publish();
})();
