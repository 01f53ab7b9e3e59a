// The `image` control: fitting to the parent (one table of the fitting rules),
// the refit test, centring, loading through the archive at a reduced decode,
// the img_* commands of a described window, and saving as JPEG.
#include "archive/Paths.h"
#include "archive/Readers.h"
#include "controls/FrmForm.h"
#include "controls/PictureHelpers.h"
#include "controls/Registration.h"
#include "controls/SkImage.h"
#include "controls/StretchPicture.h"
#include "engine/Stract.h"
#include "html/CourseFolder.h"
#include "platform/core/Jpeg.h"
#include "support/Files.h"
#include "support/ScopedEnv.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QRadialGradient>
#include <gtest/gtest.h>
#include <cmath>
#include <memory>

namespace zv {
namespace {

using test::CourseFolder;

// Builds a single-colour RGB32 picture. Since every pixel is the same, any resampled copy keeps
// that colour, so the tests that use it can check sizes or one pixel without caring how the
// picture was scaled.
QImage filled(QSize size, QColor colour = QColor(40, 90, 160)) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Something like a photograph: soft gradients and a few hard edges.
QImage photo(QSize size) {
    // The sky gradient, the radial sun and the hard edge of the green ellipse give JPEG
    // compression and resampling real detail to differ on, unlike a flat fill.
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor(20, 40, 110));
    sky.setColorAt(1, QColor(230, 180, 120));
    p.fillRect(image.rect(), sky);
    QRadialGradient sun(size.width() * 0.7, size.height() * 0.3, size.height() * 0.2);
    sun.setColorAt(0, QColor(255, 250, 220));
    sun.setColorAt(1, QColor(255, 200, 120, 0));
    p.fillRect(image.rect(), sun);
    p.setBrush(QColor(30, 60, 30));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(-size.width() * 0.2, size.height() * 0.7, size.width() * 1.4, size.height() * 0.8));
    return image;
}

// Encodes the picture into memory, at quality 85 unless given. The tests then write these bytes
// into the course folder as .jpg files.
QByteArray jpegOf(const QImage& image, int quality = 85) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", quality);  // Qt's own writer, not ours
    return bytes;
}

// Shown (offscreen), so resizes reach the image at once.
struct Parent {
    Parent(QSize size) {
        widget.resize(size);
        widget.show();
    }
    // Each TSkImage made with `new` in the tests has this widget as its Qt parent, so it is
    // deleted together with the Parent at the end of each loop pass or test.
    QWidget widget;
};

// For example, a 400x300 picture in an 800x300 parent: width factor 2 gives 800x600, which is too
// tall, so the height rule brings it back to 400x300. The bitmap is then unchanged (false), but
// the control still takes 400x300. For "fractions round up": 333/400 = 0.8325, and 300 × 0.8325 =
// 249.75, which becomes 250.
TEST(SkImage, FitBitmapFollowsTheFittingRules) {
    struct Case {
        const char* what;
        QSize picture;
        QSize parent;
        double minScale, maxScale;
        bool scale;
        bool changed;
        QSize result;  // the bitmap after fitting
        QSize control;  // the control's size after fitting (invalid: untouched)
    } const cases[] = {
        {"narrow parent: width rules", {400, 300}, {200, 400}, 0, 0, true, true, {200, 150}, {200, 150}},
        {"wide parent: factor 2, then the height correction to the own size", {400, 300}, {800, 300}, 0, 0, true,
         false, {400, 300}, {400, 300}},
        {"maximum 100%: a small picture is never enlarged", {100, 50}, {400, 400}, 0, 1.0, true, false, {100, 50},
         {100, 50}},
        {"minimum 100%: wider than the parent, not reduced", {400, 300}, {200, 400}, 1.0, 0, true, false, {400, 300},
         {400, 300}},
        {"minimum 100%: reduced by the height rule only", {400, 300}, {200, 150}, 1.0, 0, true, true, {200, 150},
         {200, 150}},
        {"fractions round up", {400, 300}, {333, 1000}, 0, 0, true, true, {333, 250}, {333, 250}},
        {"enlarging", {40, 30}, {100, 100}, 0, 0, true, true, {100, 75}, {100, 75}},
        {"zero-size parent", {400, 300}, {0, 0}, 0, 0, true, false, {400, 300}, {}},
        {"zero-height parent", {400, 300}, {200, 0}, 0, 0, true, false, {400, 300}, {}},
        {"scale off", {400, 300}, {200, 400}, 0, 0, false, false, {400, 300}, {}},
    };
    for (const Case& c : cases) {
        Parent parent(c.parent);
        auto* image = new TSkImage(&parent.widget);
        // 17x19 is a marker size. Cases whose `control` is the default, invalid QSize expect it to
        // survive, which shows that FitBitmap left the geometry alone.
        image->resize(17, 19);
        image->scale = c.scale;
        image->minScale = c.minScale;
        image->maxScale = c.maxScale;
        QImage bitmap = filled(c.picture);
        EXPECT_EQ(image->FitBitmap(bitmap), c.changed) << c.what;
        EXPECT_EQ(bitmap.size(), c.result) << c.what;
        EXPECT_EQ(image->size(), c.control.isValid() ? c.control : QSize(17, 19)) << c.what;
    }
}

