#pragma once
// Everything the program asks of the user or the system that tests and headless
// runs must be able to answer: message boxes, file dialogs, the clock, the random
// seed and special folders. One object, replaceable as a whole.
//
// Headless seams, read from the environment on every call:
//   ZORVAN_MESSAGE_LOG=FILE  every message box appends its text to FILE as one line
//                            (CR LF inside written as \n) and is not shown; the
//                            program goes on as if the default button was pressed.
//   ZORVAN_OPEN_FILE=PATH    every open-file dialog answers PATH (empty: cancelled).
//   ZORVAN_SAVE_FILE=PATH    every save-file dialog answers PATH (empty: cancelled).
//   ZORVAN_RANDOM_SEED=N     fixes the random seed.
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <memory>

namespace zv {

enum class SpecialFolder { AppData, Documents, Desktop, Temp };

class Services {
public:
    virtual ~Services() = default;

    void message(const QString& text);
    // A question with Yes/No; headless runs take the default answer.
    bool confirm(const QString& text, bool defaultYes = true);
    QString askOpenFileName(const QString& filter);
    QString askSaveFileName(const QString& filter, const QString& suggested);

    virtual QDateTime now() const;
    // The system's formats (dates in the journal); tests fix one.
    virtual QLocale locale() const;
    virtual quint32 randomSeed() const;
    virtual QString specialFolder(SpecialFolder folder) const;

protected:
    // What a real desktop does; the base class writes to standard error and cancels.
    virtual void showMessageBox(const QString& text);
    virtual bool showQuestionBox(const QString& text, bool defaultYes);
    virtual QString chooseOpenFile(const QString& filter);
    virtual QString chooseSaveFile(const QString& filter, const QString& suggested);
};

Services& services();
// Installs a new services object; returns the previous one so a test can put it back.
std::unique_ptr<Services> setServices(std::unique_ptr<Services> next);

}  // namespace zv
