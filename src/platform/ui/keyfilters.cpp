/*
 * Attaches key and focus handlers to boxes without subclassing them. Each On... function makes a
 * BoxEventHook for one event type; its lambda turns the event into the handler's argument and
 * decides whether the box still gets it. A hook is a child of its box and is deleted with it, and
 * the shared object name lets RemoveBoxHandlers find the hooks earlier. Attaching again adds a
 * hook rather than replacing one, and Qt runs the latest first.
 */
#include "platform/ui/keyfilters.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QObject>

#include "platform/ui/currencybox.h"

namespace {

const char* const kName = "boxEventHook";

// Calls its handler for the events of one kind that reach the box it watches.
class BoxEventHook : public QObject {
  public:
    using Handler = std::function<bool(QEvent*)>;  // true: the event is dropped
    BoxEventHook(QWidget* box, QEvent::Type type, Handler handler)
        : QObject(box), type_(type), handler_(std::move(handler)) {
        setObjectName(kName);
        box->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parent() && event->type() == type_) return handler_(event);
        return false;
    }

  private:
    QEvent::Type type_;
    Handler handler_;
};

}  // namespace

// Edits the code in place for use inside an OnKeyPress handler: with extraKey 45 ("-"), 45 stays
// and 97 ("a") becomes 0.
void DecimalKeyFilter(int& keyAscii, int extraKey) {
    const bool digit = keyAscii >= '0' && keyAscii <= '9';
    if (keyAscii == 46 || keyAscii == 8 || digit) return;
    if (extraKey != 0 && keyAscii == extraKey) return;
    keyAscii = 0;
}

void OnKeyPress(QWidget* box, std::function<void(int&)> handler) {
    new BoxEventHook(box, QEvent::KeyPress, [handler = std::move(handler)](QEvent* event) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Ctrl+A types a control character but only selects: it always reaches the box.
        if (key->matches(QKeySequence::SelectAll)) return false;
        const QString typed = key->text();
        // One typed character; Backspace types "\b". Keys without a character pass untouched.
        if (typed.size() != 1) return false;
        // Only a result of 0 has an effect. The event is not rewritten, so changing 97 to 65 still
        // types "a".
        int code = typed[0].unicode();
        handler(code);
        return code == 0;
    });
}

void OnKeyDown(QWidget* box, std::function<void(int)> handler) {
    new BoxEventHook(box, QEvent::KeyPress, [handler = std::move(handler)](QEvent* event) {
        // This is a key, not a character: the A key gives 65 with or without Shift.
        const int key = static_cast<QKeyEvent*>(event)->key();
        handler(key == Qt::Key_Return || key == Qt::Key_Enter ? 13 : key);
        return false;
    });
}

void OnLostFocus(QWidget* box, std::function<void()> handler) {
    new BoxEventHook(box, QEvent::FocusOut, [handler = std::move(handler)](QEvent*) {
        handler();
        // The box must still get the event to update its own focus state.
        return false;
    });
}

void OnGotFocus(QWidget* box, std::function<void()> handler) {
    new BoxEventHook(box, QEvent::FocusIn, [handler = std::move(handler)](QEvent*) {
        handler();
        return false;
    });
}

void RemoveBoxHandlers(QWidget* root) {
    // The search covers all descendants and completes before the first delete; deleting a hook
    // also ends its filtering.
    const QList<QObject*> hooks = root->findChildren<QObject*>(kName);
    for (QObject* hook : hooks) delete hook;
}

void ZeroIfBlank(QLineEdit* box) {
    if (!box->text().isEmpty()) return;
    // A CurrencyBox is tested for first, as it takes an amount rather than text.
    if (auto* money = qobject_cast<CurrencyBox*>(box))
        money->setValue(Currency());
    else
        box->setText("0");
}

void RedirectFocus(QWidget* to) { to->setFocus(Qt::OtherFocusReason); }
