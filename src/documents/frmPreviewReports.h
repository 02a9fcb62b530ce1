#pragma once
#include <QIcon>
#include <QWidget>

namespace report {
class ReportViewer;
class ViewerTool;
}  // namespace report

// Puts the Export tool and an empty tool at the front of a report viewer's toolbar.
void SetupViewerToolbar(report::ReportViewer& toolbar);
// The picture of the Export tool, drawn by the program.
QIcon ExportToolPicture();

// The report viewer window "Print Preview": a top-level window holding a viewer whose toolbar
// starts with the Export tool, which opens the export dialog on the viewer's pages. The invoice
// print loads it with each new invoice without showing it.
class frmPreviewReports : public QWidget {
    Q_OBJECT
  public:
    static constexpr int ExportToolId = 5003;

    frmPreviewReports();            // loading the window sets up the toolbar
    ~frmPreviewReports() override;  // unloading lets go of the report

    report::ReportViewer* arv;

  public slots:
    void arv_ToolClick(report::ViewerTool& tool);
};
