// Any bytes as a whole interface description, built into a window offscreen:
// Build reports what it cannot read and never throws; the window is then shown
// and closed with the engine still alive, as the program does.
#include "DescribedWindow.h"

using namespace zv;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::startOffscreenApplication();
    fuzz::registerTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = codec::decode(fuzz::bytesOf(data, size));
    if (fuzz::namesWebView(text)) return 0;
    fuzz::BuiltWindow window(text);
    window.form->show();
    QCoreApplication::processEvents();
    window.form->hide();
    return 0;
}
