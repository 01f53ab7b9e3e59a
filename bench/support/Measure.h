#pragma once
// What the side-by-side benchmarks share: the time one piece of work takes,
// the median of the turns, and a web engine that runs offscreen unless the
// caller chose a platform.
#include <QByteArray>
#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <type_traits>
#include <vector>

namespace zv::bench {

inline double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Seconds the work took; -1 when work that answers whether it succeeded did not.
template <typename Work>
double secondsOf(Work work) {
    const auto start = std::chrono::steady_clock::now();
    if constexpr (std::is_same_v<decltype(work()), bool>) {
        if (!work()) return -1;
    } else {
        work();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Before the application is made: the sandbox refuses root and there is no GPU here.
inline void prepareOffscreenWebEngine() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

}  // namespace zv::bench