// A null bitmap reports no change even with scaling on, so there is nothing to fit.
TEST(SkImage, FitBitmapOfANullBitmapChangesNothing) {
    Parent parent({200, 200});
    auto* image = new TSkImage(&parent.widget);
    image->scale = true;
    QImage none;
    EXPECT_FALSE(image->FitBitmap(none));
}

class SkImageFiles : public ::testing::Test {
protected:
    CourseFolder course;
};

// Each case loads 400x300 into a 200x400 parent (shown as 200x150), then asks whether a new parent
// would give a different fit. For a 300x400 parent the fit is 300x225, which differs. For a
// 200x900 parent it is still 200x150. For a 200x100 parent it is 133x100.
TEST_F(SkImageFiles, NeedsRefitComparesTheNaturalFitWithTheShownPicture) {
    course.writeFile(QStringLiteral("p.jpg"), jpegOf(filled({400, 300})));
    struct Case {
        const char* what;
        QSize parentAfter;
        bool hidden;
        bool scale;
        bool needs;
    } const cases[] = {
        {"same parent", {200, 400}, false, true, false},
        {"taller parent, width still rules", {200, 900}, false, true, false},
        {"wider parent", {300, 400}, false, true, true},
        {"lower parent", {200, 100}, false, true, true},
        {"hidden", {300, 400}, true, true, false},
        {"scale off", {300, 400}, false, false, false},
        {"zero-size parent", {0, 0}, false, true, false},
    };
    for (const Case& c : cases) {
        Parent parent({200, 400});
        auto* image = new TSkImage(&parent.widget);
        image->show();
        image->scale = true;
        image->LoadPicture(course.windowsPath(QStringLiteral("p.jpg")));
        ASSERT_EQ(image->Picture().size(), QSize(200, 150)) << c.what;
        image->removeEventFilter(image);  // no refit as the parent changes: only the test
        // Filters come off both the image and its parent so that the resize below changes nothing
        // by itself. Qt ignores removing a filter that was never installed.
        parent.widget.removeEventFilter(image);
        parent.widget.resize(c.parentAfter);
        image->setHidden(c.hidden);
        image->scale = c.scale;
        EXPECT_EQ(image->NeedsRefit(), c.needs) << c.what;
    }
    Parent parent({200, 400});
    // This image never loaded a picture, so it has no natural size to compare. NeedsRefit stays
    // false even with scaling on.
    TSkImage unloaded(&parent.widget);
    unloaded.scale = true;
    EXPECT_FALSE(unloaded.NeedsRefit()) << "no natural size";
}

