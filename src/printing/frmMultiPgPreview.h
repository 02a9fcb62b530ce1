#pragma once
#include <QDialog>
#include <QPoint>
#include <cstdint>
#include <memory>

#include "platform/print/imagetarget.h"
#include "printing/pageset.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QScrollBar;
class QToolButton;

// The page picture: shows the page being drawn or read back, at its own size.
class PagePicture : public QWidget {
    Q_OBJECT
  public:
    explicit PagePicture(QWidget* parent);
    ImageTarget surface;
    // Sizes the picture to its page and draws it again.
    void refresh();

  protected:
    void paintEvent(QPaintEvent*) override;
};

// The full-screen page preview of a page set that the print engine drew: shows the pages,
// prints or copies them, and removes the set's files when it unloads.
class frmMultiPgPreview : public QDialog {
    Q_OBJECT
  public:
    explicit frmMultiPgPreview(std::shared_ptr<PageSet> pages);
    ~frmMultiPgPreview() override;

    int32_t PageNumber = 0;   // index of the last page
    int32_t CurrentPage = 0;  // index of the page shown
    int PrintOption = 3;      // the choice of the print panel

    // The page shown.
    ImageTarget& surface() { return Picture1->surface; }
    const PageSet& pages() const { return *pages_; }
    // True when the window was left by "Print All": the document is to be drawn for the printer.
    bool printAllChosen() const { return printAll_; }

    // Side bar
    QWidget* Picture2;
    QToolButton* cmd_quit;
    QToolButton* cmd_print;
    QToolButton* cmdFullPage;
    QLabel* Label1;
    QToolButton* Command1[2];
    QToolButton* cmdGoTo;
    QScrollArea* pageArea;  // holds the page; its bars are VScroll1 and HScroll1
    QScrollBar* VScroll1;
    QScrollBar* HScroll1;
    PagePicture* Picture1;
    QLabel* picFullPage;
    // Go-to panel
    QFrame* picGoto;
    QLabel* Label5;
    QLineEdit* txtGoto;
    QPushButton* cmdGotoOK;
    // Print panel
    QFrame* picPrintOptions;
    QLabel* Label3;
    QLabel* optPrint[5];
    QLabel* optText[5];
    QLineEdit* txtFrom;
    QLabel* Label2;
    QLineEdit* txtTo;
    QLabel* lblPrintingPg;
    QPushButton* cmdPrint;

  public slots:
    void Form_Activate();
    void Form_Click();
    void cmd_quit_Click();
    void cmdFullPage_Click();
    void Command1_Click(int Index);
    void cmdGoTo_Click();
    void cmdGotoOK_Click();
    void txtGoto_Change();
    void VScroll1_Change();
    void HScroll1_Change();
    void Picture1_Click();
    void Picture1_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint at);
    void Picture1_MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, QPoint at);
    void Picture1_MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint at);
    // The navigation keys of the page and of the fit view (key codes 33 to 40 and 71).
    void HandleNavKey(int KeyCode);
    void UpdatePageInfo();
    void cmd_print_Click();
    void optPrint_Click(int Index);
    void cmdPrint_Click();
    void txtFrom_Change();
    void txtTo_Change();
    // Writes every page as a JPEG file into a folder.
    void cmdOpen_Click(const QString& folder);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* e) override;
    void reject() override;
    void closeEvent(QCloseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

  private:
    enum class Turn { Step, FirstOrLast, GoTo };
    bool horizontalBarShown() const;
    void showPage(int page, Turn how);
    void loadPage(int index);
    void stepBar(QScrollBar* bar, int direction);
    void scrollBarKey(QScrollBar* bar, int keyCode);
    void drawFitView();
    void openGoto();
    void Unload();
    void PrintPagePicture();
    void restorePrintPanel();
    void setProgress(const QString& text);
    QString jpegBaseName() const;
    bool filterNumericKey(QLineEdit* box, QKeyEvent* key);
    void layoutControls();
    int sideBarWidth() const;

    std::shared_ptr<PageSet> pages_;
    bool unloaded_ = false;
    bool printAll_ = false;
    QPoint pressPoint_;
};

// Key codes of the navigation keys, as the key tables name them.
int navKeyCode(int qtKey);
// The number a text begins with ("12ab" gives 12, "" gives 0).
double leadingNumber(const QString& text);
