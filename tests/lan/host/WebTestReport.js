// A few lines of test support for scripts that run in headless Chromium: each check adds an entry, and
// the entries end up as JSON in <pre id="report">, which the C++ test reads from the dumped DOM.
"use strict";

const WebTestReport = (() => {
    const entries = [];

    // JSON with the members of objects in name order, and negative zero told from zero.
    function describe(value) {
        return JSON.stringify(value, (key, v) => {
            if (Object.is(v, -0))
                return "-0";
            if (v === null || typeof v !== "object" || Array.isArray(v))
                return v;
            return Object.fromEntries(Object.keys(v).sort().map((name) => [name, v[name]]));
        });
    }

    function check(name, actual, expected) {
        const ok = describe(actual) === describe(expected);
        entries.push({ name, ok, detail: ok ? "" : `got ${describe(actual)}, expected ${describe(expected)}` });
    }

    function checkThrows(name, action) {
        try {
            const result = action();
            entries.push({ name, ok: false, detail: `no error; got ${describe(result)}` });
        } catch (error) {
            entries.push({ name, ok: true, detail: "" });
        }
    }

    function run(name, test) {
        try {
            test();
        } catch (error) {
            entries.push({ name, ok: false, detail: `threw ${error}` });
        }
    }

    function publish() {
        let report = document.getElementById("report");
        if (report === null) {
            report = document.createElement("pre");
            report.id = "report";
            document.body.append(report);
        }
        report.textContent = JSON.stringify(entries);
    }

    return { check, checkThrows, run, publish };
})();
