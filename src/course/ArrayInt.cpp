/*
 * Implements the record list: each entry has a kind, a name and an integer value. Entries are
 * stored in a vector and reached by index through at, which checks the range first. The fill
 * functions split a list text with SplitPieces. FillValues appends new entries, while FillNames
 * and FillKinds overwrite fields of existing ones.
 */
#include "course/ArrayInt.h"

#include "course/CourseErrors.h"

#include <numeric>

namespace zv {

QStringList SplitPieces(const QString& text, const QString& separator) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return {};
    QStringList pieces = trimmed.split(separator);
    // Only one trailing empty piece is dropped. "3;;2" keeps its middle empty piece, and ";" on
    // its own leaves one empty piece.
    if (pieces.size() > 1 && pieces.back().isEmpty()) pieces.removeLast();
    return pieces;
}

int TArrayInt::Add(int value) {
    entries_.push_back(Entry{0, QString(), value});
    // Add returns the new count, which is the added entry's index plus one.
    return Count();
}

TArrayInt::Entry& TArrayInt::at(int index) {
    CheckListIndex(index, Count());
    return entries_[size_t(index)];
}

const TArrayInt::Entry& TArrayInt::at(int index) const {
    CheckListIndex(index, Count());
    return entries_[size_t(index)];
}

int TArrayInt::GetKind(int index) const { return at(index).kind; }
void TArrayInt::SetKind(int index, int kind) { at(index).kind = kind; }
QString TArrayInt::GetName(int index) const { return at(index).name; }
void TArrayInt::SetName(int index, const QString& name) { at(index).name = name.left(kMaxNameLength); }
int TArrayInt::GetValue(int index) const { return at(index).value; }

int TArrayInt::SumValues() const {
    return std::accumulate(entries_.begin(), entries_.end(), 0,
                           [](int sum, const Entry& e) { return sum + e.value; });
}

int TArrayInt::FillValues(const QString& text, const QString& separator) {
    const QStringList pieces = SplitPieces(text, separator);
    for (const QString& piece : pieces) Add(ReadInteger(piece));
    // The result is the number of pieces read, which equals the number of entries appended.
    return int(pieces.size());
}

template <typename Apply>
void TArrayInt::fillFrom(const QString& text, const QString& separator, int firstIndex, Apply apply) {
    if (firstIndex < 0) firstIndex = 0;
    const QStringList pieces = SplitPieces(text, separator);
    // The loop stops at whichever runs out first, entries or pieces. No entries are added, and
    // surplus pieces are ignored.
    for (int i = firstIndex, p = 0; i < Count() && p < pieces.size(); ++i, ++p)
        apply(entries_[size_t(i)], pieces[p]);
}

void TArrayInt::FillNames(const QString& text, const QString& separator, int firstIndex) {
    fillFrom(text, separator, firstIndex,
             [](Entry& e, const QString& piece) { e.name = piece.left(kMaxNameLength); });
}

void TArrayInt::FillKinds(const QString& text, const QString& separator, int firstIndex) {
    fillFrom(text, separator, firstIndex,
             [](Entry& e, const QString& piece) { e.kind = ReadInteger(piece); });
}

void TArrayInt::Shuffle(int n, QRandomGenerator& random) {
    if (n <= 0) return;
    std::vector<int> left(static_cast<size_t>(n));
    std::iota(left.begin(), left.end(), 0);
    entries_.clear();
    // Drawing from what is left gives every order the same chance.
    while (!left.empty()) {
        // bounded gives 0 .. size-1, and each picked number leaves the pool, so it appears once.
        // For n = 3, picks at positions 2, 0, 0 give the order 2, 0, 1.
        const auto pick = size_t(random.bounded(int(left.size())));
        Add(left[pick]);
        left.erase(left.begin() + qsizetype(pick));
    }
}

}  // namespace zv
