#include "lan/HttpResponder.h"

#include "lan/WebPageAssets.h"

namespace Zelvat {

HttpResponse HttpResponder::Respond(QByteArrayView method, QByteArrayView target) {
    const bool head = method == "HEAD";
    if (method != "GET" && !head) {
        HttpResponse response = Refuse(405);
        response.headers.emplaceBack("Allow", "GET, HEAD");
        return response;
    }
    HttpResponse response = Serve(target);
    response.headersOnly = head;
    return response;
}

HttpResponse HttpResponder::Serve(QByteArrayView target) {
    if (target.size() > TargetLimit)
        return Refuse(414);
    const qsizetype query = target.indexOf('?');
    const auto asset = WebPageAssets::Find(query < 0 ? target : target.first(query));
    if (!asset)
        return Refuse(404);
    return HttpResponse{200, asset->contentType, asset->body, {}, false};
}

HttpResponse HttpResponder::Refuse(int status) {
    return HttpResponse{status, "text/plain; charset=utf-8", HttpResponse::ReasonPhrase(status) + '\n', {}, false};
}

}  // namespace Zelvat
