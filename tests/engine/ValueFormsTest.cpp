/*
 * Checks how values are read from description text: font specifications, four-field anchors,
 * "object*file" skin values and cursor identifiers or numbers. Malformed anchors and unknown
 * cursor names throw ConversionError.
 */
#include "engine/Cursors.h"
#include "engine/ValueForms.h"

#include <gtest/gtest.h>
#include <optional>

namespace zv {
namespace {

// Fields are family*size*colour*styles, and an empty or missing field leaves that part as it was.
// A colour of 0 gives black. Style letters may be in any case, and when given they replace the
// whole style.
TEST(ValueForms, FontSpecificationChangesOnlyWhatItNames) {
    QFont font("Arial", 12);
    font.setItalic(true);
    QColor colour(Qt::green);

    ParseFont(font, colour, ReadFontSpec("Tahoma*9*0*b"));
    EXPECT_EQ(font.family(), "Tahoma");
    EXPECT_EQ(font.pointSize(), 9);
    EXPECT_EQ(colour, QColor(Qt::black));
    EXPECT_TRUE(font.bold());
    EXPECT_FALSE(font.italic());  // a style replaces the old one

    ParseFont(font, colour, ReadFontSpec("Arial*10"));
    EXPECT_EQ(font.family(), "Arial");
    EXPECT_EQ(font.pointSize(), 10);
    EXPECT_TRUE(font.bold());  // no style given: the style stays

    ParseFont(font, colour, ReadFontSpec("**$0000FF"));
    EXPECT_EQ(colour, QColor(255, 0, 0));  // $BBGGRR
    EXPECT_EQ(font.family(), "Arial");

    ParseFont(font, colour, ReadFontSpec("***IU"));
    EXPECT_TRUE(font.italic());
    EXPECT_TRUE(font.underline());
    EXPECT_FALSE(font.bold());
}

// A "*" field is read as empty. Fields are split at single blanks and there must be exactly four
// of them.
TEST(ValueForms, AnchorFieldsAreIntegersOrStars) {
    const AnchorSpec wanted = ReadAnchorSpec("10 * 10 *");
    EXPECT_EQ(wanted.left, 10);
    EXPECT_FALSE(wanted.top);
    EXPECT_EQ(wanted.right, 10);
    EXPECT_FALSE(wanted.bottom);
    const AnchorSpec stars = ReadAnchorSpec("* * * *");
    EXPECT_FALSE(stars.left || stars.top || stars.right || stars.bottom);
    EXPECT_THROW(ReadAnchorSpec("5  5 5 5"), ConversionError);  // fields are split at single blanks
    EXPECT_THROW(ReadAnchorSpec("5 5 5"), ConversionError);
}

// Without a star the file part is empty. A leading star gives an empty object name.
TEST(ValueForms, SkinSpecificationHasTwoFields) {
    EXPECT_EQ(ReadSkinSpec("ButtonPrint*skins\\blue.skn").first, "ButtonPrint");
    EXPECT_EQ(ReadSkinSpec("ButtonPrint*skins\\blue.skn").second, "skins\\blue.skn");
    EXPECT_EQ(ReadSkinSpec("*x.skn").first, "");
    EXPECT_EQ(ReadSkinSpec("Plain").second, "");
}

// Identifiers may be in any case and map to the ids asserted here, and a number is taken as it is.
// An unknown id gives the arrow cursor, and every id from kCursorZoom to kCursorHandClosed is a
// bitmap cursor with a picture.
TEST(ValueForms, CursorsByIdentifierOrNumber) {
    EXPECT_EQ(ReadCursorId("crHandPoint"), -21);
    EXPECT_EQ(ReadCursorId("CRHOURGLASS"), -11);
    EXPECT_EQ(ReadCursorId("crDefault"), 0);
    EXPECT_EQ(ReadCursorId("143"), 143);
    EXPECT_THROW(ReadCursorId("hand"), ConversionError);
    EXPECT_EQ(CursorFromId(-21).shape(), Qt::PointingHandCursor);
    EXPECT_EQ(CursorFromId(-11).shape(), Qt::WaitCursor);
    EXPECT_EQ(CursorFromId(999).shape(), Qt::ArrowCursor);
    for (int id = kCursorZoom; id <= kCursorHandClosed; ++id) {
        const QCursor cursor = CursorFromId(id);
        EXPECT_EQ(cursor.shape(), Qt::BitmapCursor) << id;
        EXPECT_FALSE(cursor.pixmap().isNull()) << id;
    }
}

}  // namespace
}  // namespace zv
