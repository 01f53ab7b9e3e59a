#include "platform/theme/Layout.h"

#include <QEvent>
#include <QHash>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace zv::layout {
namespace {

void arrangeParentOf(QWidget* w);
void arrangeIfContainer(QWidget* w, QSize before);
class Item;
class Container;

// Looked up on every pass for every child: plain hashes, not named properties.
QHash<const QWidget*, Item*>& itemOf() {
    static QHash<const QWidget*, Item*> items;
    return items;
}
QHash<const QWidget*, Container*>& containerOfWidget() {
    static QHash<const QWidget*, Container*> containers;
    return containers;
}
Container* containerOf(QWidget* w);

// What the routine knows of one child: its place among its siblings and the
// position its anchor distances are measured from.
class Item : public QObject {
public:
    explicit Item(QWidget* w) : QObject(w), widget(w) {
        static quint64 nextSequence = 0;
        sequence = ++nextSequence;
        w->installEventFilter(this);
        itemOf().insert(w, this);
    }
    ~Item() override;

    QWidget* widget;
    quint64 sequence;
    Align align = Align::None;
    Anchors anchors = kDefaultAnchors;
    QRect origin;
    QSize originParent;
    QRect lastAssigned;
    bool hasOrigin = false;
    QPointer<Container> owner;  // the parent's container, which lists this item
    size_t slot = 0;            // the place in its list

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
            case QEvent::ShowToParent:
            case QEvent::HideToParent:
                if (align != Align::None) arrangeParentOf(widget);
                break;
            case QEvent::ParentChange:
                hasOrigin = false;
                joinParent();
                arrangeParentOf(widget);
                break;
            default:
                break;
        }
        return false;
    }

public:
    void joinParent();
};

// Watches one container: lays its children out whenever its client area changes.
class Container : public QObject {
public:
    explicit Container(QWidget* w) : QObject(w), widget(w) {
        w->installEventFilter(this);
        containerOfWidget().insert(w, this);
    }
    ~Container() override {
        containerOfWidget().remove(widget);
        for (Item* it : items)
            if (it) it->owner = nullptr;
    }
    QWidget* widget;
    QSize lastSize;  // client size of the previous pass
    QRect freeArea;
    bool busy = false;
    bool arranged = false;  // a pass has run

    // The children in the routine, in creation order; null where one left.
    std::vector<Item*> items;
    size_t gone = 0;

    void add(Item* it) {
        it->owner = this;
        const auto last = std::find_if(items.rbegin(), items.rend(), [](const Item* other) { return other; });
        if (last == items.rend() || (*last)->sequence < it->sequence) {
            it->slot = items.size();
            items.push_back(it);
            return;
        }
        // A child moved here from another parent takes its place by creation.
        const auto at = std::find_if(items.begin(), items.end(),
                                     [it](const Item* other) { return other && other->sequence > it->sequence; });
        items.insert(at, it);
        renumber();
    }
    void remove(Item* it) {
        items[it->slot] = nullptr;
        it->owner = nullptr;
        if (++gone * 2 < items.size()) return;
        std::erase(items, nullptr);
        gone = 0;
        renumber();
    }
    void renumber() {
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i]) items[i]->slot = i;
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize || event->type() == QEvent::ContentsRectChange)
            arrange(widget);
        return false;
    }
};

Item::~Item() {
    itemOf().remove(widget);
    if (owner) owner->remove(this);
}

void Item::joinParent() {
    if (owner) owner->remove(this);
    if (Container* c = containerOf(widget->parentWidget())) c->add(this);
}

Item* findItem(const QWidget* w) { return w ? itemOf().value(w) : nullptr; }

Container* containerOf(QWidget* w) {
    if (!w) return nullptr;
    if (Container* c = containerOfWidget().value(w)) return c;
    return new Container(w);
}

Item& item(QWidget* w) {
    if (Item* found = findItem(w)) return *found;
    auto* created = new Item(w);
    created->joinParent();
    return *created;
}

void placeAnchored(Item& it, QSize parentNow, QSize parentBefore);
QSize clientSize(const QWidget* container);

