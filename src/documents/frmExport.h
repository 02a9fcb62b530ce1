#pragma once
#include <QDialog>

#include "platform/report/pages.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// The export dialog "Export" of the report viewer: writes the viewer's pages to a file in one of
// six formats. Each format has its own option panel and file box; the list order is not the
// panel order (the spreadsheet entry uses panel 3, HTML panel 2).
class frmExport : public QDialog {
    Q_OBJECT
  public:
    // Panels in their order.
    enum Panel { RtfPanel = 0, PdfPanel = 1, HtmlPanel = 2, XlsPanel = 3, TiffPanel = 4, TextPanel = 5 };

    explicit frmExport(QWidget* parent = nullptr);

    // The pages to export; set by the opener before showing the dialog.
    report::Pages Pages;
    bool hasPages = false;

    // The panel of a format list entry.
    static int panelOf(int entry);

    QLabel* banner;
    QComboBox* cboExportFormat;
    QWidget* picOptions[6];
    QLineEdit* txtFilename[6];
    QPushButton* btnBrowse[6];  // the HTML panel has none
    QComboBox *cboAcrobatVersion, *cboPDFJPGQuality;
    QListWidget* lstPDFFonts;
    QLineEdit *txtHTMLFolder, *txtAuxFolder, *txtHTMLTitle, *txtHTMLCharset;
    QPushButton *btnHTMLFolder, *btnAuxFolder;
    QComboBox *cboHTMLVersion, *cboTOCFormat;
    QCheckBox *chkCreateCSS, *chkCreateFrameset, *chkMHTArchive, *chkSinglePage;
    QComboBox* cboXLSVersion;
    QLineEdit *txtXLSBorderSpace, *txtXLSMinColWidth, *txtXLSMinRowHeight;
    QCheckBox *chkXLSAutoRowHeight, *chkXLSDoubleBoundaries, *chkXLSGenPageBreaks, *chkXLSMultisheet,
        *chkXLSShowMarginSpace, *chkXLSTrimEmptySpace;
    QLineEdit* txtTXTTextDelimiter;
    QCheckBox *chkTXTSupressEmptyLines, *chkTXTUnicode;
    QPushButton *btnOK, *btnCancel;

  public slots:
    void Form_Load();
    void cboExportFormat_Click();
    void btnBrowse_Click(int Index);
    void btnHTMLFolder_Click();
    void btnAuxFolder_Click();
    void btnOK_Click();
    void btnCancel_Click();

  private:
    void buildPanels();
    void exportChosen();
    QString lastFileName_;  // the file name of the last completed save-file box
};

// The number a text starts with, rounded to a whole number; 0 when it starts with none.
int LeadingNumber(const QString& text);
