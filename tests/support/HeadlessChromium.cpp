/*
 * Runs Chromium as a child process in two ways: one-shot runs that dump the DOM or write a picture
 * and then end, and a page held open and driven by JSON messages over a WebSocket. One-shot runs
 * go through Run, which returns standard output and fills _diagnostics. The held page needs Open
 * before any other call: it reads the debugging port from the error output, asks that port for its
 * targets and connects the socket that Call uses. The folder class prepares files to load, and the
 * functions at the end read results out of a dumped DOM.
 */
#include "support/HeadlessChromium.h"

#include <unistd.h>

#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace Zelvat::TestSupport {

namespace {

// Applies to each wait by itself: Open has three in a row, so it can take three minutes to fail.
constexpr int RunTimeoutMs = 60000;

// The ampersand is read last, so nothing is decoded twice: "&amp;lt;" ends as the text "&lt;".
// Read first, it would go on to become "<".
QString ReadEntities(QString text) {
    text.replace(u"&lt;"_s, u"<"_s).replace(u"&gt;"_s, u">"_s).replace(u"&quot;"_s, u"\""_s);
    text.replace(u"&nbsp;"_s, QString(QChar(0xA0)));
    return text.replace(u"&amp;"_s, u"&"_s);
}

}  // namespace

QString HeadlessChromium::Executable() {
    // A variable that is set but empty counts as unset. The path is not checked here, so a wrong
    // one shows only when the process fails to start.
    const QString configured = qEnvironmentVariable("ZELVAT_CHROMIUM");
    if (!configured.isEmpty())
        return configured;
    return QStandardPaths::findExecutable(u"chromium"_s);
}

QStringList HeadlessChromium::Flags(const QString& profile) {
    QStringList flags{u"--headless"_s,
                      u"--disable-gpu"_s,
                      u"--disable-quic"_s,
                      u"--no-first-run"_s,
                      u"--disable-background-networking"_s,
                      u"--disable-component-update"_s,
                      u"--disable-sync"_s,
                      u"--user-data-dir="_s + profile};
    // Chromium's sandbox refuses to start as root; the test runner is root in the namespace.
    if (geteuid() == 0)
        flags.append(u"--no-sandbox"_s);
    return flags;
}

