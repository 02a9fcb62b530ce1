#include "platform/ui/forms.h"

#include <QApplication>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <algorithm>
#include <utility>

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

Forms::Place Forms::working() {
    Place place;
    QWidget* main = g_area ? g_area->window() : nullptr;
    QWidget* window = QApplication::activeWindow();
    if (!window && main && main->isVisible()) window = main;
    if (!window) return place;
    place.window = window;
    if (window == main) place.frame = g_area->currentSubWindow();
    QWidget* within = place.frame ? static_cast<QWidget*>(place.frame) : window;
    QWidget* focus = QApplication::focusWidget();
    place.focus = focus && within->isAncestorOf(focus) ? focus : within->focusWidget();
    return place;
}

void Forms::returnTo(const Place& place) {
    if (!place.window || !place.window->isVisible()) return;
    if (place.frame && (!place.frame->isVisible() || place.frame->mdiArea() != g_area)) return;
    place.window->activateWindow();
    if (place.frame) g_area->setActiveSubWindow(place.frame);
    if (place.focus && place.focus->isVisible() && place.focus->isEnabled())
        place.focus->setFocus(Qt::OtherFocusReason);
}

namespace {
// The place a window was shown from, made active again when the window closes or hides itself
// (not when its frame in the main window is minimised, nor when the registry discards it).
class ReturnOnClose : public QObject {
  public:
    explicit ReturnOnClose(QWidget* window) : QObject(window), window_(window) {
        window->installEventFilter(this);
    }
    static ReturnOnClose* of(QWidget& w) {
        for (QObject* child : w.children())
            if (auto* back = dynamic_cast<ReturnOnClose*>(child)) return back;
        return nullptr;
    }
    Forms::Place from;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::Hide && window_->isHidden() && from.window &&
            inFront())
            Forms::returnTo(std::exchange(from, {}));
        return false;
    }

  private:
    // Only the window the user was in hands the front on: a child of the main window that is its
    // current one (and not minimised), or a window of its own that is active (or none is).
    bool inFront() const {
        if (auto* frame = qobject_cast<QMdiSubWindow*>(window_->parentWidget()))
            return frame->mdiArea() && frame->mdiArea()->currentSubWindow() == frame &&
                   !frame->isMinimized() && !frame->isShaded();
        QWidget* active = QApplication::activeWindow();
        return !active || active == window_;
    }
    QWidget* window_;
};

bool isOwnPlace(const Forms::Place& place, const QWidget& w) {
    return place.window == &w || (place.frame && place.frame->widget() == &w);
}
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
    const Place from = working();
    if (from.window && !isOwnPlace(from, w)) {
        ReturnOnClose* back = ReturnOnClose::of(w);
        (back ? back : new ReturnOnClose(&w))->from = from;
    }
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
    delete ReturnOnClose::of(*w);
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
