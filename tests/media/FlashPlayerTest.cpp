// The Flash control on movies we generate, in Ruffle. All tests share the pool's
// one page (each control gives it back), so Ruffle compiles once per run; every
// wait is for a reported state, never a fixed sleep.
#include "controls/SkTrackBar.h"
#include "media/FlashPage.h"
#include "media/PlayerScheme.h"
#include "media/SkFlash.h"
#include "media/swf/SampleMovie.h"
#include "platform/core/FileSystem.h"
#include "support/MessageLog.h"

#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace zv {
namespace {

// Used only by waitControllable, because that wait covers the player's start; every later
// condition gets the shorter kWait.
constexpr int kLoadWait = 20000;  // the first movie waits for Ruffle's WebAssembly
// The upper bound for each state poll once a movie answers; qWaitFor returns as soon as its
// condition holds, so a passing test rarely waits this long.
constexpr int kWait = 5000;

// Each test gets a fresh window holding the Flash control above a track bar, a temporary folder
// for generated movies, and the action names the control reported.
class FlashPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An ASSERT in SetUp ends the test before any control is built when the player files are
        // absent, so every test below can assume the player is there.
        ASSERT_TRUE(media::FlashPlayerPresent()) << "Ruffle's files are copied beside the tests by the build";
        window.resize(400, 360);
        // Both widgets are children of window, which deletes them with the fixture; the raw
        // pointers are never deleted here.
        flash = new TSkFlash(&window);
        flash->setGeometry(0, 0, 320, 240);
        bar = new TSkTrackBar(&window);
        bar->setGeometry(0, 250, 320, 30);
        // Keeps every reported action name in order; tests then look for names such as
        // chapter*first or end_run_flash.
        flash->OnAction = [this](const RHelpAction& a) { actions.append(a.action); };
        window.show();
    }

    // A generated movie on disk; its Windows path.
    QString movie(const QString& name, const swf::SampleMovieRecipe& recipe) {
        const QString path = folder.filePath(name);
        QFile f(path);
        // The QFile closes when the function returns, so the bytes are on disk before the caller
        // loads the path.
        f.open(QIODevice::WriteOnly);
        f.write(swf::MakeMoonMovie(recipe));
        // The path is converted with fs::toWindows, the form every test passes to LoadMovie.
        return fs::toWindows(path);
    }

    // Defaults to uncompressed at 24 frames per second; the drag and pause tests pass 12 to slow
    // playback down.
    static swf::SampleMovieRecipe recipe(int version, int frames, bool compressed = false, int fps = 24) {
        swf::SampleMovieRecipe s;
        s.version = version;
        s.frames = frames;
        s.compressed = compressed;
        s.framesPerSecond = fps;
        return s;
    }

    bool waitControllable() {
        // A positive current frame together with a positive total is taken as the sign that the
        // movie is loaded and answering the control.
        return QTest::qWaitFor([&] { return flash->CurrentFrame() > 0 && flash->TotalFrames() > 0; }, kLoadWait);
    }
    bool waitFrame(int frame) {
        // An exact match, so the tests use it only where the movie should hold on that frame:
        // after a jump, at its end, or when stopped.
        return QTest::qWaitFor([&] { return flash->CurrentFrame() == frame; }, kWait);
    }

    void press(int value) {
        QMouseEvent down(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                         Qt::NoModifier);
        // The press reaches the bar before the value changes, so the control sees the drag begin
        // and then the new position; release ends the drag.
        QCoreApplication::sendEvent(bar, &down);
        bar->setValue(value);  // where the learner drags it
    }
    void release() {
        QMouseEvent up(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton,
                       Qt::NoModifier);
        // The button set is empty on release because the left button is no longer held.
        QCoreApplication::sendEvent(bar, &up);
    }

    // Removed together with its files when the fixture is destroyed.
    QTemporaryDir folder;
    QWidget window;
    TSkFlash* flash = nullptr;
    TSkTrackBar* bar = nullptr;
    QStringList actions;
    test::MessageLog log;  // the messages shown, instead of boxes
};

// One SWF version, in compressed or plain form, for the parameterized suite below.
struct VersionCase {
    int version;
    bool compressed;
};

class FlashVersions : public FlashPlayerTest, public ::testing::WithParamInterface<VersionCase> {};

