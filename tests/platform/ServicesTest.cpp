#include "platform/core/Services.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zv;

TEST(Services, MessageLogTakesOneLinePerBox) {
    QTemporaryDir dir;
    const QString log = dir.filePath("messages.log");
    qputenv("ZORVAN_MESSAGE_LOG", log.toUtf8());
    services().message(QStringLiteral("Не найден файл \r\nz.htm"));
    EXPECT_TRUE(services().confirm(QStringLiteral("Очистить?")));
    EXPECT_FALSE(services().confirm(QStringLiteral("Выйти?"), false));
    qunsetenv("ZORVAN_MESSAGE_LOG");
    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()),
              QStringLiteral("Не найден файл \\nz.htm\nОчистить?\nВыйти?\n"));
}

TEST(Services, OpenFileSeamAnswersWithoutADialog) {
    qputenv("ZORVAN_OPEN_FILE", "/tmp/a.txt");
    EXPECT_EQ(services().askOpenFileName("*.txt"), QStringLiteral("/tmp/a.txt"));
    qputenv("ZORVAN_OPEN_FILE", "");
    EXPECT_TRUE(services().askOpenFileName("*.txt").isEmpty());
    qunsetenv("ZORVAN_OPEN_FILE");
}

TEST(Services, FixedSeedFromTheEnvironment) {
    qputenv("ZORVAN_RANDOM_SEED", "42");
    EXPECT_EQ(services().randomSeed(), 42u);
    qunsetenv("ZORVAN_RANDOM_SEED");
}
