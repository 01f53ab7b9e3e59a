/*
 * Copies form field values from one page and puts them back into another by id. SaveFields
 * replaces any earlier snapshot with the viewer's controls, storing check boxes and radio buttons
 * as flags. RestoreFields reads the target viewer's controls, looks each id up in any letter case
 * and sends every matching edit in a single apply call.
 */
#include "course/ListControl.h"

#include "archive/Values.h"
#include "platform/core/Codec.h"

namespace zv {
namespace {

TListControl::Kind kindOf(FormControlKind kind) {
    switch (kind) {
        case FormControlKind::CheckBox: return TListControl::Check;
        case FormControlKind::ComboBox: return TListControl::Combo;
        case FormControlKind::Radio: return TListControl::Radio;
        case FormControlKind::Edit:
        case FormControlKind::Other: break;
    }
    // Edit fields and any other control are kept as plain text.
    return TListControl::Text;
}

bool isToggle(TListControl::Kind kind) { return kind == TListControl::Check || kind == TListControl::Radio; }

}  // namespace

void TListControl::SaveFields(FormControls& viewer) {
    entries_.clear();
    for (const FormControl& control : viewer.read()) {
        const Kind kind = kindOf(control.kind);
        entries_.push_back(Entry{kind, isToggle(kind) ? BoolToFlag(control.checked) : control.text, control.id});
    }
}

// A linear search; when ids repeat, the first saved entry wins.
const TListControl::Entry* TListControl::find(const QString& id) const {
    const QString wanted = codec::lower(id);
    for (const Entry& entry : entries_)
        if (codec::lower(entry.id) == wanted) return &entry;
    return nullptr;
}

void TListControl::RestoreFields(FormControls& viewer) const {
    QList<FormEdit> edits;
    const QList<FormControl> controls = viewer.read();
    for (int i = 0; i < controls.size(); ++i) {
        const Entry* entry = find(controls[i].id);
        // Id "0" marks fields that must keep what the document gives them.
        if (!entry || entry->id == u"0") continue;
        FormEdit edit;
        // The position in the control list just read, not in the saved entries.
        edit.index = i;
        switch (entry->kind) {
            case Text: edit.text = entry->value; break;
            case Combo: edit.selectItem = entry->value; break;
            case Check:
            // The saved flag is parsed with false as its fallback.
            case Radio: edit.checked = ParseBool(entry->value, false); break;
        }
        edits.append(edit);
    }
    // When no control matched, apply is not called at all.
    if (!edits.isEmpty()) viewer.apply(edits);
}

}  // namespace zv
