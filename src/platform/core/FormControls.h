#pragma once
// The form controls of the page shown in an HTML view, as the course logic sees
// them: read all at once in document order, changed in batches. A web view
// answers each call with one round trip, so callers read and write in bulk.
#include <QColor>
#include <QList>
#include <QMap>
#include <QString>
#include <optional>

namespace zv {

enum class FormControlKind { Edit, CheckBox, ComboBox, Radio, Other };

struct FormControl {
    QString id;
    FormControlKind kind = FormControlKind::Other;
    // Attribute values as the document gives them; names lower-cased.
    QMap<QString, QString> attributes;
    bool checked = false;
    QString text;  // an edit box's text, the selected item of a combo box
    QString color;  // the background the page or the grading gave it; empty when none

    QString attribute(const QString& name) const { return attributes.value(name.toLower()); }
};

// Changes to one control, by its index in the last read list; unset fields stay.
struct FormEdit {
    int index = -1;
    std::optional<bool> checked{};
    std::optional<QString> text{};
    // Selects the combo box item whose text equals this exactly; none when no item does.
    std::optional<QString> selectItem{};
    std::optional<QColor> background{};
    std::optional<QColor> fontColor{};
    std::optional<bool> readOnly{};
    std::optional<bool> enabled{};
    std::optional<bool> border{};
    bool defaultCursor = false;
    // Hides the document block that carries this control's id, when there is one.
    bool hideBlock = false;
};

class FormControls {
public:
    virtual ~FormControls() = default;
    virtual QList<FormControl> read() = 0;
    virtual void apply(const QList<FormEdit>& edits) = 0;
};

}  // namespace zv
