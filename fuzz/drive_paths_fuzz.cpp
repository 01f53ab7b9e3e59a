// Any bytes as a page through the drive-path rewriting that runs on every page
// served: each rewrite turns "X:\" (3 bytes) into "zorvan://X/" (11 bytes) and
// nothing else changes, so a second pass changes nothing. The text after a zero
// byte goes as a Windows path and a link target through the URL mapping.
#include "platform/core/Codec.h"
#include "platform/html/HtmlScheme.h"

#include <cstdint>
#include <cstdlib>

using namespace zv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QByteArray page = bytes.left(bytes.indexOf('\0'));
    const QByteArray rewritten = html::rewriteDrivePaths(page);
    const qsizetype added = rewritten.count("zorvan://") - page.count("zorvan://");
    if (rewritten.size() != page.size() + 8 * added) std::abort();
    if (rewritten.count(':') != page.count(':')) std::abort();
    if (html::rewriteDrivePaths(rewritten) != rewritten) std::abort();

    if (page.size() == bytes.size()) return 0;
    const QString path = codec::decode(bytes.mid(page.size() + 1));
    const QUrl url = html::urlForPath(path);
    html::pathForUrl(url);
    html::unrewriteTarget(path);
    html::unrewriteTarget(url.toString());
    return 0;
}
