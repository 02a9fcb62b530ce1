/*
 * Drops unwanted key presses before a line edit sees them: an event filter object, owned by its
 * box and deleted with it, tests the typed text through DecimalKeyFilter and swallows the event
 * when a character comes back as 0.
 */
#include "shell/modKeyFilter.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace {
constexpr int kBackspace = 8;

class DecimalFilter : public QObject {
  public:
    DecimalFilter(QObject* parent, QChar extra) : QObject(parent), extra_(extra) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            // Keys that type nothing (arrows, Delete, Home...) are not characters: they pass.
            const QString text = static_cast<QKeyEvent*>(event)->text();
            if (text.size() == 1 && DecimalKeyFilter(text[0].unicode(), extra_) == 0) return true;
            // One press can deliver several characters, and they stand or fall together: "12"
            // passes, while "1a" is dropped whole, its digit included.
            if (text.size() > 1) {
                for (QChar c : text)
                    if (DecimalKeyFilter(c.unicode(), extra_) == 0) return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    QChar extra_;
};
}  // namespace

int DecimalKeyFilter(int keyAscii, QChar extra) {
    const bool digit = keyAscii >= '0' && keyAscii <= '9';
    if (digit || keyAscii == '.' || keyAscii == kBackspace) return keyAscii;
    // With extra "-", code 45 comes back as 45; with no extra it gives 0.
    if (!extra.isNull() && keyAscii == extra.unicode()) return keyAscii;
    return 0;
}

void InstallDecimalKeyFilter(QLineEdit& box, QChar extra) {
    box.installEventFilter(new DecimalFilter(&box, extra));
}
