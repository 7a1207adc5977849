/*
 * Turns the raw arguments into a CommandLine that either tells the app how to start or holds a
 * text to print and an exit status. Arguments decodes argv, Parse declares the accepted options,
 * checks them and fills the result, and Finish prints the text and returns the status. Parse
 * itself neither prints nor exits, so a caller has to look at ExitStatus before using the start
 * options. Usage errors are settled before help, and help before version.
 */
#include "core/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

namespace {
// The options of QGuiApplication and QApplication, known here so that they are not taken for mistakes;
// the application object reads them itself.
const QStringList QtOptionsWithValue{u"platform"_s,    u"platformpluginpath"_s, u"platformtheme"_s,
                                     u"plugin"_s,      u"qmljsdebugger"_s,      u"qwindowgeometry"_s,
                                     u"qwindowicon"_s, u"qwindowtitle"_s,       u"session"_s,
                                     u"display"_s,     u"geometry"_s,           u"style"_s,
                                     u"stylesheet"_s};
const QStringList QtFlags{u"reverse"_s, u"widgetcount"_s, u"nograb"_s, u"dograb"_s, u"sync"_s};

void AddQtOptions(QCommandLineParser& parser) {
    for (const QString& name : QtOptionsWithValue) {
        // The value name makes the parser take a value with the option: without it, the offscreen
        // of -platform offscreen would count as a positional argument and Parse would refuse it.
        QCommandLineOption option(name, {}, u"value"_s);
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const QString& name : QtFlags) {
        QCommandLineOption option(name);
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

// Qt's usage line names the program by a placeholder when there is no application object yet, and by its
// whole path when there is: it names the program as it was called instead.
QString HelpText(const QCommandLineParser& parser, const QStringList& arguments) {
    const QString text = parser.helpText();
    const QString program =
        arguments.isEmpty() ? QCoreApplication::applicationName() : QFileInfo(arguments.first()).fileName();
    // Only the first line of Qt's text is replaced: the slice starts at its line break, which then
    // ends the new line. Called as /usr/bin/app, the program reads app.
    return u"Usage: "_s + program + u" [options]"_s + text.sliced(text.indexOf(u'\n'));
}
}  // namespace

CommandLine CommandLine::Parse(const QStringList& arguments, const QString& description,
                               bool keepsTournaments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(description);
    // Qt's own options are written with one dash (-platform offscreen).
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({u"h"_s, u"help"_s}, u"Shows this help and exits."_s);
    const QCommandLineOption version({u"v"_s, u"version"_s}, u"Shows the version and exits."_s);
    const QCommandLineOption portrait(u"portrait"_s,
                                      u"Starts with a portrait window (as does ZELVAT_PORTRAIT=1)."_s);
    parser.addOptions({help, version, portrait});
    const QCommandLineOption open(u"open"_s,
                                  u"Opens the clock of the stored tournament of that name or id, paused."_s,
                                  u"name or id"_s);
    const QCommandLineOption play(u"play"_s, u"With --open: starts the clock at once."_s);
    // For an app that keeps no tournaments, --open and --play stay undeclared, so parsing fails on
    // them as on a mistyped option.
    if (keepsTournaments)
        parser.addOptions({open, play});
    AddQtOptions(parser);

    CommandLine result;
    const bool parsed = parser.parse(arguments);
    const bool playWithoutOpen = parsed && keepsTournaments && parser.isSet(play) && !parser.isSet(open);
    // An error wins over --help: the arguments --help foo give status 2 and the message about foo,
    // followed by the help. The start options then keep their defaults.
    if (!parsed || !parser.positionalArguments().isEmpty() || playWithoutOpen) {
        const QString error = !parsed ? parser.errorText()
                              : playWithoutOpen
                                  ? u"--play needs --open and a tournament."_s
                                  : u"Unexpected argument '%1'."_s.arg(parser.positionalArguments().first());
        result._exitStatus = UsageError;
        result._output = error + u"\n\n"_s + HelpText(parser, arguments);
        return result;
    }
    if (parser.isSet(help)) {
        result._exitStatus = 0;
        result._output = HelpText(parser, arguments);
        return result;
    }
    if (parser.isSet(version)) {
        result._exitStatus = 0;
        result._output =
            QCoreApplication::applicationName() + u' ' + QCoreApplication::applicationVersion() + u'\n';
        return result;
    }
    // The variable counts only when it is exactly 1; with another value, or none, --portrait
    // decides.
    result.portrait = parser.isSet(portrait) || qEnvironmentVariable("ZELVAT_PORTRAIT") == u"1"_s;
    if (keepsTournaments && parser.isSet(open)) {
        // The check above ensures that play is set only together with open. When --open is
        // repeated, the last value counts.
        result.open = parser.value(open);
        result.play = parser.isSet(play);
    }
    return result;
}

// Decodes from the local 8-bit encoding, the one Finish converts back to when it prints.
QStringList CommandLine::Arguments(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

int CommandLine::Finish() const {
    // Without a status the output is empty too, so this prints nothing and returns 0.
    const int status = _exitStatus.value_or(0);
    std::fputs(_output.toLocal8Bit().constData(), status == 0 ? stdout : stderr);
    return status;
}

}  // namespace Zelvat