TEST_F(SkImageFiles, RefitsAndCentresAsTheParentResizes) {
    course.writeFile(QStringLiteral("p.jpg"), jpegOf(photo({400, 300})));
    Parent parent({200, 400});
    auto* image = new TSkImage(&parent.widget);
    image->show();
    image->scale = true;
    image->LoadPicture(course.windowsPath(QStringLiteral("p.jpg")));
    EXPECT_EQ(image->naturalWidth, 400);
    EXPECT_EQ(image->naturalHeight, 300);
    parent.widget.resize(301, 500);
    EXPECT_EQ(image->Picture().size(), QSize(301, 226));  // 225.75 rounds up
    EXPECT_EQ(image->geometry(), QRect(0, 137, 301, 226));  // (500 - 226) / 2
    // Width factor 2.5 would give 1000x750, too tall for 150. The height factor 0.5 gives 200x150,
    // centred at x = (1000 - 200) / 2 = 400.
    parent.widget.resize(1000, 150);
    EXPECT_EQ(image->Picture().size(), QSize(200, 150));
    EXPECT_EQ(image->pos(), QPoint(400, 0));
    // A picture wider than its parent (minimum scale) centres with a negative left, truncated toward zero.
    image->minScale = 1.0;
    // 101/400 = 0.2525 is below the minimum of 1.0, so the picture keeps its 400x300. Its top is
    // (600 - 300) / 2 = 150.
    parent.widget.resize(101, 600);
    EXPECT_EQ(image->Picture().size(), QSize(400, 300));
    EXPECT_EQ(image->pos(), QPoint(-149, 150));  // (101 - 400) / 2 = -149.5
}

TEST_F(SkImageFiles, LoadingTheSamePictureTwiceDoesNothing) {
    course.writeFile(QStringLiteral("p.jpg"), jpegOf(filled({40, 30})));
    Parent parent({200, 400});
    TSkImage image(&parent.widget);
    const QString name = course.windowsPath(QStringLiteral("p.jpg"));
    image.LoadPicture(name);
    ASSERT_EQ(image.Picture().size(), QSize(40, 30));
    // The file is deleted from disk, so a second read could only fail with a message. No message
    // proves the repeated name was skipped.
    QFile::remove(course.hostPath(QStringLiteral("p.jpg")));
    image.LoadPicture(name);  // would report the missing file if it read again
    EXPECT_TRUE(course.takeMessages().isEmpty());
    EXPECT_EQ(image.Picture().size(), QSize(40, 30));
    // An empty name leaves the recorded picture name as it was.
    image.LoadPicture(QString());
    EXPECT_EQ(image.pictureName, name);
}

TEST_F(SkImageFiles, AMissingOrDamagedPictureIsReportedThenRaised) {
    course.writeFile(QStringLiteral("bad.jpg"), "not a picture");
    Parent parent({200, 400});
    TSkImage image(&parent.widget);
    // A missing file both adds a message and throws. The messages are taken before the damaged
    // file is tried, and the damaged file is checked only for the throw.
    EXPECT_THROW(image.LoadPicture(course.windowsPath(QStringLiteral("none.jpg"))), PictureError);
    const QStringList messages = course.takeMessages();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().startsWith(QStringLiteral("Не найден файл"))) << messages.first().toStdString();
    EXPECT_THROW(image.LoadPicture(course.windowsPath(QStringLiteral("bad.jpg"))), PictureError);
}

TEST_F(SkImageFiles, BitmapsAreReadToo) {
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    filled({64, 32}, Qt::red).save(&buffer, "BMP");
    // The upper-case extension checks that the extension is matched in any case.
    course.writeFile(QStringLiteral("p.BMP"), bmp);
    Parent parent({32, 400});
    TSkImage image(&parent.widget);
    image.scale = true;
    // The 32-pixel-wide parent halves 64x32 to 32x16. The red of pixel (5,5) holds because the
    // picture is uniform.
    image.LoadPicture(course.windowsPath(QStringLiteral("p.BMP")));
    EXPECT_EQ(image.naturalWidth, 64);
    EXPECT_EQ(image.Picture().size(), QSize(32, 16));
    EXPECT_EQ(image.Picture().pixel(5, 5), QColor(Qt::red).rgb());
}

