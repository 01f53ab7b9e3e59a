#pragma once
// Numbered records: the test entries of the options (kind, file, question
// count) and random answer orders. Entries are counted from 0; an index outside
// the list raises ListIndexError.
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <vector>

namespace zv {

class TArrayInt {
public:
    static constexpr int kMaxNameLength = 255;

    int Count() const { return int(entries_.size()); }
    int Add(int value);
    void Clear() { entries_.clear(); }
    int GetKind(int index) const;
    void SetKind(int index, int kind);
    QString GetName(int index) const;
    void SetName(int index, const QString& name);  // cut to kMaxNameLength
    int GetValue(int index) const;
    int SumValues() const;

    // The pieces of a list text such as "3;2;": trimmed, cut at each separator; a
    // trailing separator adds no empty piece. A piece that is not a number raises
    // ConversionError; entries filled before it stay.
    int FillValues(const QString& text, const QString& separator);
    void FillNames(const QString& text, const QString& separator, int firstIndex);
    void FillKinds(const QString& text, const QString& separator, int firstIndex);

    // Replaces the entries by n entries holding a random order of 0 .. n-1;
    // nothing happens for n <= 0.
    void Shuffle(int n, QRandomGenerator& random);

private:
    struct Entry {
        int kind = 0;
        QString name;
        int value = 0;
    };
    template <typename Apply>
    void fillFrom(const QString& text, const QString& separator, int firstIndex, Apply apply);
    Entry& at(int index);
    const Entry& at(int index) const;

    std::vector<Entry> entries_;
};

// The pieces FillValues, FillNames and FillKinds work on.
QStringList SplitPieces(const QString& text, const QString& separator);

}  // namespace zv
