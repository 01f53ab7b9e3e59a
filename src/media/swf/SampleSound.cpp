/*
 * Synthesizes a mono 16-bit PCM WAV in memory. MakeWave renders each sample as a sine tone while
 * inside a pip and as silence elsewhere, then wraps the samples in a 44-byte RIFF header.
 * MakeTimeSignal only supplies the pip pattern and a sample rate of 11025.
 */
#include "media/swf/SampleSound.h"

#include "media/swf/SwfBytes.h"

#include <QList>
#include <cmath>
#include <numbers>

namespace zv::swf {

QByteArray MakeWave(int lengthMs, int frequency, const QList<Pip>& pips, int sampleRate) {
    // The product is taken in 64 bits; for example, 6000 ms at 11025 Hz gives 66150 samples.
    const qint64 samples = qint64(lengthMs) * sampleRate / 1000;
    ByteWriter data;
    for (qint64 i = 0; i < samples; ++i) {
        const double t = double(i) / sampleRate;
        const int ms = int(i * 1000 / sampleRate);
        double v = 0;
        for (const Pip& p : pips) {
            if (ms < p.startMs || ms >= p.startMs + p.lengthMs) continue;
            // Soft edges (5 ms), so the pips do not click.
            const double edge = std::min({1.0, (ms - p.startMs) / 5.0, (p.startMs + p.lengthMs - ms) / 5.0});
            // Overlapping pips do not add together: the last pip in the list that covers this
            // moment sets the value.
            v = edge * std::sin(2 * std::numbers::pi * frequency * t);
        }
        // Samples are scaled to 60% of full range, so they stay within ±19660.
        data.s16(static_cast<int>(std::lround(v * 0.6 * 32767)));
    }
    ByteWriter w;
    w.append("RIFF");
    w.u32(static_cast<quint32>(36 + data.size()));
    w.append("WAVEfmt ");
    w.u32(16);
    w.u16(1);  // PCM
    w.u16(1);  // mono
    w.u32(static_cast<quint32>(sampleRate));
    // The byte rate is two bytes per sample, since each mono sample is 16 bits.
    w.u32(static_cast<quint32>(sampleRate * 2));
    w.u16(2);
    w.u16(16);
    w.append("data");
    w.u32(static_cast<quint32>(data.size()));
    w.append(data.bytes());
    return w.bytes();
}

QByteArray MakeTimeSignal() {
    QList<Pip> pips;
    for (int i = 0; i < 5; ++i) pips.append({i * 1000, 100});
    pips.append({5000, 500});
    return MakeWave(6000, 1000, pips, 11025);
}

}  // namespace zv::swf