// Decoding at a reduced size first stays close to resampling the full picture.
TEST_F(SkImageFiles, ReducedDecodeStaysCloseToTheFullResample) {
    const QImage original = photo({1600, 1200});
    course.writeFile(QStringLiteral("big.jpg"), jpegOf(original, 90));
    Parent parent({390, 700});
    TSkImage image(&parent.widget);
    image.scale = true;
    image.LoadPicture(course.windowsPath(QStringLiteral("big.jpg")));
    // 390/1600 = 0.24375, and 1200 × 0.24375 = 292.5, which rounds up to 293.
    ASSERT_EQ(image.Picture().size(), QSize(390, 293));
    // The reference encodes the same picture at the same quality 90, decodes it at full size, then
    // shrinks it in one step with StretchPicture.
    QImage full = *jpeg::decode(jpegOf(original, 90));
    QImage reference(390, 293, QImage::Format_RGB32);
    StretchPicture(full, reference);
    double total = 0;
    int worst = 0;
    for (int y = 0; y < reference.height(); ++y)
        for (int x = 0; x < reference.width(); ++x) {
            const QRgb a = reference.pixel(x, y), b = image.Picture().pixel(x, y);
            for (int d : {qRed(a) - qRed(b), qGreen(a) - qGreen(b), qBlue(a) - qBlue(b)}) {
                total += std::abs(d);
                worst = std::max(worst, std::abs(d));
            }
        }
    // The average covers every colour channel of every pixel, 390 × 293 × 3 values. `worst` bounds
    // the largest single channel difference.
    const double mean = total / (reference.width() * reference.height() * 3);
    EXPECT_LT(mean, 1.5);
    EXPECT_LT(worst, 48);
}

// ---- a described window: keys and commands --------------------------------------

class ImageWindow : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterControlTypes();
        // The two pictures differ in natural size (400x300 and 100x50), so the tests can tell
        // which one is loaded.
        course.writeFile(QStringLiteral("a.jpg"), jpegOf(photo({400, 300})));
        course.writeFile(QStringLiteral("b.jpg"), jpegOf(photo({100, 50})));
    }
    // The `[w]` form section is put in front of the given sections. The window is shown only after
    // Build, so the sizes that the layout sets reach the controls.
    void build(const QString& description) {
        course.writePage(QStringLiteral("w.txt"), QStringLiteral("[w]\ntype=form\n") + description);
        window = std::make_unique<TfrmFORM>();
        window->resize(600, 500);
        engine = std::make_unique<TSkStract>(WindowOf(*window), QStringLiteral("w.txt"));
        engine->Build();
        window->show();
    }
    // GetImage may return null, so the tests assert on it before use.
    TSkImage* image() { return engine->GetImage(QStringLiteral("pic")); }

    CourseFolder course;
    std::unique_ptr<TfrmFORM> window;
    std::unique_ptr<TSkStract> engine;
};

// max_scale and min_scale are read as percentages, so 150 and 50 become 1.5 and 0.5. The action
// text is kept as written.
TEST_F(ImageWindow, KeysLoadScaleAndBoundThePicture) {
    build(QStringLiteral("[box]\ntype=panel\nalign=client\n"
                         "[pic]\ntype=image\nmaster=box\nscale=true\nmax_scale=150\nmin_scale=50\n"
                         "action=test*a*b\nload=a.jpg\n"));
    ASSERT_NE(image(), nullptr);
    EXPECT_DOUBLE_EQ(image()->maxScale, 1.5);
    EXPECT_DOUBLE_EQ(image()->minScale, 0.5);
    EXPECT_TRUE(image()->scale);
    EXPECT_EQ(image()->Action(), QStringLiteral("test*a*b"));
    const QWidget* box = image()->parentWidget();
    EXPECT_LE(image()->Picture().height(), box->height());
    EXPECT_EQ(image()->size(), image()->Picture().size());
}

