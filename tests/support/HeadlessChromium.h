#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>
#include <QWebSocket>
#include <memory>

namespace Zelvat::TestSupport {

// Debian's chromium, headless, with a fresh profile for every run and nothing of its own on the network.
// The runs wait in an event loop, so a host served by the same test process keeps answering meanwhile.
class HeadlessChromium {
public:
    // ZELVAT_CHROMIUM, or chromium on the PATH; empty when there is none.
    static QString Executable();

    // The DOM after the page has loaded and its timers have run for the virtual time.
    QString DumpDom(const QUrl& url, int virtualTimeMs);
    // A PNG of the page at a window size; true when the file was written.
    bool Screenshot(const QUrl& url, QSize windowSize, const QString& file, int virtualTimeMs);

    // What went wrong in the last run, for the failure message.
    QString Diagnostics() const { return _diagnostics; }

    // The flags of every run: headless, a fresh profile, no network of its own.
    static QStringList Flags(const QString& profile);

private:
    QByteArray Run(const QStringList& arguments);

    QString _diagnostics;
};

// A page kept open in headless Chromium and read while it runs, through the DevTools protocol over
// loopback: for pages whose content comes in real time, as from a live host.
class ChromiumPage {
public:
    ChromiumPage() = default;
    ChromiumPage(const ChromiumPage&) = delete;
    ChromiumPage& operator=(const ChromiumPage&) = delete;
    ~ChromiumPage();

    // Starts Chromium on the page and connects to it; false (see Diagnostics) when that fails.
    bool Open(const QUrl& url);
    // The value of a JavaScript expression in the page, as text; empty when it cannot be had.
    QString Evaluate(const QString& expression);
    // A PNG of the page as it is now, at a viewport of this size; true when the file was written.
    bool Screenshot(QSize viewport, const QString& file);
    QString Diagnostics() const { return _diagnostics; }

private:
    std::optional<QJsonObject> Call(const QString& method, const QJsonObject& parameters);
    QUrl PageTarget(quint16 port);

    QTemporaryDir _profile;
    QProcess _chromium;
    QWebSocket _devTools;
    int _lastId = 0;
    QString _diagnostics;
};

// A folder of files that a test page loads by file URL: the browser view's packaged files, test scripts
// from tests/lan and data written by the test.
class WebTestFolder {
public:
    void AddPackaged(const QString& name);
    void AddTestScript(const QString& name);
    void Write(const QString& name, const QByteArray& bytes);
    QUrl Url(const QString& name) const;
    QString Path(const QString& name) const;

private:
    QTemporaryDir _folder;
};

// The entries a test script left as JSON in <pre id="report">: objects with "name", "ok" and "detail".
QJsonArray ReadReport(const QString& dom);

// The text of the element with this id in a dumped DOM, markup dropped and entities read.
QString ElementText(const QString& dom, const QString& id);

}  // namespace Zelvat::TestSupport
