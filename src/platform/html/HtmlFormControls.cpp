/*
 * Reads and changes the form controls of the page in an HtmlViewer by running scripts in the
 * viewer's script world and waiting for the answer. kReadScript turns every input, select and
 * textarea matched by kControls into a six-field row, and readWithin converts each row into a
 * FormControl. kApplyScript takes the JSON array built by editObject and finds each control by its
 * position in the same query. The index in a FormEdit therefore refers to the order of the last
 * read, and holds only while the page's controls stay the same.
 */
#include "platform/html/HtmlFormControls.h"

#include "platform/html/HtmlViewer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace zv {
namespace {

// Both scripts use this one query, so a control's index on reading is its index on applying; the
// order is document order.
const char kControls[] = "document.querySelectorAll('input,select,textarea')";

// Each row holds the id, kind, attribute map with lower-cased names, checked flag, text and inline
// background colour. An input without a type counts as text. The text is the chosen option's label
// for a select, the value for edit kinds, and empty otherwise. For example, <input type="Email"
// value="x"> reads as kind "edit" with text "x".
const char kReadScript[] =
    "(function(){var out=[];%1.forEach(function(e){"
    "var a={};for(var i=0;i<e.attributes.length;i++)a[e.attributes[i].name.toLowerCase()]=e.attributes[i].value;"
    "var tag=e.tagName.toLowerCase(),type=(e.getAttribute('type')||'text').toLowerCase();"
    "var kind=tag=='select'?'combo':tag=='textarea'?'edit':type=='checkbox'?'check':type=='radio'?'radio':"
    "['text','password','search','email','number','tel','url'].indexOf(type)>=0?'edit':'other';"
    "var text=tag=='select'?(e.selectedIndex>=0?e.options[e.selectedIndex].text:''):kind=='edit'?e.value:'';"
    "out.push([e.id,kind,a,!!e.checked,text,e.style.backgroundColor]);});return out;})()";

// Each edit names its control by index; fields left out stay as they are. The
// block of a control is an element other than a form control with the same id.
const char kApplyScript[] =
    "(function(edits){var list=%1;edits.forEach(function(d){var e=list[d.index];if(!e)return;"
    "if('checked' in d)e.checked=d.checked;"
    "if('text' in d&&e.tagName!='SELECT')e.value=d.text;"
    "if('selectItem' in d){e.selectedIndex=-1;for(var i=0;i<e.options.length;i++)"
    "if(e.options[i].text==d.selectItem){e.selectedIndex=i;break;}}"
    "if('background' in d)e.style.backgroundColor=d.background;"
    "if('fontColor' in d)e.style.color=d.fontColor;"
    "if('readOnly' in d){e.readOnly=d.readOnly;"  // boxes and lists have no read-only state of their own
    "if(e.tagName=='SELECT'||e.type=='checkbox'||e.type=='radio')e.style.pointerEvents=d.readOnly?'none':'';}"
    "if('enabled' in d)e.disabled=!d.enabled;"
    "if('border' in d)e.style.border=d.border?'':'none';"
    "if(d.defaultCursor)e.style.cursor='default';"
    "if(d.hideBlock&&e.id)document.querySelectorAll('[id]').forEach(function(b){"
    "if(b.id==e.id&&!/^(INPUT|SELECT|TEXTAREA)$/.test(b.tagName))b.style.display='none';});"
    "});return true;})(%2)";

// Any name not in the table, including "other", becomes Other.
FormControlKind kindOf(const QString& name) {
    static const QHash<QString, FormControlKind> kinds = {
        {QStringLiteral("edit"), FormControlKind::Edit},
        {QStringLiteral("check"), FormControlKind::CheckBox},
        {QStringLiteral("combo"), FormControlKind::ComboBox},
        {QStringLiteral("radio"), FormControlKind::Radio},
    };
    return kinds.value(name, FormControlKind::Other);
}

// Only the fields that are set are written, so the script's `'x' in d` tests act on exactly those.
// Colours go out as #rrggbb. defaultCursor and hideBlock are sent only when true, since the script
// acts on them only then.
QJsonObject editObject(const FormEdit& edit) {
    QJsonObject o{{QStringLiteral("index"), edit.index}};
    if (edit.checked) o.insert(QStringLiteral("checked"), *edit.checked);
    if (edit.text) o.insert(QStringLiteral("text"), *edit.text);
    if (edit.selectItem) o.insert(QStringLiteral("selectItem"), *edit.selectItem);
    if (edit.background) o.insert(QStringLiteral("background"), edit.background->name());
    if (edit.fontColor) o.insert(QStringLiteral("fontColor"), edit.fontColor->name());
    if (edit.readOnly) o.insert(QStringLiteral("readOnly"), *edit.readOnly);
    if (edit.enabled) o.insert(QStringLiteral("enabled"), *edit.enabled);
    if (edit.border) o.insert(QStringLiteral("border"), *edit.border);
    if (edit.defaultCursor) o.insert(QStringLiteral("defaultCursor"), true);
    if (edit.hideBlock) o.insert(QStringLiteral("hideBlock"), true);
    return o;
}

}  // namespace

// Both a timeout and a page without controls give an empty list; only readWithin tells them apart.
QList<FormControl> HtmlFormControls::read() { return readWithin(HtmlViewer::kWaitMs).value_or(QList<FormControl>()); }

std::optional<QList<FormControl>> HtmlFormControls::readWithin(int timeoutMs) {
    QList<FormControl> controls;
    // An invalid answer means the script gave nothing back within timeoutMs.
    const QVariant answer = viewer_.runAndWait(QString::fromLatin1(kReadScript).arg(QLatin1String(kControls)), timeoutMs);
    if (!answer.isValid()) return std::nullopt;
    const QVariantList rows = answer.toList();
    for (const QVariant& row : rows) {
        const QVariantList fields = row.toList();
        // Rows without exactly six fields are skipped.
        if (fields.size() != 6) continue;
        // The fields follow the order of the script's out.push; attributes are filled in
        // afterwards.
        FormControl control{fields[0].toString(), kindOf(fields[1].toString()), {}, fields[3].toBool(),
                            fields[4].toString(), fields[5].toString()};
        const QVariantMap attributes = fields[2].toMap();
        for (auto it = attributes.cbegin(); it != attributes.cend(); ++it)
            control.attributes.insert(it.key(), it.value().toString());
        controls.append(control);
    }
    return controls;
}

void HtmlFormControls::apply(const QList<FormEdit>& edits) {
    // An empty batch makes no round trip.
    if (edits.isEmpty()) return;
    QJsonArray list;
    for (const FormEdit& edit : edits) list.append(editObject(edit));
    // Compact JSON is also a valid JavaScript array literal, so it is substituted directly as the
    // script's argument.
    const QString json = QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact));
    // The answer is not used. An index with no matching control is skipped by the script's
    // `if(!e)return`.
    viewer_.runAndWait(QString::fromLatin1(kApplyScript).arg(QLatin1String(kControls), json));
}

}  // namespace zv
