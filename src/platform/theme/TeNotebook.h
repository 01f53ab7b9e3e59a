#pragma once
// The page book: a stack of named pages, one shown at a time. A new book has one
// page, "Default". Pages are plain containers for the layout routine.
#include <QStackedWidget>

namespace zv {

class TTeNotebookPage : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
protected:
    void paintEvent(QPaintEvent* event) override;
};

class TTeNotebook : public QStackedWidget {
    Q_OBJECT
public:
    explicit TTeNotebook(QWidget* parent);

    // Appends a page and makes it the current one.
    TTeNotebookPage* addPage(const QString& name);
    TTeNotebookPage* page(int index) const;
    QString pageName(int index) const;
    int pageCount() const { return count(); }
};

}  // namespace zv