TEST_F(ImageWindow, CommandsLoadHideAndSave) {
    build(QStringLiteral("[box]\ntype=panel\nalign=client\n[pic]\ntype=image\nmaster=box\nscale=true\nload=a.jpg\n"));
    // img_load replaces the picture. The natural width of 100 shows that b.jpg is now the one
    // held.
    engine->RunAction(QStringLiteral("img_load*pic*b.jpg"));
    EXPECT_EQ(image()->naturalWidth, 100);
    engine->RunAction(QStringLiteral("img_visible*pic*0"));
    EXPECT_TRUE(image()->isHidden());
    // With no visibility argument, the command shows the image again.
    engine->RunAction(QStringLiteral("img_visible*pic"));
    EXPECT_FALSE(image()->isHidden());

    // The save dialog answers a name without an extension: ".jpg" is added.
    {
        // ScopedEnv sets the variable only inside this block, and the dialog's answer is read from
        // it.
        const test::ScopedEnv answer("ZORVAN_SAVE_FILE", course.windowsPath(QStringLiteral("saved")).toLocal8Bit());
        engine->RunAction(QStringLiteral("img_save_as*pic"));
    }
    const QByteArray bytes = test::readFile(course.hostPath(QStringLiteral("saved.jpg")));
    const std::optional<QImage> back = jpeg::decode(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->size(), QSize(100, 50));  // the file, not the fitted picture
    // Quality 90 scales the standard luminance table by 20%: its first entry 16 becomes 3.
    const int table = int(bytes.indexOf(QByteArray("\xFF\xDB", 2)));
    ASSERT_GE(table, 0);
    EXPECT_EQ(quint8(bytes[table + 5]), 3);
    EXPECT_EQ(quint8(bytes[table + 4]) & 0xF0, 0);  // 8-bit entries
}

TEST_F(ImageWindow, ACancelledSaveWritesNothing) {
    build(QStringLiteral("[pic]\ntype=image\nload=b.jpg\n"));
    // An empty answer stands for a cancelled dialog. The folder must still hold only a.jpg and
    // b.jpg.
    const test::ScopedEnv cancelled("ZORVAN_SAVE_FILE", "");
    engine->RunAction(QStringLiteral("img_save_as*pic"));
    EXPECT_EQ(QDir(course.hostPath()).entryList({QStringLiteral("*.jpg")}).size(), 2);
}

TEST_F(ImageWindow, MaximizingHoldsScalingBackAndResumesIt) {
    build(QStringLiteral("[box]\ntype=panel\nalign=client\n[pic]\ntype=image\nmaster=box\nscale=true\nload=a.jpg\n"));
    engine->RunAction(QStringLiteral("form_maxi"));
    EXPECT_TRUE(image()->scale);
    EXPECT_FALSE(image()->suspended);
    // SuspendScale keeps the current setting in savedScale and turns scaling off. ResumeScale puts
    // it back only while a suspension is pending.
    image()->SuspendScale();
    EXPECT_FALSE(image()->scale);
    EXPECT_TRUE(image()->savedScale);
    image()->ResumeScale();
    EXPECT_TRUE(image()->scale);
    image()->ResumeScale();  // not suspended: nothing
    EXPECT_TRUE(image()->scale);
}

TEST_F(ImageWindow, AClickRaisesTheActionUnchanged) {
    build(QStringLiteral("[pic]\ntype=image\nload=b.jpg\naction=test*x*y\n"));
    // Messages from building the window are cleared first, so only the click's message is
    // compared.
    course.takeMessages();
    QMetaObject::invokeMethod(image(), "clicked");
    // The `test` command reports the arguments that follow it, so the expected message is "x*y".
    EXPECT_EQ(course.takeMessages(), QStringList{QStringLiteral("x*y")});
}

TEST(BitmapToJpeg, NoneForNone) {
    // A null pointer and a null image both give an empty result. Any real picture gives one.
    EXPECT_FALSE(BitmapToJpeg(nullptr, 90));
    const QImage none;
    EXPECT_FALSE(BitmapToJpeg(&none, 90));
    const QImage picture = filled({8, 8});
    EXPECT_TRUE(BitmapToJpeg(&picture, 90));
}

}  // namespace
}  // namespace zv
