/*
 * Checks the readers for course text files, line lists and pictures against loose files written
 * into a temporary folder. The fixture's put writes the bytes and returns the Windows form of the
 * path, which is what the readers take. The fixture's missing names a file that is never written.
 * Pictures are an 8x8 red square, saved as BMP or encoded as JPEG at quality 90.
 */
#include "archive/Readers.h"

#include "platform/core/FileSystem.h"
#include "platform/core/Jpeg.h"
#include "support/Files.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zv;

namespace {

// Course files as loose files in a temporary folder, named by their Windows path.
class ReadersTest : public ::testing::Test {
protected:
    // Every case in a test reuses the same name, so each put overwrites the previous case's file.
    QString put(const QString& name, const QByteArray& bytes) {
        test::writeFile(dir.filePath(name), bytes);
        return fs::toWindows(dir.filePath(name));
    }
    QString missing() const { return fs::toWindows(dir.filePath(QStringLiteral("absent.txt"))); }

    QTemporaryDir dir;
};

QImage redSquare() {
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    return image;
}

QByteArray bmpBytes() {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    redSquare().save(&buffer, "BMP");
    return bytes;
}

}  // namespace

TEST_F(ReadersTest, TextAndListAcceptAnyLineEnd) {
    // ReadMemberText ends every line with CR LF whatever ending the file used, adding one after a
    // final line that had none. ReadMemberList returns the lines without endings. Empty lines in
    // between are kept, and an empty file gives no lines. The last case checks that bytes are read
    // in the code page named by its label.
    const struct {
        const char* name;
        QByteArray bytes;
        QString text;
        QStringList lines;
    } cases[] = {
        {"crlf", "a\r\nb\r\n", "a\r\nb\r\n", {"a", "b"}},
        {"no final break", "a\r\nb", "a\r\nb\r\n", {"a", "b"}},
        {"lf only", "a\nb\n", "a\r\nb\r\n", {"a", "b"}},
        {"cr only", "a\rb", "a\r\nb\r\n", {"a", "b"}},
        {"mixed, empty lines kept", "a\r\r\n\nb", "a\r\n\r\n\r\nb\r\n", {"a", "", "", "b"}},
        {"lone break", "\n", "\r\n", {""}},
        {"empty", "", "", {}},
        {"windows-1251", "\xD2\xE5\xEC\xE0 \xB9\x31", QStringLiteral("Тема №1\r\n"), {QStringLiteral("Тема №1")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = put(QStringLiteral("file.txt"), c.bytes);
        EXPECT_EQ(ReadMemberText(name), c.text);
        EXPECT_EQ(ReadMemberList(name), c.lines);
    }
}

TEST_F(ReadersTest, MissingFileGivesNothing) {
    // A missing file is not an error for these readers: the text is a null string and the list is
    // empty.
    EXPECT_EQ(ReadMemberText(missing()), QString());
    EXPECT_TRUE(ReadMemberList(missing()).isEmpty());
}

TEST_F(ReadersTest, PicturesByExtension) {
    const QByteArray jpeg = *jpeg::encode(redSquare(), 90);
    // The .bmp extension in any case picks the BMP decoder. Every other name goes to JPEG,
    // including one with no extension or with .bmp only inside a folder name.
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"pic.bmp", bmpBytes()},
        {"PIC.BMP", bmpBytes()},
        {"photo.jpg", jpeg},
        {"photo.JPEG", jpeg},
        {"no_extension", jpeg},  // everything but .bmp goes to the JPEG decoder
        {"dir.bmp.d", jpeg},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage image = ReadMemberBitmap(put(QString::fromUtf8(c.name), c.bytes));
        // The colour is checked with a tolerance of 8 to allow for JPEG loss.
        EXPECT_EQ(image.size(), QSize(8, 8));
        EXPECT_NEAR(qRed(image.pixel(4, 4)), 255, 8);
        EXPECT_LT(qGreen(image.pixel(4, 4)), 8);
    }
}

TEST_F(ReadersTest, UndecodablePicturesRaisePictureError) {
    const QByteArray jpeg = *jpeg::encode(redSquare(), 90);
    // Content that does not suit the decoder chosen by the extension raises PictureError, and so
    // do an empty file and a truncated BMP.
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"bitmap.jpg", bmpBytes()},  // the extension decides, not the content
        {"photo.bmp", jpeg},
        {"anim.gif", QByteArray("GIF89a\x01\x00\x01\x00", 10)},
        {"empty.jpg", QByteArray()},
        {"empty.bmp", QByteArray()},
        {"damaged.bmp", bmpBytes().left(20)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = put(QString::fromUtf8(c.name), c.bytes);
        try {
            ReadMemberBitmap(name);
            ADD_FAILURE() << "no error";
        } catch (const PictureError& error) {
            // The error text has to contain the full Windows path that was asked for.
            EXPECT_TRUE(error.text.contains(name)) << error.what();
        }
    }
    // Unlike the text readers, a missing picture raises the error instead of returning nothing.
    EXPECT_THROW(ReadMemberBitmap(missing()), PictureError);
}
