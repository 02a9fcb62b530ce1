#pragma once
#include <QString>
#include <QStringList>
#include <QWidget>

namespace report {
class Control;
class Report;
class ReportViewer;
class ViewerTool;
}  // namespace report

class ClickLabel;
class QLabel;
class QPushButton;
class QStatusBar;
class ReportCanvas;

// The layout path that the program's arguments give the designer: the one argument besides the
// program's own "--folder DIR", when it is a plain path of a ".rpx" file (no option, address,
// wildcard or control character); otherwise empty.
QString LayoutPathArgument(const QStringList& arguments);

// "Billara Report Designer": edits a report layout file on a canvas ("Design") and shows the
// layout run, with its sub-reports linked, in a report viewer ("Preview"). "Save Design Changes"
// writes the layout back to its file and closes the window; a window holding changes writes them
// the same way however it is closed, and stays open when the file cannot be written.
class frmReportDesigner : public QWidget {
    Q_OBJECT
  public:
    frmReportDesigner();  // loading the window: viewer toolbar, Design tab, layout argument

    // Loads a layout file into the designer when it names a file; nothing happens otherwise. A
    // file that is not a layout is reported and leaves the designer's layout as it was. Changes
    // to the layout shown are written first; when they cannot be, nothing is loaded.
    void LoadReport(const QString& sFile);
    // Gives every sub-report control of the report, at every depth, a report loaded from the
    // layout file it names (relative to the folder of the layout holding it). A chain of layouts
    // that leads back to one being linked fails with error 28. Returns the report.
    report::Report& StaticSubLink(report::Report& oReport);

    // Asks for a saved report document (".rdf") and shows its pages in the viewer, on the
    // Preview tab; a document that cannot be read is reported and the viewer is left as it was.
    void OpenRdfFile();
    // The report-script functions IIf, Format and getChartDataFromRecordset as script text,
    // lines ended by CR LF, with one more CR LF after the last.
    static QString GetScriptFunctions();

    // The file chosen for the latest sub-report control added.
    QString ReportLocation;

    // The layout in the designer has changes that are not written yet.
    bool hasChanges() const { return changed_; }

    QWidget* picBanner;
    QLabel* lblTitle;
    ClickLabel* lblTab[2];
    ReportCanvas* ard;
    report::ReportViewer* arv;
    QPushButton* cmdSave;
    QPushButton* cmdClose;
    QStatusBar* sb;

  public slots:
    void lblTab_Click(int Index);
    void cmdSave_Click();
    void cmdClose_Click();
    void ard_NewControl(report::Control& c);

  protected:
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

  private:
    void SelectTab(int Index);
    // Marks a tab and shows the designer (0) or the viewer (1).
    void showTab(int Index);
    void DesignReport();
    void PreviewReport();
    // Writes the designer's layout to its file; a failure is reported and gives false.
    bool writeLayout();
    void linkSubReports(report::Report& r, QStringList& chain);
    void closeWindow();

    QString dlgFileName_;  // the file dialog's file name, kept while the window is loaded
    bool changed_ = false;
};
