#include "platform/ui/forms.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace {
QHash<std::type_index, QPointer<QWidget>>& registry() {
    static QHash<std::type_index, QPointer<QWidget>> r;
    return r;
}
QPointer<QMdiArea> g_area;
}  // namespace

void Forms::setMdiArea(QMdiArea* area) { g_area = area; }
QMdiArea* Forms::mdiArea() { return g_area; }

QWidget* Forms::lookup(std::type_index t) {
    auto it = registry().find(t);
    if (it == registry().end()) return nullptr;
    if (it->isNull()) {
        registry().erase(it);
        return nullptr;
    }
    return it->data();
}

void Forms::put(std::type_index t, QWidget* w) { registry().insert(t, w); }

void Forms::close(QWidget& w) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w.parentWidget()))
        sub->close();
    else
        w.close();
}

void Forms::show(QWidget& w) {
    if (g_area && !qobject_cast<QMdiSubWindow*>(w.parentWidget()) && !w.inherits("QDialog")) {
        // A window that chose its own frame buttons or asked to be maximised keeps that as a child.
        const Qt::WindowFlags flags = w.windowFlags();
        const bool maximised = w.windowState() & Qt::WindowMaximized;
        const Qt::WindowFlags frame = flags & Qt::CustomizeWindowHint
                                          ? (flags & ~Qt::WindowType_Mask) | Qt::SubWindow
                                          : Qt::WindowFlags();
        QMdiSubWindow* sub = g_area->addSubWindow(&w, frame);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->setWindowIcon(w.windowIcon());
        if (maximised)
            sub->showMaximized();
        else
            sub->show();
    }
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w.parentWidget())) {
        sub->show();
        if (g_area) g_area->setActiveSubWindow(sub);
    }
    w.show();
    w.raise();
    w.activateWindow();
}

void Forms::discard(QWidget* w) {
    if (!w) return;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) {
        sub->setAttribute(Qt::WA_DeleteOnClose, false);
        w->setParent(nullptr);
        delete sub;
    }
    delete w;
}

void Forms::unloadAll() {
    const auto all = registry();
    for (const auto& p : all)
        if (p) discard(p.data());
    registry().clear();
}

QList<QWidget*> Forms::loaded() {
    QList<QWidget*> out;
    for (const auto& p : registry())
        if (p) out.append(p.data());
    return out;
}
