/*
 * Runs Chromium without a window as a child process to get a page's DOM or a picture of it, and
 * reads results out of that DOM. DumpDom and Screenshot pass their arguments to Run, which starts
 * the browser on a fresh profile, waits for it to end and keeps its exit code and last errors in
 * _diagnostics. WebTestFolder gathers the page's files in one folder and gives file URLs to load,
 * while ReadReport parses the JSON found in the element with the id "report".
 */
#include "lan/HeadlessChromium.h"

#include <unistd.h>

#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace Zelvat::TestSupport {

namespace {

// Real time for one run, apart from the virtual time the page is given.
constexpr int RunTimeoutMs = 60000;

// The ampersand comes last so that nothing is decoded twice: "&amp;lt;" must become "&lt;", not
// "<".
QString ReadEntities(QString text) {
    text.replace(u"&lt;"_s, u"<"_s).replace(u"&gt;"_s, u">"_s).replace(u"&quot;"_s, u"\""_s);
    text.replace(u"&nbsp;"_s, QString(QChar(0xA0)));
    return text.replace(u"&amp;"_s, u"&"_s);
}

}  // namespace

// The environment variable wins over the search path; the result is empty when neither gives a
// browser.
QString HeadlessChromium::Executable() {
    const QString configured = qEnvironmentVariable("ZELVAT_CHROMIUM");
    if (!configured.isEmpty())
        return configured;
    return QStandardPaths::findExecutable(u"chromium"_s);
}

QByteArray HeadlessChromium::Run(const QStringList& arguments) {
    // Declared before the process, so it is destroyed after it and the folder outlasts the
    // browser.
    QTemporaryDir profile;
    QStringList flags{u"--headless"_s,
                      u"--disable-gpu"_s,
                      u"--disable-quic"_s,
                      u"--no-first-run"_s,
                      u"--disable-background-networking"_s,
                      u"--disable-component-update"_s,
                      u"--disable-sync"_s,
                      u"--user-data-dir="_s + profile.path()};
    // Chromium's sandbox refuses to start as root; the test runner is root in the namespace.
    if (geteuid() == 0)
        flags.append(u"--no-sandbox"_s);

    QProcess chromium;
    QEventLoop loop;
    QObject::connect(&chromium, &QProcess::finished, &loop, &QEventLoop::quit);
    // A program that fails to start emits no finished signal, so errors must end the wait too.
    QObject::connect(&chromium, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    QTimer::singleShot(RunTimeoutMs, &loop, &QEventLoop::quit);
    chromium.start(Executable(), flags + arguments);
    loop.exec();
    // Still running here usually means the time ran out; waiting after the kill lets the process
    // end before its output is read.
    if (chromium.state() != QProcess::NotRunning) {
        chromium.kill();
        chromium.waitForFinished();
    }
    // Replaced at every run; only the last 4000 characters of the error output are kept.
    _diagnostics = u"exit "_s + QString::number(chromium.exitCode()) + u", "_s + chromium.errorString() + u"\n"_s +
                   QString::fromUtf8(chromium.readAllStandardError()).right(4000);
    return chromium.readAllStandardOutput();
}

QString HeadlessChromium::DumpDom(const QUrl& url, int virtualTimeMs) {
    return QString::fromUtf8(Run({u"--virtual-time-budget="_s + QString::number(virtualTimeMs), u"--dump-dom"_s,
                                  url.toString()}));
}

bool HeadlessChromium::Screenshot(const QUrl& url, QSize windowSize, const QString& file, int virtualTimeMs) {
    // A picture left from an earlier run would otherwise pass for success, since the result only
    // asks whether the file has any bytes.
    QFile::remove(file);
    Run({u"--virtual-time-budget="_s + QString::number(virtualTimeMs), u"--hide-scrollbars"_s,
         u"--window-size=%1,%2"_s.arg(windowSize.width()).arg(windowSize.height()), u"--screenshot="_s + file,
         url.toString()});
    return QFile(file).size() > 0;
}

void WebTestFolder::AddPackaged(const QString& name) {
    QFile file(u":/web/"_s + name);
    file.open(QIODevice::ReadOnly);
    Write(name, file.readAll());
}

void WebTestFolder::AddTestScript(const QString& name) {
    QFile file(QStringLiteral(ZELVAT_TESTS_DIR "/lan/") + name);
    file.open(QIODevice::ReadOnly);
    Write(name, file.readAll());
}

// Replaces a file of the same name; the file is closed on return, so the browser can load it at
// once.
void WebTestFolder::Write(const QString& name, const QByteArray& bytes) {
    QFile file(Path(name));
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
}

QUrl WebTestFolder::Url(const QString& name) const {
    return QUrl::fromLocalFile(Path(name));
}

QString WebTestFolder::Path(const QString& name) const {
    return _folder.filePath(name);
}

// A missing element or invalid JSON gives an empty array, so callers should check its size.
QJsonArray ReadReport(const QString& dom) {
    return QJsonDocument::fromJson(ElementText(dom, u"report"_s).toUtf8()).array();
}

// For `<pre id="report">[<b>1</b>]</pre>` and "report" this gives "[1]"; without a match it gives
// an empty text. The id goes into the pattern unescaped, so it must hold no special characters.
QString ElementText(const QString& dom, const QString& id) {
    // The element's content up to the first closing tag of its kind; test pages keep these flat.
    const QRegularExpression element(u"<(\\w+)[^>]*\\bid=\"%1\"[^>]*>(.*?)</\\1>"_s.arg(id),
                                     QRegularExpression::DotMatchesEverythingOption);
    const QString inner = element.match(dom).captured(2);
    static const QRegularExpression tag(u"<[^>]*>"_s);
    // Tags go before entities are decoded, or an escaped "&lt;b&gt;" in the text would be removed
    // as a tag.
    return ReadEntities(QString(inner).remove(tag));
}

}  // namespace Zelvat::TestSupport
