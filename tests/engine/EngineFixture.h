#pragma once
// Builds windows from description files written into a temporary folder, and
// reads back the messages the engine showed (through ZORVAN_MESSAGE_LOG).
#include "controls/FrmForm.h"
#include "controls/Registration.h"
#include "engine/Stract.h"
#include "platform/core/Codec.h"
#include "platform/core/FileSystem.h"
#include "support/Files.h"
#include "support/MessageLog.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <optional>
#include <vector>

namespace zv::test {

class DescribedWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterControlTypes(); }

    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        log_.emplace();
        form = std::make_unique<TfrmFORM>();
    }
    void TearDown() override {
        engines_.clear();
        form.reset();
        log_.reset();
    }

    // Writes a Windows-1251 file; returns its program (Windows) path.
    QString write(const QString& name, const QString& text) { return writeBytes(name, codec::encode(text)); }
    QString writeBytes(const QString& name, const QByteArray& bytes) {
        writeFile(dir_.filePath(name), bytes);
        return fs::toWindows(dir_.filePath(name));
    }

    // An engine on `form` for a description text; not built yet.
    TSkStract& engineFor(const QString& text, const QString& name = QStringLiteral("struct.txt")) {
        engines_.push_back(std::make_unique<TSkStract>(WindowOf(*form), write(name, text)));
        return *engines_.back();
    }
    TSkStract& build(const QString& text, const QString& name = QStringLiteral("struct.txt")) {
        TSkStract& engine = engineFor(text, name);
        engine.Build();
        return engine;
    }

    // Every message shown so far, CR LF inside each written as "\n".
    QStringList messages() const {
        QStringList lines = log_->messages();
        for (QString& line : lines) line = line.trimmed();
        return lines;
    }
    void clearMessages() { log_->clear(); }

    QStringList names(const QList<QObject*>& objects) const {
        QStringList list;
        for (const QObject* o : objects) list << o->objectName();
        return list;
    }

    QTemporaryDir dir_;
    std::optional<MessageLog> log_;  // made for each test, so it lasts the test only
    std::unique_ptr<TfrmFORM> form;
    std::vector<std::unique_ptr<TSkStract>> engines_;
};

}  // namespace zv::test
