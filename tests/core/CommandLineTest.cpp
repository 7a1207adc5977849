/*
 * Checks how command lines are turned into settings, an exit status and a text to print. Parse
 * puts a program path in front of the arguments, as a real command line has, and hands them to
 * CommandLine::Parse. A table covers whether the program runs on or exits, and the tests after it
 * look at the wording, the host's additional options and the environment variable for portrait.
 */
#include "core/CommandLine.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

using namespace Zelvat;
using namespace Qt::Literals::StringLiterals;

namespace {
// The path's last part is what the usage text shows: "/usr/bin/zelvat" gives "Usage: zelvat". The
// third argument of CommandLine::Parse is left out, so these are the viewer's options.
CommandLine Parse(const QStringList& arguments) {
    return CommandLine::Parse(QStringList{u"/usr/bin/zelvat"_s} + arguments, u"The clock."_s);
}

struct Outcome {
    const char* name;
    QStringList arguments;
    // Empty means that the program goes on and runs; 0 is a wanted exit, as after --help, and
    // UsageError a refused command line.
    std::optional<int> exitStatus;
    bool portrait;
};

class CommandLines : public testing::TestWithParam<Outcome> {};

TEST_P(CommandLines, RunOrExitAsAsked) {
    const CommandLine parsed = Parse(GetParam().arguments);
    EXPECT_EQ(parsed.ExitStatus(), GetParam().exitStatus);
    EXPECT_EQ(parsed.portrait, GetParam().portrait);
}

// Options that end the program win over the others: --version together with --portrait exits with
// 0 and leaves portrait false. The spelling "--portait" is meant, as an option close to a real one
// must be refused too. "-platform" alone fails because it needs a value after it.
INSTANTIATE_TEST_SUITE_P(
    , CommandLines,
    testing::Values(Outcome{"Nothing", {}, std::nullopt, false},
                    Outcome{"Portrait", {u"--portrait"_s}, std::nullopt, true},
                    // Qt's own options are left to the application object, in both of their spellings.
                    Outcome{
                        "QtOptions",
                        {u"-platform"_s, u"offscreen"_s, u"-style=fusion"_s, u"--reverse"_s, u"--portrait"_s},
                        std::nullopt,
                        true},
                    Outcome{"Help", {u"--help"_s}, 0, false}, Outcome{"ShortHelp", {u"-h"_s}, 0, false},
                    Outcome{"Version", {u"--version"_s, u"--portrait"_s}, 0, false},
                    Outcome{"UnknownOption", {u"--portait"_s}, CommandLine::UsageError, false},
                    Outcome{"UnknownShortOption", {u"-x"_s}, CommandLine::UsageError, false},
                    Outcome{"MissingValue", {u"-platform"_s}, CommandLine::UsageError, false},
                    Outcome{"Stray", {u"tournament.xml"_s}, CommandLine::UsageError, false}),
    [](const testing::TestParamInfo<Outcome>& info) { return info.param.name; });

TEST(CommandLine, HelpNamesTheProgramAndItsOptionsButNotQtsOwn) {
    const QString help = Parse({u"--help"_s}).Output();
    EXPECT_TRUE(help.startsWith(u"Usage: zelvat [options]\nThe clock.\n"_s)) << help.toStdString();
    for (const QString& option : {u"--help"_s, u"--version"_s, u"--portrait"_s})
        EXPECT_TRUE(help.contains(option)) << option.toStdString();
    // Qt's -platform is accepted, as the table above shows, yet it is not listed in the help.
    EXPECT_FALSE(help.contains(u"platform"_s));
}

TEST(CommandLine, AMistakeIsNamedBeforeTheUsage) {
    // The message names the option without its dashes.
    const QString output = Parse({u"--portait"_s}).Output();
    EXPECT_TRUE(output.startsWith(u"Unknown option 'portait'.\n\nUsage: zelvat"_s)) << output.toStdString();
    EXPECT_TRUE(Parse({u"spring.xml"_s}).Output().startsWith(u"Unexpected argument 'spring.xml'."_s));
}

TEST(CommandLine, VersionTellsTheApplicationsNameAndVersion) {
    // Both are static settings of the process, so no application object is needed, but they have
    // to be set before the text is made.
    QCoreApplication::setApplicationVersion(u"1.1.7"_s);
    QCoreApplication::setApplicationName(u"Zelvat"_s);
    EXPECT_EQ(Parse({u"-v"_s}).Output(), u"Zelvat 1.1.7\n"_s);
}

TEST(CommandLine, TheHostOpensAStoredTournamentsClockPausedOrPlaying) {
    // The true at the end admits --open and --play. Parse does not pass it, which is why the same
    // --open is a usage error in the last check.
    const auto host = [](const QStringList& arguments) {
        return CommandLine::Parse(QStringList{u"zelvat"_s} + arguments, u"The clock."_s, true);
    };
    const CommandLine paused = host({u"--open"_s, u"Friday night"_s});
    EXPECT_FALSE(paused.ExitStatus().has_value());
    EXPECT_EQ(paused.open, u"Friday night"_s);
    EXPECT_FALSE(paused.play);
    // The value may follow an equals sign as well as stand as an argument of its own.
    EXPECT_TRUE(host({u"--open=Friday"_s, u"--play"_s}).play);
    EXPECT_TRUE(host({u"--help"_s}).Output().contains(u"--open <name or id>"_s));

    const CommandLine alone = host({u"--play"_s});
    EXPECT_EQ(alone.ExitStatus(), CommandLine::UsageError);
    EXPECT_TRUE(alone.Output().startsWith(u"--play needs --open"_s));
    EXPECT_EQ(host({u"--open"_s}).ExitStatus(), CommandLine::UsageError) << "the tournament is missing";
    EXPECT_EQ(Parse({u"--open"_s, u"Friday"_s}).ExitStatus(), CommandLine::UsageError) << "not the viewer's";
}

TEST(CommandLine, PortraitAlsoFromTheEnvironment) {
    // The value counts, not the mere presence of the variable: "1" turns portrait on and "0"
    // leaves it off.
    qputenv("ZELVAT_PORTRAIT", "1");
    EXPECT_TRUE(Parse({}).portrait);
    qputenv("ZELVAT_PORTRAIT", "0");
    EXPECT_FALSE(Parse({}).portrait);
    // The environment belongs to the whole process, so the variable is removed to keep it from
    // later parses.
    qunsetenv("ZELVAT_PORTRAIT");
}
}  // namespace
