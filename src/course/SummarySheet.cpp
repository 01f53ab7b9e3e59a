/*
 * Builds the summary picture sheet. The count is parsed first. Pictures named from the base with
 * "#i" before the extension then go alternately into copies of the first and second body. Each
 * filled body is wrapped in the header and footer.
 */
#include "course/SummarySheet.h"

#include "archive/Paths.h"
#include "archive/Values.h"

namespace zv {
namespace {

// Slots up to this number are filled even without a picture.
constexpr int kFixedSlots = 8;

QString slotMark(int k) { return QStringLiteral("<x%1>").arg(k); }

}  // namespace

int SummaryPictureCount(const QString& count) { return ReadInteger(count.trimmed()); }

QString SummaryPicture(const QString& pictureName) {
    // "#" would start a fragment in the picture's address; the file name keeps it.
    const QString source = pictureName.isEmpty() ? QStringLiteral("nil.jpg")
                                                 : QString(pictureName).replace(u'#', QStringLiteral("%23"));
    return QStringLiteral("<img height=\"206\" width=\"305\" src=\"%1\">").arg(source);
}

QString BuildSummarySheet(const SummaryTemplates& templates, const QString& pictureBase, const QString& count) {
    const int pictures = SummaryPictureCount(count);
    QString first = templates.firstBody;
    QString second = templates.secondBody;
    int slot = 1;
    // Pictures 1 and 2 both fill slot 1 and pictures 3 and 4 fill slot 2, because the slot only
    // advances after an even picture.
    for (int i = 1; i <= pictures; ++i) {
        // The "#i" suffix stays in the file name and is escaped only inside src by SummaryPicture.
        const QString picture = SummaryPicture(AddSuffixBeforeExt(pictureBase, u'#' + QString::number(i)));
        if (i % 2 == 1) {
            // QString::replace fills every occurrence of the slot marker, not just the first.
            first.replace(slotMark(slot), picture);
        } else {
            second.replace(slotMark(slot), picture);
            ++slot;
        }
    }
    QString sheet = templates.header + u'\n' + first + u'\n' + templates.footer + u'\n' + templates.header + u'\n' +
                    second + u'\n' + templates.footer;
    // Only slots 1 to 8 are blanked, so an unfilled slot above 8 keeps its "<xN>" marker in the
    // sheet.
    for (int k = 1; k <= kFixedSlots; ++k) sheet.replace(slotMark(k), SummaryPicture({}));
    return sheet;
}

}  // namespace zv
