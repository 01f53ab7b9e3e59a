#pragma once
// The countdown of a test: one tick a second; the label shows the time left and
// the test is graded when it runs out. A limit of 0 minutes means no limit:
// nothing counts down and the learner alone decides when to check.
#include <QDateTime>
#include <QObject>
#include <QTimer>
#include <functional>

namespace zv {

class Countdown : public QObject {
public:
    std::function<void(const QString&)> onTimeText;  // the label's new caption
    std::function<void()> onExpired;

    Countdown();
    bool hasLimit() const { return limitMinutes_ > 0; }
    // Sets the time left to the full limit and shows it; the clock does not run yet.
    void prepare(int limitMinutes);
    void start();
    void stop() { timer_.stop(); }
    bool isRunning() const { return timer_.isActive(); }
    void tick();
    int remainingSeconds() const { return remaining_; }
    // Time used so far: by the countdown when there is a limit, by the clock otherwise.
    int elapsedSeconds() const;

private:
    QTimer timer_;
    int limitMinutes_ = 0;
    int remaining_ = 0;
    QDateTime startedAt_;
};

}  // namespace zv
