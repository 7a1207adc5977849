/*
 * Floods a limiter with lines of one kind and checks what reaches the sink: the first lines at
 * once, a count of the rest when the 300 ms period ends, and then a fresh start.
 */
#include "lan/transport/LogLimiter.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QTest>

using namespace Zelvat;
using namespace Qt::Literals::StringLiterals;

TEST(LogLimiter, WritesTheFirstLinesOfEachKindThenOneSummaryPerPeriod) {
    QStringList written;
    LogLimiter limiter([&](LogLevel, const QString& text) { written.append(text); }, 300);
    for (int line = 0; line < 1000; ++line)
        limiter.Write("flood", LogLevel::Warning, u"flood %1"_s.arg(line));
    limiter.Write("other", LogLevel::Warning, u"other"_s);
    ASSERT_EQ(written.size(), LogLimiter::FirstLines + 1);
    EXPECT_EQ(written.at(LogLimiter::FirstLines - 1), u"flood 4"_s);
    EXPECT_EQ(written.last(), u"other"_s) << "a flood of one kind hides no other";

    ASSERT_TRUE(QTest::qWaitFor([&] { return written.size() == LogLimiter::FirstLines + 2; }, 2000));
    // 1000 lines less the 5 written, "flood 0" to "flood 4", leaves 995.
    EXPECT_EQ(written.last(), u"Left out 995 more log lines of the kind \"flood\" in the last 0.3 s"_s);

    // A new period writes its first lines again.
    QTest::qWait(50);
    limiter.Write("flood", LogLevel::Warning, u"again"_s);
    EXPECT_EQ(written.last(), u"again"_s);
    // Longer than the period, so a summary after the single line would have shown by now.
    QTest::qWait(400);
    EXPECT_EQ(written.last(), u"again"_s) << "nothing left out, nothing to tell";
}
