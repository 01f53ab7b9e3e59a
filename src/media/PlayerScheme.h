#pragma once
// The URL scheme of the Flash player page: "zvplayer://player/...". It serves
// the page and its bridge script, the web channel script, Ruffle's files from
// the "flash" folder beside the program, our helper movie and the movies handed
// to the players (as bytes, edited). Nothing else answers.
#include <QByteArray>
#include <QString>
#include <QUrl>
#include <QWebEngineUrlSchemeHandler>

namespace zv::media {

inline constexpr char kPlayerScheme[] = "zvplayer";

// Must run before the QApplication exists; a static initializer calls it too.
void registerPlayerScheme();

// Where Ruffle's files are: ZORVAN_FLASH_DIR when set, else "flash" beside the program.
QString FlashPlayerFolder();
// The player's files are there (its script and at least one WebAssembly module).
bool FlashPlayerPresent();

QUrl PlayerPageUrl();
QByteArray HelperMovieUrl();
// Movies are kept under a number until dropped.
QUrl PutMovie(int number, const QByteArray& bytes);
void DropMovie(int number);

class PlayerSchemeHandler : public QWebEngineUrlSchemeHandler {
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
    void requestStarted(QWebEngineUrlRequestJob* job) override;
};

}  // namespace zv::media
