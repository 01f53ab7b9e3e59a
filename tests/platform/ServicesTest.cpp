/*
 * Tests the process-wide services object through its environment-variable test seams. A message
 * log records boxes instead of showing them, the open-file dialog can be given a fixed answer, and
 * the random seed can be fixed. The last test checks that the helpers setting these variables put
 * the environment back exactly as they found it.
 */
#include "platform/core/Services.h"
#include "support/Files.h"
#include "support/MessageLog.h"
#include "support/ScopedEnv.h"

#include <gtest/gtest.h>
#include <optional>

using namespace zv;

TEST(Services, MessageLogTakesOneLinePerBox) {
    const test::MessageLog log;
    // The CR LF inside the text is written as a literal backslash-n, so each box stays one line in
    // the log.
    services().message(QStringLiteral("Не найден файл \r\nz.htm"));
    // With the log set, confirm answers with its default: true when none is passed, otherwise the
    // value given.
    EXPECT_TRUE(services().confirm(QStringLiteral("Очистить?")));
    EXPECT_FALSE(services().confirm(QStringLiteral("Выйти?"), false));
    EXPECT_EQ(QString::fromUtf8(test::readFile(log.path())),
              QStringLiteral("Не найден файл \\nz.htm\nОчистить?\nВыйти?\n"));
}

TEST(Services, OpenFileSeamAnswersWithoutADialog) {
    test::ScopedEnv answer("ZORVAN_OPEN_FILE", "/tmp/a.txt");
    EXPECT_EQ(services().askOpenFileName("*.txt"), QStringLiteral("/tmp/a.txt"));
    // An empty value answers with an empty file name.
    answer.set("");
    EXPECT_TRUE(services().askOpenFileName("*.txt").isEmpty());
}

TEST(Services, FixedSeedFromTheEnvironment) {
    const test::ScopedEnv seed("ZORVAN_RANDOM_SEED", "42");
    EXPECT_EQ(services().randomSeed(), 42u);
}

// The seams above are set by tests through ScopedEnv and MessageLog; whatever a
// test sets must be gone when it ends, or the next test sees it (or, with the
// message log unset, waits on a real message box).
TEST(Services, TestSettingsOfTheEnvironmentAreRestored) {
    const char* const name = "ZORVAN_SCOPED_ENV_CHECK";
    const struct {
        const char* what;
        std::optional<QByteArray> before;
    } cases[] = {{"set before", QByteArray("old")}, {"set empty before", QByteArray("")}, {"not set before", {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.before)
            qputenv(name, *c.before);
        else
            qunsetenv(name);
        {
            test::ScopedEnv setting(name, "new");
            EXPECT_EQ(qgetenv(name), "new");
            setting.set("newer");
            EXPECT_EQ(qgetenv(name), "newer");
        }
        {
            // Given no value, ScopedEnv unsets the variable for its lifetime.
            const test::ScopedEnv cleared(name);
            EXPECT_FALSE(qEnvironmentVariableIsSet(name));
        }
        EXPECT_EQ(qEnvironmentVariableIsSet(name), c.before.has_value());
        EXPECT_EQ(qgetenv(name), c.before.value_or(QByteArray()));
    }
    qunsetenv(name);

    const QByteArray outerLog = qgetenv("ZORVAN_MESSAGE_LOG");
    {
        test::MessageLog log;
        services().message(QStringLiteral("первое"));
        // take() returns the logged messages and empties the log, so messages() afterwards holds
        // only later ones.
        EXPECT_EQ(log.take(), QStringList{"первое"});
        services().message(QStringLiteral("второе"));
        EXPECT_EQ(log.messages(), QStringList{"второе"});
    }
    // The message log puts back whatever value the variable had outside it.
    EXPECT_EQ(qgetenv("ZORVAN_MESSAGE_LOG"), outerLog);
}
