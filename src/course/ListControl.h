#pragma once
// Keeps the values of a page's form fields so they can be put back into the
// fields of the same id in another page (the test page into its report).
#include "platform/core/FormControls.h"

#include <QString>
#include <vector>

namespace zv {

class TListControl {
public:
    enum Kind : unsigned char { Text = 0, Combo = 1, Check = 2, Radio = 3 };
    struct Entry {
        Kind kind;
        QString value;  // the text, or "1"/"0" for check boxes and radio buttons
        QString id;
    };

    void SaveFields(FormControls& viewer);
    void RestoreFields(FormControls& viewer) const;
    const std::vector<Entry>& Entries() const { return entries_; }

private:
    const Entry* find(const QString& id) const;
    std::vector<Entry> entries_;
};

}  // namespace zv
