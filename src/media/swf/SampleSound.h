#pragma once
// A sound we make ourselves, as a 16-bit mono PCM WAV file: the time signal's
// six pips (five short, the last long), or one plain tone.
#include <QByteArray>
#include <QList>

namespace zv::swf {

struct Pip {
    int startMs;
    int lengthMs;
};

// `lengthMs` of silence with tones of `frequency` Hz at the given pips.
QByteArray MakeWave(int lengthMs, int frequency, const QList<Pip>& pips, int sampleRate = 22050);
// Six pips a second apart; the sixth lasts 500 ms.
QByteArray MakeTimeSignal();

}  // namespace zv::swf
