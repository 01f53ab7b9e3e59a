#pragma once
// A check box that switches other controls of its window on and off with its own
// state, then raises its action with "1" or "0" appended.
#include "engine/ActionTargets.h"

#include <QCheckBox>

namespace zv {

class TSkCheckBox : public QCheckBox, public ActionHolder, public CheckState {
    Q_OBJECT
public:
    explicit TSkCheckBox(QWidget* parent);

    QString actionText;

    QString Action() const override { return actionText; }
    bool Checked() const override { return isChecked(); }
    // Lower-case names of the controls that follow the box.
    QStringList ControlledNames() const override { return controlled_; }
    // "Name1;Name2": each name, lower-cased; a final ";" adds no empty name.
    void AddControlled(const QString& text);

private:
    QStringList controlled_;
};

}  // namespace zv
