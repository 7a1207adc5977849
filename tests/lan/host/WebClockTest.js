// The page's clock rules against the clock's own examples: the board's sums and money, the time text,
// the level timing and what a level display shows.
"use strict";

(() => {
    const { check, run, publish } = WebTestReport;
    const { startTime, nextBreakTime, timeText, floatText, board, levelAt, clockAt } = ZelvatClock;

    const counts = { BuyInPrice: 0, ReBuyPrice: 0, AddOnPrice: 0, ExtraCash: 0, NbAddOns: 0, NbReBuys: 0,
        NbBuyInChips: 0, NbReBuyChips: 0, NbAddOnChips: 0, NbEntries: 0, NbPlayers: 0, PayOutPercentages: null };
    const tournament = (members) => ({ ...counts, HideAnteIfZero: false, Levels: null, ...members });

    for (const [pool, shown] of [[12345, "123.45"], [150000, "1500"], [0, "0"], [1234567890, "1.234568E+07"],
        [-250, "-2.5"]])
        run(`prize pool of ${pool} hundredths`, () => check(`prize pool of ${pool} hundredths`,
            board(tournament({ ExtraCash: pool })).prizePool, shown));

    for (const [value, shown] of [[0.0001, "0.0001"], [0.00001, "1E-05"], [1e7, "1E+07"], [9999999, "9999999"],
        [0.1, "0.1"], [-0, "-0"], [Infinity, "INF"]])
        check(`float text of ${value}`, floatText(value), shown);

    run("board of the rounding example", () => {
        const t = tournament({ BuyInPrice: 1000, NbEntries: 10, NbPlayers: 7, ReBuyPrice: 1000, NbReBuys: 2,
            AddOnPrice: 500, NbAddOns: 1, NbBuyInChips: 2000, NbReBuyChips: 2000, NbAddOnChips: 1000,
            PayOutPercentages: [50, 30, 20] });
        check("board of the rounding example", board(t), { players: "7/10", reBuys: "2", addOns: "1",
            totalChips: "25000", averageStack: "3571", prizePool: "125", places: ["62", "38", "25"] });
    });
    for (const players of [0, 1])
        run(`average stack with ${players} players`, () => check(`average stack with ${players} players`,
            board(tournament({ NbEntries: 3, NbBuyInChips: 1500, NbPlayers: players })).averageStack, "4500"));
    run("a single place of 100 percent is the pool rounded down", () => check(
        "a single place of 100 percent is the pool rounded down",
        board(tournament({ ExtraCash: 12399, PayOutPercentages: [100] })).places, ["123"]));
    run("no percentages leave the prizes alone", () => check("no percentages leave the prizes alone",
        [board(tournament({ PayOutPercentages: [] })).places, board(tournament({})).places], [null, null]));
    run("the pool wraps in 32 bits", () => check("the pool wraps in 32 bits",
        board(tournament({ NbEntries: 3, BuyInPrice: 1000000000 })).prizePool, "-1.294967E+07"));

    for (const [time, shown] of [[0, "00:00:00"], [3725.9, "01:02:05"], [59.99, "00:00:59"], [3599, "00:59:59"],
        [3600, "01:00:00"], [-5, "00:00:00"], [NaN, "00:00:00"], [359999, "99:59:59"], [360000, "99:59:59"]])
        check(`time text of ${time}`, timeText(time), shown);

    // The default schedule: index, small blind, duration, break.
    const defaultLevels = [[10, 20, 0], [20, 20, 0], [30, 20, 5], [50, 20, 0], [100, 20, 0], [150, 20, 10],
        [200, 15, 0], [250, 15, 0], [300, 15, 0], [400, 15, 5], [500, 15, 0], [750, 15, 0], [1000, 15, 0],
        [1500, 15, 5], [2000, 15, 0], [2500, 15, 0], [1000, 15, 0], [1500, 15, 5], [2000, 15, 0], [2500, 15, 0],
        [3000, 60, 0]].map(([small, minutes, pause]) => ({ SmallBlind: small, BigBlind: 2 * small, Ante: 0,
        Duration: minutes, Break: pause }));
    const schedule = tournament({ Levels: defaultLevels });
    check("default schedule timing", [startTime(schedule, 3), nextBreakTime(schedule, 0), nextBreakTime(schedule, 18),
        startTime(schedule, 21)], [3900, 3600, 25200, 25200]);

    // A 10-minute level, then a 20-minute level with a 5-minute break that starts at 600 s.
    const levels = [{ SmallBlind: 5, BigBlind: 10, Ante: 0, Duration: 10, Break: 0 },
        { SmallBlind: 10, BigBlind: 20, Ante: 0, Duration: 20, Break: 5 }];
    const shown = (hide, gameTime, index = 1) => levelAt(tournament({ Levels: levels, HideAnteIfZero: hide }), index,
        gameTime);
    check("level running", shown(false, 900.7),
        { blinds: "10/20", ante: "-", phase: "level", time: "00:15:00", fill: 0.75 });
    check("break running", shown(true, 1850.2),
        { blinds: "10/20", ante: null, phase: "break", time: "00:04:10", fill: 250 / 300 });
    check("level not started", shown(false, 600), { blinds: "10/20", ante: "-", phase: "level", time: "00:20:00", fill: 1 });
    check("level and break over", shown(false, 2200).phase, null);
    check("level after the last", shown(false, 0, 2), null);

    check("clock texts in a level", clockAt(schedule, { currentLevel: 0, gameTime: 61.5, isPlaying: true }),
        { level: "1", timeToBreak: "00:58:59", gameTime: "00:01:01" });
    check("clock texts in a break", clockAt(schedule, { currentLevel: 2, gameTime: 3700, isPlaying: true }),
        { level: "3", timeToBreak: "00:00:00", gameTime: "01:01:40" });
    check("clock texts outside the schedule", clockAt(schedule, { currentLevel: 21, gameTime: 30000, isPlaying: true }),
        { level: "22", timeToBreak: "00:00:00", gameTime: "08:20:00" });

    publish();
})();
