#pragma once
#include <QDialog>
#include <QLabel>
#include <QString>

class QPushButton;

// The colour last confirmed in the colour picker, as the decimal text of red + 256 * green +
// 65536 * blue; empty until a colour has been confirmed. Only the colour picker writes it.
extern QString gSelectedColor;

// A label that reports a click (a press and release over it).
class ClickLabel : public QLabel {
    Q_OBJECT
  public:
    using QLabel::QLabel;
  signals:
    void clicked();

  protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
};

// A palette of 48 colour swatches. A click on a swatch shows its colour in the sample bar;
// "Continue" confirms the sample's colour into gSelectedColor; "Cancel" leaves it. The window is
// discarded when it closes, so each showing starts with a white sample.
class frmColorPicker : public QDialog {
    Q_OBJECT
  public:
    explicit frmColorPicker(QWidget* owner = nullptr);

    // The swatches' colours, by index.
    static long swatchColor(int index);

    QLabel* Label1;
    ClickLabel* lblColor[48];
    QLabel* Label2;
    QLabel* lblSelected;
    QPushButton* cmdSelect;
    QPushButton* cmdCancel;

  public slots:
    void lblColor_Click(int Index);
    void cmdSelect_Click();
    void cmdCancel_Click();

  private:
    long selected_ = 0xFFFFFF;
};