// The edited movie plays its own actions (the FSCommands), goes to a frame,
// stops at its end with loop off, and rewinds on stop.
TEST_P(FlashVersions, GoToFrameEndStopRewindAndOwnCommands) {
    const VersionCase c = GetParam();
    swf::SampleMovieRecipe s = recipe(c.version, 40, c.compressed);
    // Commands in frames 3 and 38; the control reports each one as name*value, which is the form
    // searched for in actions.
    s.commands = {{3, "chapter", "first"}, {38, "chapter", "last"}};
    flash->LoadMovie(movie("m.swf", s));
    ASSERT_TRUE(waitControllable()) << "the helper movie never answered";
    EXPECT_EQ(flash->TotalFrames(), 40);
    // The movie plays on its own after loading, so frame 3's command arrives without a Play call.
    ASSERT_TRUE(QTest::qWaitFor([&] { return actions.contains("chapter*first"); }, kWait));

    // The next wait expects Playing to turn false, so the jump to 30 must also leave the movie
    // stopped.
    flash->GotoFrame(30);
    ASSERT_TRUE(waitFrame(30));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !flash->Playing(); }, kWait));
    flash->Play();
    // From 30 the movie passes 38, raising chapter*last, and halts on 40 because loop is never
    // turned on in this test.
    ASSERT_TRUE(waitFrame(40)) << "loop off: the movie stops on its last frame";
    EXPECT_TRUE(actions.contains("chapter*last"));
    QTest::qWait(300);  // it must stay there
    EXPECT_EQ(flash->CurrentFrame(), 40);
    EXPECT_FALSE(flash->Playing());

    // The movie must be back on frame 1 and still stopped.
    flash->StopAndRewind();
    ASSERT_TRUE(waitFrame(1));
    EXPECT_FALSE(flash->Playing());
    // No message may have been shown during the run; if any was, the assertion prints them.
    EXPECT_TRUE(log.messages().isEmpty()) << log.messages().join('\n').toStdString();
}

// Versions 4, 6 and 8, each plain and compressed: six runs of the same test.
INSTANTIATE_TEST_SUITE_P(Movies, FlashVersions,
                         ::testing::Values(VersionCase{4, false}, VersionCase{4, true}, VersionCase{6, false},
                                           VersionCase{6, true}, VersionCase{8, false}, VersionCase{8, true}));

TEST_F(FlashPlayerTest, LoopOnGoesBackToTheFirstFrame) {
    flash->SetLoop(true);
    flash->LoadMovie(movie("loop.swf", recipe(8, 20)));
    ASSERT_TRUE(waitControllable());
    // Frame 18 of 20 leaves only two frames before the wrap.
    flash->GotoFrame(18);
    flash->Play();
    // Since the movie started at 18, a frame below 10 can only be seen after it wrapped from 20
    // back to the start; the lower bound rejects a zero reading.
    ASSERT_TRUE(QTest::qWaitFor([&] { return flash->CurrentFrame() > 0 && flash->CurrentFrame() < 10; }, kWait));
    // Unlike the loop-off case, which halts on its last frame, the movie keeps playing after the
    // wrap.
    EXPECT_TRUE(flash->Playing());
}

// The track bar: dragging while playing pauses during the drag and goes on from
// the dropped frame; while stopped it stays stopped there.
TEST_F(FlashPlayerTest, TrackBarDrag) {
    flash->LinkTrackBar(bar);
    flash->LoadMovie(movie("bar.swf", recipe(6, 200, false, 12)));
    // This is checked before waitControllable, so LoadMovie sets the bar's maximum from the
    // movie's 200 frames at once.
    EXPECT_EQ(bar->maximum(), 200);
    ASSERT_TRUE(waitControllable());
    ASSERT_TRUE(QTest::qWaitFor([&] { return flash->Playing(); }, kWait));

    press(100);
    // Pressing during playback must pause the movie while the bar is held.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !flash->Playing(); }, kWait)) << "paused during the drag";
    release();
    // Above 100 shows that playback went on from the dropped frame, not from where it was when
    // pressed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return flash->CurrentFrame() > 100 && flash->Playing(); }, kWait))
        << "continues from the dropped frame";
    // At 12 frames per second the movie cannot pass 150 in the short time since the drop.
    EXPECT_LT(flash->CurrentFrame(), 150);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->value() > 100; }, kWait)) << "the timer moves the bar";

    flash->Stop();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !flash->Playing(); }, kWait));
    // The movie is stopped first, then dragged to 50; the wait of 300 ms below shows that it does
    // not resume on release.
    press(50);
    release();
    ASSERT_TRUE(waitFrame(50));
    QTest::qWait(300);
    EXPECT_EQ(flash->CurrentFrame(), 50) << "stopped before the drag: stays stopped";
    EXPECT_FALSE(flash->Playing());
}

