#pragma once
// What every action callback receives: the action string and where it came from
// (screen pixels; all zero means no anchor, so menus open at the cursor).
#include <QString>
#include <functional>

namespace zv {

struct RHelpAction {
    QString action;
    int anchorHeight = 0;
    int anchorLeft = 0;
    int anchorTop = 0;
};

using ActionCallback = std::function<void(const RHelpAction&)>;

}  // namespace zv
