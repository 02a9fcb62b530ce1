#include "platform/ui/forms.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <algorithm>

namespace {
QHash<std::type_index, QPointer<QWidget>>& registry() {
    static QHash<std::type_index, QPointer<QWidget>> r;
    return r;
}
// Closed windows held for their next use.
QHash<std::type_index, QPointer<QWidget>>& keptWindows() {
    static QHash<std::type_index, QPointer<QWidget>> k;
    return k;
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

namespace {
// Takes a kept window out of its frame in the main window when the frame is deleted. The frame
// closes and goes as every frame does, so that the workspace treats the other windows as it always
// does (a maximised one stays maximised); a frame still shown when it is deleted (the window was
// closed by itself, not through its frame) takes the window with it.
class FrameRelease : public QObject {
  public:
    FrameRelease(QWidget* window, QMdiSubWindow* frame) : QObject(window), window_(window), frame_(frame) {
        frame->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == frame_ && event->type() == QEvent::DeferredDelete) {
            frame_->removeEventFilter(this);
            if (!frame_->isVisible() && window_->parentWidget() == frame_) window_->setParent(nullptr);
            deleteLater();
        }
        return false;
    }

  private:
    QWidget* window_;
    QMdiSubWindow* frame_;
};
}  // namespace

QWidget* Forms::takeKept(std::type_index t) {
    QWidget* w = keptWindows().take(t).data();
    if (!w) return nullptr;
    if (auto* frame = qobject_cast<QMdiSubWindow*>(w->parentWidget())) {
        // Taken back before its closed frame was deleted: it leaves the frame now. A frame still
        // shown goes with the window in it.
        if (frame->isVisible()) return nullptr;
        w->setParent(nullptr);
    }
    return w;
}

bool Forms::keep(QWidget& w) {
    auto& r = registry();
    auto it = std::find_if(r.begin(), r.end(), [&w](const QPointer<QWidget>& p) { return p == &w; });
    if (it == r.end()) return false;
    const std::type_index t = it.key();
    r.erase(it);
    if (QWidget* older = takeKept(t); older && older != &w) discard(older);
    keptWindows().insert(t, &w);
    if (auto* frame = qobject_cast<QMdiSubWindow*>(w.parentWidget())) new FrameRelease(&w, frame);
    return true;
}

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
    const auto kept = keptWindows();
    keptWindows().clear();
    for (const auto& p : kept)
        if (p) discard(p.data());
}

QList<QWidget*> Forms::loaded() {
    QList<QWidget*> out;
    for (const auto& p : registry())
        if (p) out.append(p.data());
    return out;
}
