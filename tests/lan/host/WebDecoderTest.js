// The page's decoder against the messages' byte examples, the table the C++ message tests read too.
"use strict";

(() => {
    const { check, checkThrows, run, publish } = WebTestReport;
    const { BodyReader, decodeMessage, parseTournamentXml } = ZelvatProtocol;
    const bytes = (hex) => new Uint8Array(hex.split(" ").filter(Boolean).map((pair) => parseInt(pair, 16)));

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
            if (row.tournament !== undefined)
                check(`message ${row.name}: its tournament`, parseTournamentXml(message.tournamentXml), row.tournament);
        });
    }

    for (const row of MessageExamples.malformed)
        checkThrows(`malformed ${row.name}`, () => decodeMessage(bytes(row.bytes)));

    check("an unknown code is passed over", decodeMessage(bytes("40 00 01 02")), { code: 64 });

    // The XML reader: what the app's reader accepts and refuses.
    const wrap = (inner) => `<?xml version="1.0" encoding="utf-16"?>\n<Tournament>${inner}</Tournament>`;
    run("xml members in any order, unknown ones skipped", () => {
        const t = parseTournamentXml(wrap("<NbPlayers> 7 </NbPlayers><Unknown>x</Unknown><Name></Name>"));
        check("xml members in any order, unknown ones skipped", [t.NbPlayers, t.Name, t.Id, t.Levels], [7, "", null, null]);
    });
    run("xml empty arrays stay empty", () => {
        const t = parseTournamentXml(wrap("<Levels /><PayOutPercentages />"));
        check("xml empty arrays stay empty", [t.Levels, t.PayOutPercentages], [[], []]);
    });
    run("xml float and boolean forms", () => {
        const t = parseTournamentXml(wrap("<LastSavedTime>1E+07</LastSavedTime><HideAnteIfZero>1</HideAnteIfZero>"));
        check("xml float and boolean forms", [t.LastSavedTime, t.HideAnteIfZero], [1e7, true]);
    });
    checkThrows("xml letters in an integer", () => parseTournamentXml(wrap("<NbEntries>ten</NbEntries>")));
    checkThrows("xml integer beyond 32 bits", () => parseTournamentXml(wrap("<NbEntries>2147483648</NbEntries>")));
    checkThrows("xml not well-formed", () => parseTournamentXml("<Tournament><Name>x</Tournament>"));
    checkThrows("xml another root", () => parseTournamentXml("<Settings />"));
    checkThrows("xml a document type declaration",
        () => parseTournamentXml('<!DOCTYPE Tournament [<!ENTITY x "y">]><Tournament><Name>&x;</Name></Tournament>'));
    checkThrows("xml an empty text", () => parseTournamentXml(""));

    publish();
})();
