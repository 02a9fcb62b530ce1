#pragma once
#include <QHash>
#include <QPointer>
#include <QWidget>
#include <typeindex>

class QMdiArea;
class QMdiSubWindow;

// The window registry: one object per window class, created the first time it is named and
// shown in the main window's MDI area. Unloading (or closing) a window discards its object,
// so the next use makes a fresh one. A window may instead keep itself when it closes (keep()):
// it leaves the registry as a discarded one does, and the next use takes it back after calling
// its reuse(), which must leave it as a new one would be.
class Forms {
  public:
    static void setMdiArea(QMdiArea* area);
    static QMdiArea* mdiArea();

    template <class T>
    static T& get() {
        if (T* w = find<T>()) return *w;
        T* w = static_cast<T*>(takeKept(typeid(T)));
        if constexpr (requires(T & t) { t.reuse(); }) {
            if (w) w->reuse();
        }
        if (!w) w = new T();
        put(typeid(T), w);
        return *w;
    }
    template <class T>
    static T* find() {
        return static_cast<T*>(lookup(typeid(T)));
    }
    template <class T>
    static bool isLoaded() {
        return find<T>() != nullptr;
    }
    template <class T>
    static void unload() {
        discard(lookup(typeid(T)));
        discard(takeKept(typeid(T)));
    }

    // Where the user works: the active window (the main window while none is active, as while a
    // dialog closes), its current child in the MDI area when it is the main window, and the widget
    // that has the focus there.
    struct Place {
        QPointer<QWidget> window;
        QPointer<QMdiSubWindow> frame;
        QPointer<QWidget> focus;
    };
    static Place working();
    // Makes a place active again with the focus where it was; nothing when its window or child has
    // gone or is hidden.
    static void returnTo(const Place& place);

    // Shows a window as a child of the MDI area (or on its own when there is none) and brings it
    // to the front. A window whose flags carry Qt::CustomizeWindowHint keeps those frame buttons,
    // and one whose state is maximised is shown maximised, when it first becomes a child.
    // A window shown from another remembers the place it was shown from and, when it closes or
    // hides, makes that place active again.
    static void show(QWidget& w);
    // Closes a window as its title bar does: through its MDI frame when it has one, so that the
    // window's own close handling runs and the frame goes with it.
    static void close(QWidget& w);
    // Discards a window object (and its MDI frame).
    static void discard(QWidget* w);
    static void unloadAll();
    // Takes a registered window that is closing out of the registry and holds it for the next
    // get() of its class; false (nothing done) when it is not registered. Its frame in the MDI area
    // closes and goes as any other; the window leaves the frame when the frame is deleted.
    static bool keep(QWidget& w);
    static QList<QWidget*> loaded();

  private:
    static QWidget* lookup(std::type_index t);
    static void put(std::type_index t, QWidget* w);
    static QWidget* takeKept(std::type_index t);
};
