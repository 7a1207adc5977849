#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace Zelvat {

// The app's command line, read in one place. It is read before the application object exists, so that
// --help, --version and a mistyped option need no display. Qt's own options (-platform, -style, …) pass
// through untouched for the application object to take.
//
// An option is added by a member below and its declaration and reading in CommandLine.cpp.
class CommandLine {
public:
    // --portrait, or ZELVAT_PORTRAIT=1: starts with a portrait window.
    bool portrait = false;
    // The host only: --open "<name or id>" opens that stored tournament's clock at start, paused, or
    // playing with --play.
    std::optional<QString> open;
    bool play = false;

    // `arguments` as main receives them, the program first; `description` heads the help. The options
    // of a stored tournament are known to the app that keeps tournaments only.
    static CommandLine Parse(const QStringList& arguments, const QString& description,
                             bool keepsTournaments = false);
    static QStringList Arguments(int argc, char** argv);

    // Set when the app should not start: after --help or --version (0), or for arguments it does not
    // know (2). Output() is then the text to print, on the standard output for 0, else on the error one.
    std::optional<int> ExitStatus() const { return _exitStatus; }
    const QString& Output() const { return _output; }
    // Prints Output() where it belongs and returns the exit status.
    int Finish() const;

    static constexpr int UsageError = 2;

private:
    std::optional<int> _exitStatus;
    QString _output;
};

}  // namespace Zelvat
