// zorvan-demo-media FOLDER: writes the demo course's own movie and sound there:
// moon.swf (the Moon's phases, 60 frames, an FSCommand at each quarter) and
// pips.wav (the time signal). The course keeps the files it made.
#include "media/swf/SampleMovie.h"
#include "media/swf/SampleSound.h"

#include <QDir>
#include <QFile>
#include <cstdio>

namespace {

bool write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "Не удалось записать %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// At each quarter the movie shows that phase's caption and hides the others.
QByteArray showOnly(int phase) {
    QByteArray argument;
    for (int i = 1; i <= 4; ++i) {
        if (!argument.isEmpty()) argument += "//visible*";
        argument += "lbl_phase" + QByteArray::number(i) + (i == phase ? "*1" : "*0");
    }
    return argument;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "Запуск: zorvan-demo-media ПАПКА\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    zv::swf::SampleMovieRecipe moon;
    moon.version = 6;
    moon.frames = 60;
    moon.framesPerSecond = 8;
    moon.width = 420;
    moon.height = 360;
    moon.compressed = true;
    for (int quarter = 0; quarter < 4; ++quarter)
        moon.commands.append({1 + quarter * 15, "visible", showOnly(quarter + 1)});
    const bool ok = write(folder.filePath("moon.swf"), zv::swf::MakeMoonMovie(moon)) &&
                    write(folder.filePath("pips.wav"), zv::swf::MakeTimeSignal());
    return ok ? 0 : 1;
}
