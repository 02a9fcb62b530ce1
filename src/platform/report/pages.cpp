/*
 * Looks up a page's drawn items by walking them in stored order, so results keep the drawing
 * order; control names must match in case too.
 */
#include "platform/report/pages.h"

#include <algorithm>

namespace report {

// A line may be drawn upwards, so neither end is known to be the upper one.
double PageItem::top() const {
    if (kind == Line) return std::min(line.y1(), line.y2());
    return rect.top();
}

QStringList Page::texts() const {
    QStringList out;
    for (const PageItem& i : items)
        if (i.kind == PageItem::Text) out.append(i.text);
    return out;
}

const PageItem* Page::textOf(const QString& control) const {
    for (const PageItem& i : items)
        if (i.kind == PageItem::Text && i.control == control) return &i;
    return nullptr;
}

QList<PageItem> Page::itemsOf(const QString& control) const {
    QList<PageItem> out;
    for (const PageItem& i : items)
        if (i.control == control) out.append(i);
    return out;
}

}  // namespace report
