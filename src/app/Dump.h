#pragma once
// A JSON picture of every open described window: its objects with their
// position, size, visible and enabled flags and what each type shows, so a
// script can check what the learner sees.
#include <QByteArray>
#include <QList>
#include <QStringList>

class QWidget;

namespace zv {

class TSkStract;

struct DumpedWindow {
    QWidget* window;
    QList<TSkStract*> engines;  // the engines that built pages of it
    QStringList descriptions;   // their description files, in the same order
};

QByteArray DumpWindows(const QList<DumpedWindow>& windows);

}  // namespace zv
