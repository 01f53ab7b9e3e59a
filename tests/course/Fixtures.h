#pragma once
// Shared fixtures of the course tests: course files in memory and a services
// object with its own clock, data folder and recorded messages.
#include "course/CourseFiles.h"
#include "platform/core/Codec.h"
#include "platform/core/Services.h"
#include "support/ScopedEnv.h"

#include <QMap>
#include <QStringList>
#include <memory>

namespace zv::test {

class MemoryFiles : public CourseFiles {
public:
    QMap<QString, QByteArray> files;  // Windows-1251 bytes by name
    QStringList missing;

    void put(const QString& name, const QString& text) { files.insert(name, codec::encode(text)); }
    QByteArray open(const QString& name) override {
        if (!files.contains(name)) missing.append(name);
        return files.value(name);
    }
    QString readText(const QString& name) override {
        return files.contains(name) ? codec::decode(files.value(name)) + "\r\n" : QString();
    }
};

class TestServices : public Services {
public:
    QString dataFolder;
    QDateTime clock = QDateTime(QDate(2026, 3, 9), QTime(10, 0));
    QStringList* messages = nullptr;
    QStringList questions;
    bool answer = true;  // to every question

    QDateTime now() const override { return clock; }
    QLocale locale() const override { return QLocale(QLocale::Russian, QLocale::Russia); }
    QString specialFolder(SpecialFolder) const override { return dataFolder; }

protected:
    void showMessageBox(const QString& text) override { messages->append(text); }
    bool showQuestionBox(const QString& text, bool) override {
        questions.append(text);
        return answer;
    }
};

// Installs TestServices for the scope and lets messages reach it instead of the log.
class ServicesScope {
public:
    QStringList messages;
    TestServices* services;

    ServicesScope() {
        auto installed = std::make_unique<TestServices>();
        installed->messages = &messages;
        services = installed.get();
        previous_ = setServices(std::move(installed));
    }
    ~ServicesScope() { setServices(std::move(previous_)); }

private:
    ScopedEnv noLog_{"ZORVAN_MESSAGE_LOG"};
    std::unique_ptr<Services> previous_;
};

}  // namespace zv::test
