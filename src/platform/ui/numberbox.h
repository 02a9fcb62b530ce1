#pragma once
#include <QLineEdit>

// An edit box that takes a number: its text stands to the right, and a click that brings the
// focus selects the whole value, as tabbing in does, so that typing replaces it; later clicks
// place the cursor. Ctrl+A selects all.
class NumberBox : public QLineEdit {
    Q_OBJECT
  public:
    explicit NumberBox(QWidget* parent = nullptr);

  protected:
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    bool selectOnPress_ = false;  // the focus came with the mouse press being handled
};