QByteArray HeadlessChromium::Run(const QStringList& arguments) {
    // Declared before the process, so destroyed after it: the folder is deleted when no QProcess
    // uses it any more.
    QTemporaryDir profile;
    const QStringList flags = Flags(profile.path());
    QProcess chromium;
    QEventLoop loop;
    // A program that cannot be started never reports finished, so the error signal has to end the
    // wait too.
    QObject::connect(&chromium, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&chromium, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    // The loop is the timer's context, so a shot still pending when Run returns is dropped with
    // it.
    QTimer::singleShot(RunTimeoutMs, &loop, &QEventLoop::quit);
    chromium.start(Executable(), flags + arguments);
    loop.exec();
    // Still running means the loop was left early, as on the timeout. Waiting after the kill makes
    // the exit code and the output final before they are read below.
    if (chromium.state() != QProcess::NotRunning) {
        chromium.kill();
        chromium.waitForFinished();
    }
    // Written after good runs too, so text here is no sign of failure; QProcess then words its
    // error as "Unknown error". The end of the error output is kept, at most 4000 characters.
    _diagnostics = u"exit "_s + QString::number(chromium.exitCode()) + u", "_s + chromium.errorString() +
                   u"\n"_s + QString::fromUtf8(chromium.readAllStandardError()).right(4000);
    return chromium.readAllStandardOutput();
}

// The DOM arrives on standard output, so a failed run shows here as empty or partial text.
QString HeadlessChromium::DumpDom(const QUrl& url, int virtualTimeMs) {
    return QString::fromUtf8(
        Run({u"--virtual-time-budget="_s + QString::number(virtualTimeMs), u"--dump-dom"_s, url.toString()}));
}

bool HeadlessChromium::Screenshot(const QUrl& url, QSize windowSize, const QString& file, int virtualTimeMs) {
    // Success is judged by the file's size, so a picture left from an earlier run would make a
    // failed one look good.
    QFile::remove(file);
    Run({u"--virtual-time-budget="_s + QString::number(virtualTimeMs), u"--hide-scrollbars"_s,
         u"--window-size=%1,%2"_s.arg(windowSize.width()).arg(windowSize.height()), u"--screenshot="_s + file,
         url.toString()});
    return QFile(file).size() > 0;
}

// The process is gone before the members are destroyed. They go in reverse order of declaration,
// so the profile folder is removed after the socket and the process.
ChromiumPage::~ChromiumPage() {
    _devTools.abort();
    if (_chromium.state() != QProcess::NotRunning) {
        _chromium.kill();
        _chromium.waitForFinished();
    }
}

bool ChromiumPage::Open(const QUrl& url) {
    // Port 0: Chromium picks a free port and names it on its error output.
    _chromium.start(HeadlessChromium::Executable(), HeadlessChromium::Flags(_profile.path())
                                                        << u"--remote-debugging-port=0"_s << url.toString());
    static const QRegularExpression listening(u"DevTools listening on ws://127\\.0\\.0\\.1:(\\d+)/"_s);
    QString errors;
    QRegularExpressionMatch match;
    const bool started = QTest::qWaitFor(
        [&] {
            // Pieces are gathered and the whole text is matched again, since one read may end in
            // the middle of the line.
            errors += QString::fromUtf8(_chromium.readAllStandardError());
            match = listening.match(errors);
            // An early exit ends the wait as well, which spares the full timeout. The wait can
            // therefore succeed without a match, so the match is tested again below.
            return match.hasMatch() || _chromium.state() == QProcess::NotRunning;
        },
        RunTimeoutMs);
    if (!started || !match.hasMatch()) {
        _diagnostics = u"no DevTools port:\n"_s + errors.right(4000);
        return false;
    }
    // The address on the error output belongs to the browser as a whole; page commands need the
    // page's own address. On failure PageTarget has already set _diagnostics.
    const QUrl target = PageTarget(match.captured(1).toUShort());
    if (!target.isValid())
        return false;
    _devTools.open(target);
    if (!QTest::qWaitFor([&] { return _devTools.state() == QAbstractSocket::ConnectedState; },
                         RunTimeoutMs)) {
        _diagnostics = u"cannot reach the page's DevTools: "_s + _devTools.errorString();
        return false;
    }
    return true;
}

// The DevTools address of the page, from the list that Chromium serves beside the protocol.
QUrl ChromiumPage::PageTarget(quint16 port) {
    QTcpSocket list;
    // The request is written before the connection stands; the socket buffers it and sends it
    // while the wait below runs the event loop.
    list.connectToHost(QHostAddress(QHostAddress::LocalHost), port);
    // The page's address in the list is made from this host and port.
    list.write("GET /json/list HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(port) + "\r\n\r\n");
    // Chromium keeps the connection open: the list is whole once it reads as JSON.
    QByteArray answer;
    QJsonDocument targets;
    const bool listed = QTest::qWaitFor(
        [&] {
            answer += list.readAll();
            // The body starts four bytes after the start of the blank line. Until that line has
            // come, indexOf gives -1 and the text is read from byte 3, "P/1.1 ...", which is not
            // JSON, so the wait goes on. A body cut short fails to parse in the same way.
            targets = QJsonDocument::fromJson(answer.mid(answer.indexOf("\r\n\r\n") + 4));
            return targets.isArray();
        },
        RunTimeoutMs);
    if (!listed) {
        _diagnostics = u"the DevTools list does not come: "_s + QString::fromUtf8(answer.right(2000));
        return {};
    }
    for (const auto& entry : targets.array()) {
        // The list can also name targets such as workers; the first page is taken.
        if (entry[u"type"_s].toString() == u"page"_s)
            return QUrl(entry[u"webSocketDebuggerUrl"_s].toString());
    }
    _diagnostics = u"no page among the DevTools targets: "_s + QString::fromUtf8(answer.right(2000));
    return {};
}

// Sends one command and waits for the message with its id. The whole message is returned, so
// callers look under "result" themselves; a protocol error also carries the id and counts as an
// answer.
std::optional<QJsonObject> ChromiumPage::Call(const QString& method, const QJsonObject& parameters) {
    const int id = ++_lastId;
    std::optional<QJsonObject> reply;
    const auto connection =
        QObject::connect(&_devTools, &QWebSocket::textMessageReceived, &_devTools, [&](const QString& text) {
            const QJsonObject message = QJsonDocument::fromJson(text.toUtf8()).object();
            // Events have no id and read as 0. Ids start at 1, so an event is never taken for the
            // reply.
            if (message[u"id"_s].toInt() == id)
                reply = message;
        });
    _devTools.sendTextMessage(QString::fromUtf8(
        QJsonDocument(QJsonObject{{u"id"_s, id}, {u"method"_s, method}, {u"params"_s, parameters}})
            .toJson()));
    const bool answered = QTest::qWaitFor([&] { return reply.has_value(); }, RunTimeoutMs);
    // The handler refers to this call's local variables, so it must be gone before the function
    // returns, answered or not.
    QObject::disconnect(connection);
    if (!answered)
        _diagnostics = u"no answer to "_s + method;
    return reply;
}

QString ChromiumPage::Evaluate(const QString& expression) {
    const auto reply =
        Call(u"Runtime.evaluate"_s, {{u"expression"_s, expression}, {u"returnByValue"_s, true}});
    if (!reply)
        return {};
    // The outer "result" is the protocol's, the inner one describes the value: 1+2 comes as
    // {"result":{"result":{"type":"number","value":3}}} and gives "3". Objects and arrays give
    // empty text, so the expression should turn them into a string itself.
    return (*reply)[u"result"_s][u"result"_s][u"value"_s].toVariant().toString();
}

bool ChromiumPage::Screenshot(QSize viewport, const QString& file) {
    // The override stays in force after the picture, so later expressions see this viewport too.
    // At scale factor 1 one CSS pixel is one pixel of the PNG.
    if (!Call(u"Emulation.setDeviceMetricsOverride"_s, {{u"width"_s, viewport.width()},
                                                        {u"height"_s, viewport.height()},
                                                        {u"deviceScaleFactor"_s, 1},
                                                        {u"mobile"_s, true}}))
        return false;
    const auto reply = Call(u"Page.captureScreenshot"_s, {{u"format"_s, u"png"_s}});
    if (!reply)
        return false;
    QFile png(file);
    // A reply without picture data decodes to no bytes, so write returns 0 and the result is
    // false.
    return png.open(QIODevice::WriteOnly) &&
           png.write(QByteArray::fromBase64((*reply)[u"result"_s][u"data"_s].toString().toLatin1())) > 0;
}

// Chromium is another process and cannot read resources compiled into this one, so they are copied
// to disk.
void WebTestFolder::AddPackaged(const QString& name) {
    QFile file(u":/web/"_s + name);
    file.open(QIODevice::ReadOnly);
    Write(name, file.readAll());
}

void WebTestFolder::AddTestScript(const QString& name) {
    QFile file(QStringLiteral(ZELVAT_TESTS_DIR "/lan/host/") + name);
    file.open(QIODevice::ReadOnly);
    Write(name, file.readAll());
}

// Replaces a file of the same name. The bytes are flushed when the QFile goes out of scope, so
// they are on disk once this returns.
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

// A missing element or text that is not a JSON array gives an empty array, just like a report
// without entries.
QJsonArray ReadReport(const QString& dom) {
    return QJsonDocument::fromJson(ElementText(dom, u"report"_s).toUtf8()).array();
}

// The id goes into the pattern as it is, so it must hold no regular expression characters.
QString ElementText(const QString& dom, const QString& id) {
    // The element's content up to the first closing tag of its kind; test pages keep these flat.
    const QRegularExpression element(u"<(\\w+)[^>]*\\bid=\"%1\"[^>]*>(.*?)</\\1>"_s.arg(id),
                                     QRegularExpression::DotMatchesEverythingOption);
    const QString inner = element.match(dom).captured(2);
    // Tags go before entities are read; the other way round, text such as "&lt;b&gt;" would turn
    // into a tag and be lost.
    static const QRegularExpression tag(u"<[^>]*>"_s);
    return ReadEntities(QString(inner).remove(tag));
}

}  // namespace Zelvat::TestSupport
