/*
 * Answers a request path with bytes and a content type. Two fixed paths stand for packaged pages,
 * one is generated from the localization table, and the rest must match a file lying directly in
 * the packaged folder. Nothing is cached here, so each call reads the resource or builds the
 * script anew.
 */
#include "lan/host/WebPageAssets.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include "localization/TextLocalization.h"

using namespace Qt::StringLiterals;

namespace Zelvat {

namespace {

const QString PackagedFolder = u":/web"_s;
constexpr QByteArrayView TextsPath = "/texts.js";
// The director's remote, at the same path as its channel.
constexpr QByteArrayView DirectorPagePath = "/director";

QByteArray ContentTypeOf(const QString& name) {
    if (name.endsWith(u".html"_s))
        return "text/html; charset=utf-8";
    if (name.endsWith(u".css"_s))
        return "text/css; charset=utf-8";
    if (name.endsWith(u".js"_s))
        return "text/javascript; charset=utf-8";
    if (name.endsWith(u".svg"_s))
        return "image/svg+xml";
    // An extension missing above still goes out, but as plain bytes that a browser will not show
    // as a page.
    return "application/octet-stream";
}

// Only the names the resource folder lists: a path with "..", a second slash or an escape names no file
// and so never reaches another resource or the disk.
std::optional<WebAsset> FindPackaged(const QString& name) {
    if (!QDir(PackagedFolder).entryList(QDir::Files).contains(name))
        return std::nullopt;
    QFile file(PackagedFolder + u'/' + name);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return WebAsset{ContentTypeOf(name), file.readAll()};
}

}  // namespace

std::optional<WebAsset> WebPageAssets::Find(QByteArrayView path) {
    if (path == "/")
        return FindPackaged(u"index.html"_s);
    if (path == DirectorPagePath)
        return FindPackaged(u"director.html"_s);
    if (path == TextsPath)
        return WebAsset{ContentTypeOf(u"texts.js"_s), TextsScript()};
    if (!path.startsWith('/'))
        return std::nullopt;
    // Drops the leading slash, so "/app.css" is looked up as "app.css". Escapes are not decoded on
    // the way.
    return FindPackaged(QString::fromLatin1(path.sliced(1)));
}

QByteArray WebPageAssets::TextsScript() {
    TextLocalization::Init();
    QJsonObject texts;
    for (const QString& key : TextLocalization::Keys()) {
        // Each key maps to an array in the row's own order; a key without a row is left out.
        if (const QStringList* row = TextLocalization::GetAll(key))
            texts.insert(key, QJsonArray::fromStringList(*row));
    }
    const QJsonObject table{
        {u"languages"_s,
         QJsonArray::fromStringList(TextLocalization::AvailableLanguages().value_or(QStringList{}))},
        {u"texts"_s, texts},
    };
    // JSON serves as a script expression here: an empty table gives window.ZelvatTexts =
    // {"languages":[],"texts":{}};
    return "window.ZelvatTexts = " + QJsonDocument(table).toJson(QJsonDocument::Compact) + ";\n";
}

}  // namespace Zelvat
