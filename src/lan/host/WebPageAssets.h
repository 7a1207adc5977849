#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <optional>

namespace Zelvat {

// One file of the browser view, as it goes out.
struct WebAsset {
    QByteArray contentType;
    QByteArray body;
};

// The browser view's files: the packaged page (Qt resources under :/web, never the disk) and its texts,
// made from the localization table so that the page speaks the app's languages.
class WebPageAssets {
public:
    // The file at a request path ("/" is the page itself); none for any other path.
    static std::optional<WebAsset> Find(QByteArrayView path);

    // The script "texts.js": every localized text by key, in every language of the table.
    static QByteArray TextsScript();
};

}  // namespace Zelvat
