// Any bytes as the user's settings file, read back by a window that keeps its
// position and its favourites there: a damaged value leaves the window as
// built, and no value stops the build or the engine's saving at the end.
#include "platform/core/Settings.h"
#include "DescribedWindow.h"

using namespace zv;

namespace {

const QString kWindow = QStringLiteral(
    "[frm]\ntype=form\nwidth=400\nheight=300\nreg_dat=Software\\Zorvan\\Fuzz\nsave_pos=1\n"
    "[fav]\ntype=pop_menu\nfavorite=1\nglob_action=go\ncaption=А\naction=a\n"
    "[button]\ntype=button\nleft=0\ntop=0\nwidth=50\nheight=20\n");

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::startOffscreenApplication();
    fuzz::registerTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A fresh name per input: the settings library caches a file it has read.
    static int run = 0;
    const QString name = QStringLiteral("settings-%1.ini").arg(++run);
    fuzz::writeFile(name, fuzz::bytesOf(data, size));
    settings::setSettingsFile(fuzz::folder().filePath(name));
    {
        fuzz::BuiltWindow window(kWindow);
        window.engine->RunAction(QStringLiteral("menu_show*fav"));
    }
    QFile::remove(fuzz::folder().filePath(name));
    return 0;
}
