#pragma once
// The one browser profile every course view shares: nothing kept on disk, our
// scheme served from the archive, every other request blocked.
class QWebEngineProfile;

namespace zv::html {

QWebEngineProfile* courseProfile();

}  // namespace zv::html
