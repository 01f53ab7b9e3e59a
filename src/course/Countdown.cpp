#include "course/Countdown.h"

#include "course/Marks.h"
#include "platform/core/Services.h"

namespace zv {

Countdown::Countdown() {
    timer_.setInterval(1000);
    connect(&timer_, &QTimer::timeout, this, &Countdown::tick);
}

void Countdown::prepare(int limitMinutes) {
    timer_.stop();
    limitMinutes_ = qMax(0, limitMinutes);
    startedAt_ = services().now();
    if (!hasLimit()) return;
    // One second more and one tick at once, so the label starts at the full limit.
    remaining_ = limitMinutes_ * 60 + 1;
    tick();
}

void Countdown::start() {
    startedAt_ = services().now();
    if (hasLimit()) timer_.start();
}

void Countdown::tick() {
    if (!hasLimit()) return;
    --remaining_;
    if (remaining_ > 0) {
        if (onTimeText) onTimeText(TimeText(remaining_));
        return;
    }
    timer_.stop();  // no second grading from a late tick
    if (onExpired) onExpired();
}

int Countdown::elapsedSeconds() const {
    if (hasLimit()) return limitMinutes_ * 60 - remaining_;
    return int(startedAt_.secsTo(services().now()));
}

}  // namespace zv
