#pragma once
// The picture sheet of a summary: the course's numbered pictures of a topic laid
// two pages at a time into the summary print templates. Pictures go into the
// slots "<x1>", "<x2>" ... of the two page bodies in turn, odd pictures on the
// first page and even ones on the second; slots 1 to 8 left empty show "nil.jpg".
#include <QString>

namespace zv {

inline const QString kSummaryHeader = QStringLiteral("content\\print_memra_heder.html");
inline const QString kSummaryFooter = QStringLiteral("content\\print_memra_footer.html");
inline const QString kSummaryFirstBody = QStringLiteral("content\\print_memra_per.html");
inline const QString kSummarySecondBody = QStringLiteral("content\\print_memra_zad.html");

struct SummaryTemplates {
    QString header;
    QString footer;
    QString firstBody;
    QString secondBody;
};

// The number of pictures as the memra element's `count` gives it: an integer,
// blanks around it allowed (an attribute is often written " 2 "); anything else
// raises ConversionError.
int SummaryPictureCount(const QString& count);

// The picture element of a slot; an empty name gives the empty-slot picture.
QString SummaryPicture(const QString& pictureName);

// The sheet for the pictures `pictureBase` with "#1", "#2" ... before its
// extension. `count` is read by SummaryPictureCount.
QString BuildSummarySheet(const SummaryTemplates& templates, const QString& pictureBase, const QString& count);

}  // namespace zv
