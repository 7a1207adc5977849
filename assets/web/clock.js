// What the clock shows, computed by the clock's own rules: level timing in whole seconds, the time text,
// the board's sums in 32-bit integers and its money in single precision. Nothing here touches the page.
"use strict";

const ZelvatClock = (() => {
    const f32 = Math.fround;
    const hundredth = f32(0.01);

    function levelsOf(tournament) { return tournament.Levels ?? []; }

    // Start of the level's play: the play and breaks of every level before it.
    function startTime(tournament, level) {
        let start = 0;
        for (const before of levelsOf(tournament).slice(0, Math.max(level, 0)))
            start += (before.Duration + before.Break) * 60;
        return start;
    }

    function endTime(tournament, level) {
        return startTime(tournament, level) + levelsOf(tournament)[level].Duration * 60;
    }

    // Start of the first break at or after the level; the end of the schedule when none follows.
    function nextBreakTime(tournament, level) {
        const levels = levelsOf(tournament);
        let time = startTime(tournament, level);
        for (let i = level; i < levels.length; ++i) {
            time += levels[i].Duration * 60;
            if (levels[i].Break > 0)
                break;
        }
        return time;
    }

    function twoDigits(value) { return String(value).padStart(2, "0"); }

    // HH:MM:SS of a time in seconds, in single precision, seconds cut toward zero. Below 0 reads as 0;
    // from 100 hours on it stays at 99:59:59, the most two digits hold.
    function timeText(time) {
        time = f32(time);
        if (!(time >= 0))
            time = 0;
        if (time >= 360000)
            return "99:59:59";
        const hours = Math.min(Math.floor(f32(time / 3600)), 99);
        const inHour = f32(time - hours * 3600);
        const minutes = Math.min(Math.max(Math.floor(f32(inHour / 60)), 0), 59);
        const seconds = Math.min(Math.max(Math.trunc(f32(inHour - minutes * 60)), 0), 59);
        return `${twoDigits(hours)}:${twoDigits(minutes)}:${twoDigits(seconds)}`;
    }

    // A float in the invariant general form of at most 7 significant digits: a point, no group separators,
    // no trailing zeros, and the exponent form (1.234568E+07) from 10 000 000 on and below 0.0001.
    function floatText(value) {
        value = f32(value);
        if (Number.isNaN(value))
            return "NaN";
        if (!Number.isFinite(value))
            return value > 0 ? "INF" : "-INF";
        if (value === 0)
            return Object.is(value, -0) ? "-0" : "0";
        const [mantissa, exponentText] = value.toExponential(6).split("e");
        const exponent = Number(exponentText);
        const sign = mantissa.startsWith("-") ? "-" : "";
        const digits = mantissa.replace(/^-/, "").replace(".", "").replace(/0+$/, "");
        if (exponent < -4 || exponent >= 7) {
            const fraction = digits.length > 1 ? `.${digits.slice(1)}` : "";
            const magnitude = twoDigits(Math.abs(exponent));
            return `${sign}${digits[0]}${fraction}E${exponent < 0 ? "-" : "+"}${magnitude}`;
        }
        if (exponent < 0)
            return `${sign}0.${"0".repeat(-exponent - 1)}${digits}`;
        const whole = digits.slice(0, exponent + 1).padEnd(exponent + 1, "0");
        const fraction = digits.slice(exponent + 1);
        return fraction ? `${sign}${whole}.${fraction}` : `${sign}${whole}`;
    }

    // A whole number as decimal digits, without the minus of a negative zero.
    function wholeText(value) { return String(value + 0); }

    // Halves go to the even neighbour.
    function roundHalfEven(value) {
        const floor = Math.floor(value);
        const rest = value - floor;
        if (rest !== 0.5)
            return Math.round(value);
        return floor % 2 === 0 ? floor : floor + 1;
    }

    // The prize pool in hundredths, in 32-bit arithmetic as the clock keeps it.
    function totalPrize(t) {
        return (Math.imul(t.NbEntries, t.BuyInPrice) + Math.imul(t.NbReBuys, t.ReBuyPrice)
            + Math.imul(t.NbAddOns, t.AddOnPrice) + t.ExtraCash) | 0;
    }

    function totalChips(t) {
        return (Math.imul(t.NbEntries, t.NbBuyInChips) + Math.imul(t.NbReBuys, t.NbReBuyChips)
            + Math.imul(t.NbAddOns, t.NbAddOnChips)) | 0;
    }

    // The board's figures. Prizes are (pool x 0.01) x percentage x 0.01 in single precision; the first is
    // rounded down, the others to the nearest, so they need not add up to the pool. places is null when
    // there are no percentages: the clock then leaves its prizes as they were.
    function board(t) {
        const chips = totalChips(t);
        const pool = f32(totalPrize(t));
        const prize = (percentage) => f32(f32(f32(pool * hundredth) * percentage) * hundredth);
        const percentages = t.PayOutPercentages ?? [];
        const places = percentages.length === 0 ? null : percentages.map((percentage, index) => {
            const value = prize(percentage);
            return wholeText(index === 0 ? Math.floor(value) : roundHalfEven(value));
        });
        return {
            players: `${t.NbPlayers}/${t.NbEntries}`,
            reBuys: String(t.NbReBuys),
            addOns: String(t.NbAddOns),
            totalChips: String(chips),
            averageStack: String(Math.trunc(chips / (t.NbPlayers < 2 ? 1 : t.NbPlayers))),
            prizePool: floatText(f32(pool * hundredth)),
            places,
        };
    }

    // One level as a level display shows it at a game time: its blinds, its ante (null when hidden), the
    // time left in it or in its break, and the fraction still to run. phase is "level" or "break" while
    // one of them runs, null once both are over (the display then keeps what it showed last). Null for an
    // index outside the schedule.
    function levelAt(t, index, gameTime) {
        const levels = levelsOf(t);
        if (index < 0 || index >= levels.length)
            return null;
        const level = levels[index];
        const duration = level.Duration * 60;
        const breakDuration = level.Break * 60;
        const start = startTime(t, index);
        const shown = {
            blinds: `${level.SmallBlind}/${level.BigBlind}`,
            ante: level.Ante > 0 ? String(level.Ante) : (t.HideAnteIfZero ? null : "-"),
            phase: "level",
            time: timeText(duration),
            fill: 1,
        };
        if (!(gameTime > start))
            return shown;
        const elapsed = Math.trunc(gameTime) - start;
        if (elapsed < duration)
            return { ...shown, time: timeText(duration - elapsed), fill: (duration - elapsed) / duration };
        const breakLeft = duration + breakDuration - elapsed;
        if (breakLeft > 0)
            return { ...shown, phase: "break", time: timeText(breakLeft), fill: breakLeft / breakDuration };
        return { ...shown, phase: null };
    }

    // The clock's own texts for a running state: the level counted from 1, the time left to the next break
    // (0 while a break runs and after the last level) and the game time.
    function clockAt(t, data) {
        const inSchedule = data.currentLevel >= 0 && data.currentLevel < levelsOf(t).length;
        const left = inSchedule
            ? Math.max(0, Math.ceil(f32(nextBreakTime(t, data.currentLevel) - data.gameTime))) : 0;
        return {
            level: String(data.currentLevel + 1),
            timeToBreak: timeText(left),
            gameTime: timeText(data.gameTime),
        };
    }

    return { startTime, endTime, nextBreakTime, timeText, floatText, roundHalfEven, totalPrize, board,
        levelAt, clockAt };
})();