// At the last frame each tick raises end_run_flash; without a bar nothing does.
TEST_F(FlashPlayerTest, EndOfMovieIsRaisedOnlyWithATrackBar) {
    struct Case {
        bool linked;
        bool raised;
    };
    // Unlinked first, then linked, on the same control; each case loads its own file name.
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.linked);
        actions.clear();
        // Passing nullptr leaves the control without a bar for the first case.
        flash->LinkTrackBar(c.linked ? bar : nullptr);
        flash->LoadMovie(movie(c.linked ? "end1.swf" : "end2.swf", recipe(8, 10)));
        ASSERT_TRUE(waitControllable());
        ASSERT_TRUE(waitFrame(10));
        // Two or more end_run_flash within five timer intervals show that the event repeats on
        // each tick; without a bar the wait times out and returns false.
        const bool raisedTwice = QTest::qWaitFor([&] { return actions.count("end_run_flash") >= 2; },
                                                 5 * TSkFlash::kTimerInterval);
        EXPECT_EQ(raisedTwice, c.raised) << actions.join(' ').toStdString() << " bar " << bar->value() << "/"
                                         << bar->maximum() << " frame " << flash->CurrentFrame();
        if (c.linked) {
            // With a bar linked, the bar must show the last frame, 10.
            EXPECT_EQ(bar->value(), 10);
        }
    }
}

TEST_F(FlashPlayerTest, PauseStopsThenResumesFromTheFrameBefore) {
    flash->LoadMovie(movie("pause.swf", recipe(8, 100, false, 12)));
    ASSERT_TRUE(waitControllable());
    flash->GotoFrame(40);
    ASSERT_TRUE(waitFrame(40));
    flash->PauseOrResume();  // stopped: back one frame and on
    ASSERT_TRUE(QTest::qWaitFor([&] { return flash->Playing(); }, kWait));
    // At least 39: playback resumed from the frame before 40 and may have advanced since.
    EXPECT_GE(flash->CurrentFrame(), 39);
    flash->PauseOrResume();  // playing: stops
    ASSERT_TRUE(QTest::qWaitFor([&] { return !flash->Playing(); }, kWait));
}

// A good movie loads first; a missing path and a file of plain text follow, and each failure must
// be logged once while the good movie stays loaded.
TEST_F(FlashPlayerTest, MissingAndBrokenMoviesAreReportedAndThePreviousStays) {
    const QString good = movie("good.swf", recipe(8, 5));
    flash->LoadMovie(good);
    const QString broken = folder.filePath("broken.swf");
    QFile f(broken);
    f.open(QIODevice::WriteOnly);
    f.write("this is no movie");
    f.close();
    const QString missing = fs::toWindows(folder.filePath("none.swf"));

    flash->LoadMovie(missing);
    flash->LoadMovie(fs::toWindows(broken));
    // Exactly two messages, in call order: the first is compared in full with the missing path
    // appended, the second only by its start.
    ASSERT_EQ(log.messages().size(), 2);
    EXPECT_EQ(log.messages()[0], QStringLiteral("Не найден файл ") + missing);
    EXPECT_TRUE(log.messages()[1].startsWith(QStringLiteral("Не удалось открыть ролик "))) << log.messages()[1].toStdString();
    // The failed loads leave the previous movie in place.
    EXPECT_EQ(flash->MovieName(), good);
    // An empty path adds no message.
    flash->LoadMovie({});
    EXPECT_EQ(log.messages().size(), 2);
}

TEST(FlashPlayerMissing, TheControlSaysSoInRussian) {
    QTemporaryDir empty;
    // The control's player directory is pointed at an empty folder through the environment, so the
    // control built next finds no player.
    qputenv("ZORVAN_FLASH_DIR", empty.path().toLocal8Bit());
    QWidget window;
    TSkFlash flash(&window);
    // The variable is cleared right after construction so that later tests see no override; the
    // check below relies on the control having read it while it was built.
    qunsetenv("ZORVAN_FLASH_DIR");
    EXPECT_TRUE(flash.Message().startsWith(QStringLiteral("Проигрыватель роликов Flash не установлен")))
        << flash.Message().toStdString();
}

}  // namespace
}  // namespace zv
