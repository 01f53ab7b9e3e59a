#pragma once
// The desktop answers to the program's questions: themed message boxes and the
// system's file dialogs. The program installs it at start (zv::setServices);
// headless runs still go through the base class's logs and answers.
#include "platform/core/Services.h"

#include <QDialog>

namespace zv {

enum class MessageKind { Information, Question };

// A small skinned dialog: title bar, icon, text, and "OK" or "Да"/"Нет".
class TTeMessageBox : public QDialog {
    Q_OBJECT
public:
    TTeMessageBox(QWidget* parent, const QString& text, MessageKind kind, bool defaultYes);
protected:
    void paintEvent(QPaintEvent* event) override;
};

class GuiServices : public Services {
protected:
    void showMessageBox(const QString& text) override;
    bool showQuestionBox(const QString& text, bool defaultYes) override;
    // Filters may be written the Windows way ("Текст|*.txt|Все|*.*"); the answer is
    // a program (Windows) path, empty when cancelled.
    QString chooseOpenFile(const QString& filter) override;
    QString chooseSaveFile(const QString& filter, const QString& suggested) override;
};

// "Текст|*.txt|Все|*.*" -> "Текст (*.txt);;Все (*.*)"; a Qt filter passes unchanged.
QString qtFileFilter(const QString& filter);

}  // namespace zv
