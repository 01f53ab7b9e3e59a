#pragma once
// Movies we make ourselves: the demo course's animation of the Moon's phases,
// and the movies that tests, benchmarks and fuzzing start from. Each frame
// shows the Moon at the next phase; chosen frames send FSCommands.
#include <QByteArray>
#include <QList>

namespace zv::swf {

struct FrameCommand {
    int frame;  // counted from 1
    QByteArray command;
    QByteArray argument;
};

struct SampleMovieRecipe {
    int version = 8;
    int frames = 60;
    int framesPerSecond = 12;
    bool compressed = false;
    int width = 320;  // pixels
    int height = 240;
    QList<FrameCommand> commands;
    // Filler bytes (a Metadata-like unknown tag) to reach a given size, for
    // measuring the editor on large movies; 0 for none.
    int padding = 0;
};

QByteArray MakeMoonMovie(const SampleMovieRecipe& recipe);

}  // namespace zv::swf