void arrangeParentOf(QWidget* w) {
    QWidget* parent = w->parentWidget();
    if (!parent || w->isWindow()) return;
    Container* c = containerOf(parent);
    // An unaligned child moves no sibling: while the parent has the size of the
    // last pass, placing that child alone is the whole pass. Building thousands
    // of controls in one parent stays linear so.
    Item* it = findItem(w);
    if (it && it->align == Align::None && c->arranged && !c->busy && c->lastSize == clientSize(parent)) {
        placeAnchored(*it, c->lastSize, c->lastSize);
        return;
    }
    arrange(parent);
}

QSize clientSize(const QWidget* container) { return container->contentsRect().size(); }

void remember(Item& it, const QRect& bounds) {
    it.origin = bounds;
    it.originParent = it.widget->parentWidget() ? clientSize(it.widget->parentWidget()) : QSize();
    it.hasOrigin = true;
}

// Keeps the distances to the anchored edges: both edges stretch, one edge
// follows it, no edge keeps the centre where it was.
int anchoredStart(int start, int delta, bool nearEdge, bool farEdge) {
    if (farEdge && !nearEdge) return start + delta;
    if (!farEdge && !nearEdge) return start + delta / 2;
    return start;
}
int anchoredExtent(int extent, int delta, bool nearEdge, bool farEdge) {
    return nearEdge && farEdge ? extent + delta : extent;
}

// A hidden widget gets no resize events until shown, so a container placed by
// the routine lays out its own children at once: a window built while hidden is
// then laid out exactly as it will be shown.
void arrangeIfContainer(QWidget* w, QSize before) {
    if (w->size() != before && containerOfWidget().contains(w)) arrange(w);
}

void place(Item& it, const QRect& bounds) {
    const QSize before = it.widget->size();
    it.widget->setGeometry(bounds);  // min/max size clamp here
    it.lastAssigned = it.widget->geometry();
    arrangeIfContainer(it.widget, before);
}

void placeAnchored(Item& it, QSize parentNow, QSize parentBefore) {
    if (!it.hasOrigin || it.widget->geometry() != it.lastAssigned) {
        it.origin = it.widget->geometry();
        it.originParent = parentBefore.isValid() ? parentBefore : parentNow;
        it.hasOrigin = true;
    }
    const int dw = parentNow.width() - it.originParent.width();
    const int dh = parentNow.height() - it.originParent.height();
    const bool l = it.anchors & Anchor::Left, r = it.anchors & Anchor::Right;
    const bool t = it.anchors & Anchor::Top, b = it.anchors & Anchor::Bottom;
    place(it, QRect(anchoredStart(it.origin.x(), dw, l, r), anchoredStart(it.origin.y(), dh, t, b),
                    anchoredExtent(it.origin.width(), dw, l, r), anchoredExtent(it.origin.height(), dh, t, b)));
}

// One edge's share of the remaining area: the child keeps its own extent across
// the edge and takes the whole remaining length along it.
using EdgePlacer = QRect (*)(QRect& rest, QSize own);
struct EdgeRule {
    Align align;
    EdgePlacer take;
    void (*shrink)(QRect& rest, QSize placed);
};
const EdgeRule kEdgeRules[] = {
    {Align::Top, [](QRect& r, QSize s) { return QRect(r.left(), r.top(), r.width(), s.height()); },
     [](QRect& r, QSize s) { r.setTop(r.top() + s.height()); }},
    {Align::Bottom, [](QRect& r, QSize s) { return QRect(r.left(), r.bottom() + 1 - s.height(), r.width(), s.height()); },
     [](QRect& r, QSize s) { r.setBottom(r.bottom() - s.height()); }},
    {Align::Left, [](QRect& r, QSize s) { return QRect(r.left(), r.top(), s.width(), r.height()); },
     [](QRect& r, QSize s) { r.setLeft(r.left() + s.width()); }},
    {Align::Right, [](QRect& r, QSize s) { return QRect(r.right() + 1 - s.width(), r.top(), s.width(), r.height()); },
     [](QRect& r, QSize s) { r.setRight(r.right() - s.width()); }},
};

std::vector<Item*> itemsOf(QWidget* container) {
    std::vector<Item*> items;
    if (const Container* c = containerOfWidget().value(container)) {
        items.reserve(c->items.size());
        for (Item* it : c->items)
            if (it && !it->widget->isWindow()) items.push_back(it);
    }
    return items;
}

}  // namespace

