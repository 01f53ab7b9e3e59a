/*
 * A stack of named pages where adding a page also shows it. page() and pageName() look pages up by
 * index and give null or an empty name when nothing is there.
 */
#include "platform/theme/TeNotebook.h"

#include "platform/theme/Layout.h"
#include "platform/theme/ThemeScope.h"

#include <QPainter>
#include <QStyleOption>

namespace zv {

// The theme box painter runs first; only when it draws nothing does the style draw the plain
// widget background, so an ordinary style-sheet background still shows.
void TTeNotebookPage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QStyleOption opt;
    opt.initFrom(this);
    if (!theme::paintThemedBox(this, p)) style()->drawPrimitive(QStyle::PE_Widget, &opt, &p, this);
}

// The constructor adds "Default", so a new book starts with page 0 current.
TTeNotebook::TTeNotebook(QWidget* parent) : QStackedWidget(parent) { addPage(QStringLiteral("Default")); }

TTeNotebookPage* TTeNotebook::addPage(const QString& name) {
    auto* page = new TTeNotebookPage(this);
    page->setObjectName(name);
    page->setAccessibleName(name);
    // addWidget returns the new page's index, so the page just added becomes the shown one.
    setCurrentIndex(addWidget(page));
    layout::setAlign(page, Align::Client);  // sized at once, even in a hidden window
    return page;
}

// Null when the index is out of range or the widget there is not a page.
TTeNotebookPage* TTeNotebook::page(int index) const { return qobject_cast<TTeNotebookPage*>(widget(index)); }

QString TTeNotebook::pageName(int index) const {
    const QWidget* w = widget(index);
    // An out-of-range index gives an empty name.
    return w ? w->objectName() : QString();
}

}  // namespace zv
