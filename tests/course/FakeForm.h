#pragma once
// Stand-ins for the HTML view in course tests: form controls read from the
// <input> tags of a page, with every change applied to them and remembered.
#include "platform/core/FormControls.h"

#include <QStringList>

namespace zv::test {

struct FakeControl : FormControl {
    QStringList items;  // combo box items
    QColor background, fontColor;
    bool readOnly = false, enabled = true, border = true, defaultCursor = false, blockHidden = false;
};

class FakeForm : public FormControls {
public:
    QList<FakeControl> controls;

    // <input type="radio|text|checkbox" id=".." attr="..">; anything else is Other.
    void loadInputs(const QString& html);
    int indexOf(const QString& id) const;
    FakeControl& byId(const QString& id);

    QList<FormControl> read() override;
    void apply(const QList<FormEdit>& edits) override;
};

}  // namespace zv::test
