#pragma once
// Shows a window modally and returns when it is hidden or destroyed, the way a
// dialog waits, so sequential operations can open described windows.
#include <QString>

class QWidget;

namespace zv {

void RunModal(QWidget* window);

// Marks a description file as open in a modal window while it lives. Opening
// the same file modally again meanwhile is refused: a dialog whose start opens
// itself, or two that open each other, would stack windows without end.
class ModalDescription {
public:
    explicit ModalDescription(const QString& descriptionFile);
    ~ModalDescription();
    ModalDescription(const ModalDescription&) = delete;
    ModalDescription& operator=(const ModalDescription&) = delete;

    // False when the file was open already; the caller then opens nothing.
    bool accepted() const { return accepted_; }

private:
    QString key_;
    bool accepted_ = false;
};

}  // namespace zv
