/*
 * Builds, on first use, the single web-engine profile through which course pages load. It
 * registers the scheme, serves it with SchemeHandler, and through RequestGuard blocks every
 * request whose scheme is not ours, data, blob or about.
 */
#include "platform/html/HtmlProfile.h"

#include "platform/html/HtmlScheme.h"

#include <QCoreApplication>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestInterceptor>

namespace zv::html {
namespace {

// Course pages may name the network or files around the archive; none of it is fetched.
class RequestGuard : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo& info) override {
        static const QStringList allowed = {QString::fromLatin1(kScheme), QStringLiteral("data"),
                                            QStringLiteral("blob"), QStringLiteral("about")};
        // http, https and file requests are stopped before anything is fetched.
        if (!allowed.contains(info.requestUrl().scheme())) info.block(true);
    }
};

}  // namespace

QWebEngineProfile* courseProfile() {
    // The lambda runs only on the first call. The profile is parented to the application object
    // and lives as long as it does.
    static QWebEngineProfile* profile = [] {
        registerScheme();
        // A profile built without a storage name keeps nothing on disk.
        auto* p = new QWebEngineProfile(QCoreApplication::instance());  // off the record
        p->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
        p->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
        p->setSpellCheckEnabled(false);
        p->installUrlSchemeHandler(kScheme, new SchemeHandler(p));
        p->setUrlRequestInterceptor(new RequestGuard(p));
        return p;
    }();
    return profile;
}

}  // namespace zv::html
