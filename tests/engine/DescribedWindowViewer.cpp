// Shows the window a description file describes, for looking at it by eye:
//   engine_viewer FILE [PNG]
// With PNG the window is grabbed into that file once it is laid out, and the
// program ends.
#include "archive/Values.h"
#include "controls/FrmForm.h"
#include "controls/Registration.h"
#include "engine/Stract.h"
#include "platform/core/FileSystem.h"
#include "platform/theme/DefaultTheme.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: engine_viewer DESCRIPTION_FILE [SCREENSHOT.png]\n");
        return 2;
    }
    zv::theme::installDefaultTheme();
    zv::RegisterControlTypes();
    zv::TfrmFORM form;
    zv::TSkStract engine(zv::WindowOf(form),
                         zv::fs::toWindows(QFileInfo(argv[1]).absoluteFilePath()));
    if (!engine.Build()) return 1;  // the value error has been shown
    engine.Activate();
    form.show();
    if (argc > 2) {
        const QString png = QString::fromLocal8Bit(argv[2]);
        QTimer::singleShot(800, [&form, &app, png] {
            form.grab().save(png);
            app.quit();
        });
    }
    return app.exec();
}
