#pragma once
#include <QDialog>
#include <QPixmap>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;

// "Printer Setup": the printer, two-sided printing, quality, colour and copies for the next
// document, shown before anything is drawn. Preview and Print apply the choices and unload the
// window; Cancel only hides it, so that the next print shows the same choices again. Escape and
// the close box do what Cancel does.
class frmPrinterSetUp : public QDialog {
    Q_OBJECT
  public:
    frmPrinterSetUp();

    // After the window has been shown modally: releases it when it unloaded.
    static void releaseIfUnloaded();
    bool isUnloaded() const { return unloaded_; }
    QString chosenPrinter() const { return chosenPrinter_; }

    QLabel* lblLabels[3];
    QComboBox* cboPrinter;
    QPushButton* cmdPrintProperties;
    QLineEdit* txtDriver;
    QLineEdit* txtPort;
    QGroupBox* fraDuplex;
    QRadioButton* optDuplex[3];
    QLabel* imgPrinterDuplex;
    QGroupBox* fraOrientation;
    QRadioButton* optOrien[2];
    QLabel* imgPrinterOrien;
    QGroupBox* fraQuality;
    QRadioButton* optQuality[3];
    QLabel* imgPrinterQuality[3];
    QGroupBox* fraCopies;
    QLineEdit* txtCopies;
    QScrollBar* VScroll;
    QLabel* imgCopies;
    QGroupBox* fraColor;
    QRadioButton* optColor[2];
    QPushButton* cmdPreview;
    QPushButton* cmdPrint;
    QPushButton* cmdQuit;
    // Picture stores: sheets (portrait single, tablet, book, then landscape) and qualities
    // (colour draft, normal, best, then grey).
    QPixmap imgDuplex[6];
    QPixmap imgQuality[6];

  public slots:
    void cboPrinter_Click();
    void optOrien_Click(int Index);
    void optDuplex_Click(int Index);
    void optColor_Click(int Index);
    void optQuality_Click(int Index);
    void txtCopies_Change();
    void VScroll_Change();
    void cmdPrintProperties_Click();
    void cmdPreview_Click();
    void cmdPrint_Click();
    void cmdQuit_Click();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

  private:
    void Form_Load();
    void previewOrPrint(bool toPrinter);
    void ApplyPrinterSettings();
    void Unload();
    int selectedDuplex() const;

    QString chosenPrinter_;
    bool loaded_ = false;
    bool unloaded_ = false;
};
