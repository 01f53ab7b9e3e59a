// The main window's start-up on folders that hold no course, or a damaged one,
// and where the window opens: on the screen, never creeping from run to run.
#include "TestCourse.h"

#include "app/MainWindow.h"
#include "archive/Archive.h"
#include "archive/Paths.h"
#include "controls/Registration.h"
#include "platform/core/Codec.h"
#include "platform/core/Settings.h"
#include "support/Files.h"
#include "support/MessageLog.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <gtest/gtest.h>

namespace zv {
namespace {

using test::writeFile;

// An archive written from its layout: "BMA", 4 reserved bytes, the directory
// offset in 8 bytes, the members' bytes, then one directory entry a member.
QByteArray archiveOf(const QList<QPair<QByteArray, QByteArray>>& members) {
    QByteArray data("BMA\0\0\0\0", 7);
    QByteArray body, directory;
    for (const auto& [name, bytes] : members) {
        const quint32 offset = quint32(15 + body.size());
        body += bytes;
        directory += char(name.size());
        directory += name;
        char field[4];
        qToLittleEndian(quint32(bytes.size()), field);
        directory += QByteArray(field, 4);
        qToLittleEndian(offset, field);
        directory += QByteArray(field, 4);
        directory += char(0);  // not scrambled
    }
    char offset[8];
    qToLittleEndian(quint64(15 + body.size()), offset);
    return data + QByteArray(offset, 8) + body + directory;
}

// A start-up that writes its messages to a log of its own.
class Startup : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        RegisterControlTypes();
    }
    void TearDown() override { CloseArchive(); }
    QStringList messages() const { return log_.messages(); }
    // A fresh course folder for each case.
    QString folder(const QString& name) {
        const QString path = dir_.filePath(name);
        QDir().mkpath(path);
        return path;
    }
    void startOn(const QString& path) {
        log_.clear();
        SetProgramFolder(path);
    }

    QTemporaryDir dir_;
    test::MessageLog log_;
};

QByteArray description() { return "[frm_main]\r\ntype=form\r\n"; }

// One message naming the folder and the reason; nothing built, nothing shown.
TEST_F(Startup, NoCourseIsToldOnceWithItsReason) {
    const QByteArray archive = archiveOf({{"struct_main.txt", description()}, {"padding.bin", QByteArray(4096, 'x')}});
    struct Case {
        const char* name;
        QByteArray archive;  // empty: no interface.dat
        const char* reason;
    } const cases[] = {
        {"empty", {}, "в папке нет файла interface.dat"},
        {"cut-to-1k", archive.left(1024), "файл interface.dat повреждён (каталог архива лежит за концом файла)"},
        {"cut-to-half", archive.left(archive.size() / 2), "файл interface.dat повреждён (каталог архива лежит за концом файла)"},
        {"garbage", QByteArray(2048, 'z'), "файл interface.dat повреждён (неверная сигнатура архива)"},
        {"three-bytes", "BMA", "файл interface.dat повреждён (файл короче заголовка архива)"},
        {"no-descriptions", archiveOf({{"options.txt", "timer=0"}}), "нет описаний окон курса (struct_main.txt)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = folder(c.name);
        if (!c.archive.isEmpty()) writeFile(path + "/interface.dat", c.archive);
        startOn(path);
        TfrmMain window;
        EXPECT_FALSE(window.CourseFound());
        const QStringList shown = messages();
        ASSERT_EQ(shown.size(), 1) << shown.join('\n').toStdString();
        EXPECT_TRUE(shown[0].contains(QDir::toNativeSeparators(path))) << shown[0].toStdString();
        EXPECT_TRUE(shown[0].contains(QString::fromUtf8(c.reason))) << shown[0].toStdString();
    }
}

// Loose files that make a whole course still open it; the damaged archive is
// mentioned once.
TEST_F(Startup, DamagedArchiveBesideALooseCourseStartsWithOneMessage) {
    const QString path = folder("loose");
    test::WriteTestCourse(path);
    writeFile(path + "/interface.dat", archiveOf({{"padding.bin", QByteArray(4096, 'x')}}).left(1024));
    startOn(path);
    TfrmMain window;
    EXPECT_TRUE(window.CourseFound());
    const QStringList shown = messages();
    ASSERT_EQ(shown.size(), 1) << shown.join('\n').toStdString();
    EXPECT_TRUE(shown[0].startsWith(QString::fromUtf8("Файл interface.dat в папке"))) << shown[0].toStdString();
    EXPECT_TRUE(shown[0].contains(QString::fromUtf8("Курс открыт из файлов"))) << shown[0].toStdString();
}

// The window remembers its place: the first start lifts the centred window a
// little, later starts open it where it was, and the saved place never moves
// by itself. A saved place off the screen or larger than it is brought back.
TEST_F(Startup, WindowOpensWhereItWasLeftAndOnTheScreen) {
    const QString path = folder("placed");
    test::WriteTestCourse(path);
    const QString key = "Software\\ZorvanTest\\Placement";
    writeFile(path + "/struct_main.txt",
              codec::encode("[frm_main]\r\ntype=form\r\nsave_pos=1\r\nreg_dat=" + key + "\r\n"));
    settings::Key(key).remove("pos_frmMain");
    startOn(path);

    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    auto run = [](QPoint& shown) {
        TfrmMain window;
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        shown = window.pos();
    };
    QList<QPoint> shown;
    QStringList saved;
    for (int i = 0; i < 3; ++i) {
        QPoint at;
        run(at);
        shown << at;
        saved << settings::Key(key).read("pos_frmMain");
    }
    EXPECT_EQ(shown[1], shown[2]);
    EXPECT_EQ(shown[0], shown[1] - QPoint(0, 11)) << "the first start lifts the centred window";
    EXPECT_EQ(saved[0], saved[1]);
    EXPECT_EQ(saved[1], saved[2]);

    struct Case {
        const char* saved;
    } const cases[] = {
        {"0;0;%1;%2;1"},            // a maximized session: the whole work area
        {"-300;-500;%1;%2;0"},      // above and left of the screen
        {"-400;-400;3000;2000;0"},  // larger than any screen here
        {"5000;5000;400;300;0"},    // a screen that is gone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        QString value = QString::fromLatin1(c.saved);
        if (value.contains(u'%')) value = value.arg(area.width()).arg(area.height());
        settings::Key(key).write("pos_frmMain", value);
        TfrmMain window;
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        EXPECT_TRUE(area.contains(window.geometry())) << window.geometry().x() << "," << window.geometry().y()
                                                       << " " << window.width() << "x" << window.height();
    }
    EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
}

}  // namespace
}  // namespace zv
