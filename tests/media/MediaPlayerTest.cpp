// The media control on sounds we generate, through Qt Multimedia's ffmpeg back
// end. This machine (and CI) has no audio device, so the player runs without
// an audio output here: that path must load, seek and report without a crash.
#include "controls/SkTrackBar.h"
#include "media/SkMedia.h"
#include "media/swf/SampleSound.h"
#include "platform/core/FileSystem.h"
#include "support/MessageLog.h"

#include <QFile>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace zv {
namespace {

// The upper bound for each qWaitFor in these tests; a passing wait returns as soon as its
// condition holds.
constexpr int kWait = 5000;

// Each test gets a track bar and a media control on one window, a temporary folder for generated
// sounds, and the action names the control reported.
class MediaPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        bar = new TSkTrackBar(&window);
        media = new TSkMedia(&window, &window);
        media->OnAction = [this](const RHelpAction& a) { actions.append(a.action); };
        // Checked only after the callback is set; without a working back end the test stops here.
        ASSERT_TRUE(media->Available()) << "the ffmpeg back end decodes WAV";
    }

    // Writes the bytes into the temporary folder and returns the path in the form fs::toWindows
    // gives, which is how LoadMedia receives it; the QFile closes on return.
    QString file(const QString& name, const QByteArray& bytes) {
        QFile f(folder.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return fs::toWindows(f.fileName());
    }
    // The 3000 passed here is the value that Length and the bar's maximum are compared to below.
    QString tone() { return file("tone.wav", swf::MakeWave(3000, 440, {{0, 3000}})); }

    // Press, value change and release in one call; processEvents then runs whatever they queued
    // before the test reads actions.
    void drag(int value) {
        QMouseEvent down(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(bar, &down);
        bar->setValue(value);
        QMouseEvent up(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton,
                       Qt::NoModifier);
        QCoreApplication::sendEvent(bar, &up);
        QCoreApplication::processEvents();
    }

    QTemporaryDir folder;
    QWidget window;
    TSkTrackBar* bar = nullptr;
    TSkMedia* media = nullptr;
    QStringList actions;
    test::MessageLog log;  // the messages shown, instead of boxes
};

TEST_F(MediaPlayerTest, LoadsPlaysPausesStopsAndTheBarTakesItsLength) {
    media->LinkTrackBar(bar);
    media->LoadMedia(tone());
    // Length reaches 3000 only once the file has been read; after that the bar's maximum must
    // match it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return media->Length() == 3000; }, kWait)) << media->Length();
    EXPECT_EQ(bar->maximum(), 3000);
    // Loading starts playback, and two calls to Pause toggle the state away and back again.
    EXPECT_EQ(media->State(), QStringLiteral("воспроизводится"));
    media->Pause();
    EXPECT_EQ(media->State(), QStringLiteral("пауза"));
    media->Pause();
    EXPECT_EQ(media->State(), QStringLiteral("воспроизводится"));
    media->Stop();
    EXPECT_EQ(media->State(), QStringLiteral("остановлен"));
    // Stop also resets the position to 0.
    EXPECT_EQ(media->Position(), 0);
    EXPECT_TRUE(log.messages().isEmpty()) << log.messages().join('\n').toStdString();
    // Follows whatever the machine has, so a run with no audio device reports no output and still
    // passes everything above.
    EXPECT_EQ(media->HasAudioOutput(), !QMediaDevices::audioOutputs().isEmpty());
}

// Press and release raise the bar's position; the player seeks there, never past the end.
TEST_F(MediaPlayerTest, TrackBarRaisesDownAndUpAndSeeks) {
    media->LinkTrackBar(bar);
    media->LoadMedia(tone());
    ASSERT_TRUE(QTest::qWaitFor([&] { return media->Length() == 3000; }, kWait));
    struct Case {
        int dropped;
        qint64 position;
    };
    // Two drops, to the middle and back to the start; each must raise the down action with the
    // value at the press, then the up action with the dropped value.
    for (const Case c : {Case{1500, 1500}, Case{0, 0}}) {
        actions.clear();
        const int pressedAt = bar->value();  // the press reports where the bar stood
        drag(c.dropped);
        EXPECT_EQ(actions.join(' ').toStdString(),
                  QStringLiteral("media_track_down*%1 media_track_up*%2").arg(pressedAt).arg(c.dropped).toStdString());
        // A tolerance of 250 ms, since playback goes on after the seek.
        EXPECT_TRUE(QTest::qWaitFor([&] { return qAbs(media->Position() - c.position) < 250; }, kWait))
            << media->Position();
        // Seeking leaves the player playing.
        EXPECT_EQ(media->State(), QStringLiteral("воспроизводится"));
    }
}

TEST_F(MediaPlayerTest, WithoutCallbackOrBarNothingIsRaised) {
    // With no callback and no file loaded, the drag must raise nothing and leave the state as it
    // was.
    media->OnAction = nullptr;
    media->LinkTrackBar(bar);
    drag(700);  // no file: nothing plays, nothing breaks
    EXPECT_EQ(media->State(), QStringLiteral("нет файла"));
}

TEST_F(MediaPlayerTest, MissingAndBrokenFilesAreReportedInRussian) {
    const QString missing = fs::toWindows(folder.filePath("none.wav"));
    media->LoadMedia(missing);
    // A missing file is reported at once, without waiting.
    ASSERT_EQ(log.messages().size(), 1);
    EXPECT_EQ(log.messages()[0], QStringLiteral("Не найден файл ") + missing);

    const QString broken = file("broken.wav", QByteArray("RIFF\x10\0\0\0WAVEjunkjunkjunk", 24));
    media->LoadMedia(broken);
    // A broken file is reported only after the back end tries it, so the test waits for the second
    // message.
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.messages().size() == 2; }, kWait)) << log.messages().join('\n').toStdString();
    EXPECT_TRUE(log.messages()[1].startsWith(QStringLiteral("Не удалось открыть файл ") + broken)) << log.messages()[1].toStdString();
    EXPECT_EQ(media->State(), QStringLiteral("ошибка"));
    media->Play();  // a failed source must not start
    media->Pause();
    EXPECT_EQ(media->State(), QStringLiteral("ошибка"));
    // A short pause gives a late second report for the same file time to arrive before the count
    // is checked.
    QTest::qWait(200);
    EXPECT_EQ(log.messages().size(), 2) << "one message per file";
}

}  // namespace
}  // namespace zv
