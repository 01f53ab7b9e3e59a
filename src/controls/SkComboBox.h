#pragma once
// A combo box whose every entry carries a hidden value; it raises its action,
// with the chosen entry's value put in, when the choice changes. Entries can come
// from a list file ("text;value" per line) read through the resource archive.
#include "engine/ActionTargets.h"
#include "engine/InputTargets.h"

#include <QComboBox>

namespace zv {

class TSkComboBox : public QComboBox, public ActionHolder, public ValueChoice, public ItemsReload {
    Q_OBJECT
public:
    explicit TSkComboBox(QWidget* parent);

    QString actionText;

    QString Action() const override { return actionText; }
    // Read only: a list to choose from; otherwise the text can be typed too.
    void SetReadOnly(bool flag);
    bool ReadOnly() const { return !isEditable(); }

    // An empty text adds nothing.
    void AddItem(const QString& text, const QString& value);
    // "text;value" lines, appended; a line without ";" has an empty value.
    void LoadItems(const QStringList& lines);
    void ClearItems();
    QStringList Values() const;
    // The chosen entry's value; empty when nothing is chosen.
    QString SelectedValue() const;
    // Replaces the entries by the file's; a missing file leaves none.
    void LoadItemsFile(const QString& name);

    // The change action: only while an entry is chosen.
    QString ChosenAction() const override;
    // combo_load: the file's entries, then the first chosen so the change is raised.
    void ReloadItems(const QString& file) override;

protected:
    // The wheel never changes the choice, and does not scroll what lies behind.
    void wheelEvent(QWheelEvent* event) override;
};

}  // namespace zv
