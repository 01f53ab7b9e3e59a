/*
 * Builds form controls from the input tags in HTML text and applies edits to them, for testing
 * code that reads and writes form controls. read gives the current controls in document order, and
 * apply changes the controls named by each edit's index.
 */
#include "FakeForm.h"

#include <QRegularExpression>

namespace zv::test {

// Earlier controls are cleared. Attribute names are lowercased, the type chooses the kind, and
// only text inputs take their value attribute as text.
void FakeForm::loadInputs(const QString& html) {
    static const QRegularExpression input(QStringLiteral("<input\\b([^>]*)>"), QRegularExpression::CaseInsensitiveOption);
    // Only double-quoted attribute values are read; other attributes are skipped.
    static const QRegularExpression attribute(QStringLiteral("([\\w-]+)\\s*=\\s*\"([^\"]*)\""));
    controls.clear();
    for (auto tag = input.globalMatch(html); tag.hasNext();) {
        FakeControl c;
        for (auto a = attribute.globalMatch(tag.next().captured(1)); a.hasNext();) {
            const auto m = a.next();
            c.attributes.insert(m.captured(1).toLower(), m.captured(2));
        }
        c.id = c.attributes.value("id");
        const QString type = c.attributes.value("type").toLower();
        c.kind = type == "radio"      ? FormControlKind::Radio
                 : type == "checkbox" ? FormControlKind::CheckBox
                 : type == "text"     ? FormControlKind::Edit
                                      : FormControlKind::Other;
        c.text = c.kind == FormControlKind::Edit ? c.attributes.value("value") : QString();
        controls.append(c);
    }
}

// Returns the first exact-case id match, or -1 when there is none.
int FakeForm::indexOf(const QString& id) const {
    for (int i = 0; i < controls.size(); ++i)
        if (controls[i].id == id) return i;
    return -1;
}

FakeControl& FakeForm::byId(const QString& id) { return controls[indexOf(id)]; }

QList<FormControl> FakeForm::read() { return {controls.begin(), controls.end()}; }

// Each optional field changes the control only when present. A selectItem that is not among the
// items empties the text. defaultCursor and hideBlock are OR-ed in, so once set they stay set.
void FakeForm::apply(const QList<FormEdit>& edits) {
    for (const FormEdit& e : edits) {
        FakeControl& c = controls[e.index];
        if (e.checked) c.checked = *e.checked;
        if (e.text) c.text = *e.text;
        // Exact-match selection, which ComboSelectsOnlyAnExactItem checks.
        if (e.selectItem) c.text = c.items.contains(*e.selectItem) ? *e.selectItem : QString();
        if (e.background) c.background = *e.background;
        if (e.fontColor) c.fontColor = *e.fontColor;
        if (e.readOnly) c.readOnly = *e.readOnly;
        if (e.enabled) c.enabled = *e.enabled;
        if (e.border) c.border = *e.border;
        c.defaultCursor |= e.defaultCursor;
        c.blockHidden |= e.hideBlock;
    }
}

}  // namespace zv::test
