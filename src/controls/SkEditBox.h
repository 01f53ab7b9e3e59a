#pragma once
// A one-line edit box that raises its action when Enter is released; it can be
// told to take digits only.
#include "engine/ActionTargets.h"

#include <QLineEdit>
#include <QPointer>

namespace zv {

class TSkEditBox : public QLineEdit, public ActionHolder {
    Q_OBJECT
public:
    explicit TSkEditBox(QWidget* parent);

    QString actionText;
    // The lower-bound partner (min_link); nothing acts on it yet.
    QPointer<TSkEditBox> partner;
    // Every typed character but 0..9 is dropped, Backspace included.
    bool onlyNumbers = false;

    QString Action() const override { return actionText; }
    // min_link: kept only when the named box takes digits only.
    void SetPartner(TSkEditBox* box);

signals:
    void keyReleased(int key);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
};

}  // namespace zv
