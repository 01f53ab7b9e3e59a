// The animated GIF and the theme picture controls of a described window.
#include "archive/Archive.h"
#include "controls/FrmForm.h"
#include "controls/Registration.h"
#include "controls/SkGif.h"
#include "controls/SkPic.h"
#include "engine/Stract.h"
#include "html/CourseFolder.h"
#include "platform/theme/ThemeLink.h"

#include <QBuffer>
#include <QImageWriter>
#include <QMovie>
#include <gtest/gtest.h>
#include <memory>

namespace zv {
namespace {

using test::CourseFolder;
using test::pngPicture;

// A GIF89a of two 2x2 frames, written byte by byte: header, global colour table
// (black, white), the looping extension, then two frames of LZW code size 2.
QByteArray twoFrameGif() {
    QByteArray gif("GIF89a");
    gif.append("\x02\x00\x02\x00\x80\x00\x00", 7);            // 2x2, global table of 2 colours
    gif.append("\x00\x00\x00\xff\xff\xff", 6);                // black, white
    gif.append("\x21\xff\x0bNETSCAPE2.0\x03\x01\x00\x00\x00", 19);  // loop forever
    for (char index : {'\x00', '\x01'}) {
        gif.append("\x21\xf9\x04\x00\x0a\x00\x00\x00", 8);    // 100 ms
        gif.append("\x2c\x00\x00\x00\x00\x02\x00\x02\x00\x00", 10);
        // Clear (4), four pixels of `index`, end (5), packed in 3-bit codes.
        const int codes[] = {4, index, index, index, index, 5};
        quint32 bits = 0;
        int count = 0;
        QByteArray packed;
        for (int code : codes) {
            bits |= quint32(code) << count;
            count += 3;
            while (count >= 8) {
                packed.append(char(bits & 0xFF));
                bits >>= 8;
                count -= 8;
            }
        }
        if (count > 0) packed.append(char(bits & 0xFF));
        gif.append('\x02');
        gif.append(char(packed.size()));
        gif.append(packed);
        gif.append('\x00');
    }
    gif.append('\x3b');
    return gif;
}

class PictureWindow : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterControlTypes();
        // Closing an archive keeps its folder as the base of loose files; opening
        // none puts the base back on the program folder of this test.
        OpenArchive(QString());
    }
    void build(const QString& description) {
        course.writePage(QStringLiteral("w.txt"),
                         description.startsWith(QStringLiteral("[w]")) ? description : QStringLiteral("[w]\ntype=form\n") + description);
        window = std::make_unique<TfrmFORM>();
        window->resize(400, 300);
        engine = std::make_unique<TSkStract>(WindowOf(*window), QStringLiteral("w.txt"));
        engine->Build();
    }
    CourseFolder course;
    std::unique_ptr<TfrmFORM> window;
    std::unique_ptr<TSkStract> engine;
};

TEST_F(PictureWindow, AGifAnimatesFromTheArchive) {
    course.writeArchive({{QStringLiteral("anim\\moon.gif"), twoFrameGif()}});
    build(QStringLiteral("[moon]\ntype=gif\nleft=5\ntop=5\nwidth=40\nheight=40\nload=anim\\moon.gif\n"));
    auto* gif = qobject_cast<TSkGif*>(engine->GetControl(QStringLiteral("moon")));
    ASSERT_NE(gif, nullptr);
    EXPECT_EQ(gif->FrameCount(), 2);
    EXPECT_TRUE(gif->Running());
    EXPECT_EQ(gif->gifName, QStringLiteral("anim\\moon.gif"));
    EXPECT_TRUE(course.takeMessages().isEmpty());
}

TEST_F(PictureWindow, AMissingGifIsReportedAndTheWindowStillBuilt) {
    build(QStringLiteral("[moon]\ntype=gif\nload=none.gif\n[after]\ntype=label\n"));
    const QStringList messages = course.takeMessages();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Не найден файл")));
    EXPECT_NE(engine->GetControl(QStringLiteral("after")), nullptr);
}

TEST_F(PictureWindow, APicShowsThePictureItsThemeNames) {
    course.writeFile(QStringLiteral("skin/star.png"), pngPicture(16, 12, "#ffcc00"));
    course.writePage(QStringLiteral("skin/t.qss"),
                     QStringLiteral("TTePicture[themeObject=\"star\"] { qproperty-picture: \"skin/star.png\"; }"));
    build(QStringLiteral("[w]\ntype=form\nskin=skin\\t.qss\n[logo]\ntype=pic\nwidth=40\nheight=40\nskin=star\n"));
    auto* pic = dynamic_cast<TSkPic*>(engine->GetControl(QStringLiteral("logo")));
    ASSERT_NE(pic, nullptr);
    window->show();
    pic->ensurePolished();
    EXPECT_EQ(pic->picture(), QStringLiteral("skin/star.png"));
    EXPECT_EQ(pic->image().size(), QSize(16, 12));
}

}  // namespace
}  // namespace zv