void arrange(QWidget* container) {
    Container* c = containerOf(container);
    if (c->busy) return;  // a child's geometry change must not re-enter the pass
    c->busy = true;
    const std::vector<Item*> items = itemsOf(container);
    QRect rest = container->contentsRect();
    for (const EdgeRule& rule : kEdgeRules) {
        for (Item* it : items) {
            if (it->align != rule.align || it->widget->isHidden()) continue;
            place(*it, rule.take(rest, it->widget->size()));
            rule.shrink(rest, it->widget->size());
        }
    }
    c->freeArea = rest;
    for (Item* it : items) {
        if (it->align == Align::Client && !it->widget->isHidden()) place(*it, rest);
    }
    const QSize now = clientSize(container);
    for (Item* it : items) {
        if (it->align == Align::None) placeAnchored(*it, now, c->lastSize);
    }
    c->lastSize = now;
    c->arranged = true;
    c->busy = false;
}

bool alongTopOrBottom(Align a) { return a == Align::Top || a == Align::Bottom; }
bool alongLeftOrRight(Align a) { return a == Align::Left || a == Align::Right; }

// Moving between a horizontal and a vertical edge swaps width and height, as the
// VCL does, so a splitter or bar keeps its thickness across the new edge.
void setAlign(QWidget* w, Align a) {
    Item& it = item(w);
    if ((alongTopOrBottom(it.align) && alongLeftOrRight(a)) || (alongLeftOrRight(it.align) && alongTopOrBottom(a)))
        w->resize(w->height(), w->width());
    it.align = a;
    arrangeParentOf(w);
}

Align align(const QWidget* w) {
    const Item* it = findItem(w);
    return it ? it->align : Align::None;
}

void setAnchors(QWidget* w, Anchors a) {
    Item& it = item(w);
    it.anchors = a;
    remember(it, w->geometry());
    it.lastAssigned = w->geometry();
}

Anchors anchors(const QWidget* w) {
    const Item* it = findItem(w);
    return it ? it->anchors : kDefaultAnchors;
}

void setConstraints(QWidget* w, const SizeConstraints& c) {
    item(w);
    w->setMinimumSize(c.minWidth, c.minHeight);
    w->setMaximumSize(c.maxWidth > 0 ? c.maxWidth : QWIDGETSIZE_MAX, c.maxHeight > 0 ? c.maxHeight : QWIDGETSIZE_MAX);
    arrangeParentOf(w);
}

SizeConstraints constraints(const QWidget* w) {
    auto limit = [](int v) { return v >= QWIDGETSIZE_MAX ? 0 : v; };
    return {w->minimumWidth(), w->minimumHeight(), limit(w->maximumWidth()), limit(w->maximumHeight())};
}

void setBounds(QWidget* w, const QRect& bounds) {
    Item& it = item(w);
    const QSize before = w->size();
    w->setGeometry(bounds);
    arrangeIfContainer(w, before);
    remember(it, w->geometry());
    it.lastAssigned = w->geometry();
    arrangeParentOf(w);
}

void setLeft(QWidget* w, int left) { setBounds(w, QRect(QPoint(left, w->y()), w->size())); }
void setTop(QWidget* w, int top) { setBounds(w, QRect(QPoint(w->x(), top), w->size())); }
void setWidth(QWidget* w, int width) { setBounds(w, QRect(w->pos(), QSize(width, w->height()))); }
void setHeight(QWidget* w, int height) { setBounds(w, QRect(w->pos(), QSize(w->width(), height))); }

QWidget* precedingAligned(const QWidget* w) {
    const Item* self = findItem(w);
    if (!self || self->align == Align::None || self->align == Align::Client || self->align == Align::Custom ||
        !w->parentWidget())
        return nullptr;
    QWidget* before = nullptr;
    for (Item* it : itemsOf(w->parentWidget())) {
        if (it == self) return before;
        if (it->align == self->align && !it->widget->isHidden()) before = it->widget;
    }
    return nullptr;
}

QRect freeArea(const QWidget* container) {
    const Container* c = containerOfWidget().value(container);
    return c ? c->freeArea : container->contentsRect();
}

}  // namespace zv::layout
