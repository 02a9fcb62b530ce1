/*
 * Shows a report in a preview window and adds an Export tool to the viewer's toolbar. The
 * constructor creates the viewer, connects its tool clicks and then sets up the toolbar; a click
 * on the Export tool copies the viewer's pages into a new export dialog and runs it modally.
 */
#include "documents/frmPreviewReports.h"

#include <QPainter>
#include <QVBoxLayout>
#include <memory>

#include "documents/frmExport.h"
#include "platform/report/viewer.h"
#include "platform/ui/dialogs.h"

void SetupViewerToolbar(report::ReportViewer& toolbar) {
    // Both tools are inserted at position 0, so the one inserted last, Export, ends up in front of
    // the gap.
    report::ViewerTool& gap = toolbar.insertTool(0, QString());
    gap.setId(0);
    gap.setKind(2);
    report::ViewerTool& tool = toolbar.insertTool(0, QString());
    tool.setId(frmPreviewReports::ExportToolId);
    tool.setCaption("Export");
    tool.setPicture(ExportToolPicture());
}

QIcon ExportToolPicture() {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // A sheet with a folded corner and a green arrow leaving it.
    const QPolygonF sheet({{6, 3}, {20, 3}, {26, 9}, {26, 29}, {6, 29}});
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1.5));
    p.setBrush(Qt::white);
    p.drawPolygon(sheet);
    p.drawLine(QPointF(20, 3), QPointF(20, 9));
    p.drawLine(QPointF(20, 9), QPointF(26, 9));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2E, 0x8B, 0x3A));
    p.drawPolygon(QPolygonF({{12, 15}, {22, 15}, {22, 11}, {30, 19}, {22, 27}, {22, 23}, {12, 23}}));
    p.end();
    return QIcon(pixmap);
}

frmPreviewReports::frmPreviewReports() : QWidget(nullptr, Qt::Window) {
    setObjectName("frmPreviewReports");
    setWindowTitle("Print Preview");
    resize(728, 543);  // 10920 x 8145 twips at 15 twips to the pixel
    setWindowState(Qt::WindowMaximized);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    arv = new report::ReportViewer(this);
    arv->setObjectName("arv");
    layout->addWidget(arv);
    connect(arv, &report::ReportViewer::toolClick, this, &frmPreviewReports::arv_ToolClick);
    SetupViewerToolbar(*arv);
}

frmPreviewReports::~frmPreviewReports() { arv->setReport(nullptr); }

void frmPreviewReports::arv_ToolClick(report::ViewerTool& tool) {
    // The signal comes for other tools too; only the Export id is handled here.
    if (tool.id() != ExportToolId) return;
    // A new dialog for each click, so its options start from their defaults again.
    const ModalChild dialog(new frmExport(this));
    dialog->Pages = arv->pages();
    dialog->hasPages = true;
    Dialogs::current().runModal(*dialog);
}
