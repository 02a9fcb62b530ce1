/*
 * Edits one report layout on a canvas and previews it in a viewer that fills the same area of the
 * window. The canvas's report is the shared state: loading replaces it, saving writes it to its
 * own layout file, and previewing links its sub-reports and runs that same object before the
 * viewer gets it. Edits on the canvas set changed_, a load or a successful write clears it, and
 * both loading and closing consult it. A Failure from loading, previewing or writing ends in a
 * message box here.
 */
#include "designer/frmReportDesigner.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <cmath>
#include <memory>

#include "designer/helpers/frmColorPicker.h"
#include "designer/reportcanvas.h"
#include "documents/frmPreviewReports.h"
#include "lists/modRecordSave.h"
#include "platform/core/errors.h"
#include "platform/core/failure.h"
#include "platform/report/document.h"
#include "platform/report/report.h"
#include "platform/report/viewer.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/forms.h"

namespace {

const QString kCaption = QStringLiteral("Billara Report Designer");

// Design sizes are twips; the window lays itself out at 15 twips to the pixel.
int px(double twips) { return int(std::lround(twips / 15.0)); }

QString failureText(const Failure& f) { return QString("%1 - %2").arg(f.number()).arg(f.description()); }

// The file that a sub-report control names, found from the folder of the layout holding it.
QString layoutPathOf(const report::Report& holder, const QString& reportName) {
    // A relative name is resolved only when the holder has a layout file to start from; otherwise
    // it is returned as it stands.
    if (holder.layoutFile.isEmpty() || QFileInfo(reportName).isAbsolute()) return reportName;
    return QDir(QFileInfo(holder.layoutFile).absolutePath()).filePath(reportName);
}

// One layout file as the same text however it is reached.
QString fileKey(const QString& file) {
    // The canonical path resolves links and ".." parts, so two spellings of one file compare
    // equal. It is empty for a file that does not exist, hence the absolute path as fallback.
    const QFileInfo info(file);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

}  // namespace

// Accepts exactly one argument besides the program name and a "--folder" pair, and returns an
// empty text for anything else. With "--folder", "D", "a.rpx" the pair is removed and "a.rpx" is
// returned.
QString LayoutPathArgument(const QStringList& arguments) {
    QStringList rest = arguments.mid(1);
    const int folder = int(rest.indexOf("--folder"));
    // The count is capped for a "--folder" without a value: as the last of three arguments it has
    // index 2, so min(2, 3 - 2) removes one entry.
    if (folder >= 0) rest.remove(folder, std::min<qsizetype>(2, rest.size() - folder));
    if (rest.size() != 1) return {};
    const QString& path = rest.front();
    if (path.startsWith('-') || path.contains("://") || !path.endsWith(".rpx", Qt::CaseInsensitive))
        return {};
    // Control characters and wildcards disqualify the whole argument, not just the character.
    for (const QChar ch : path)
        if (ch.unicode() < 0x20 || ch.unicode() == 0x7F || ch == '*' || ch == '?') return {};
    return path;
}

frmReportDesigner::frmReportDesigner() {
    setObjectName("frmReportDesigner");
    setWindowTitle(kCaption);
    MarkRecordWindow(*this);
    // An accepted close destroys the window, so it must be created with new and not touched
    // afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(px(11295), px(8220));
    setWindowState(Qt::WindowMaximized);

    picBanner = new QWidget(this);
    picBanner->setObjectName("picBanner");
    picBanner->setAutoFillBackground(true);
    QPalette banner = picBanner->palette();
    banner.setColor(QPalette::Window, palette().color(QPalette::Dark));
    picBanner->setPalette(banner);

    lblTitle = new QLabel("Billara Report Designer", picBanner);
    lblTitle->setObjectName("lblTitle");
    lblTitle->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont title("Verdana");
    title.setPointSize(18);
    lblTitle->setFont(title);
    lblTitle->setStyleSheet("color: white; background: transparent;");
    lblTitle->setGeometry(px(2430), px(120), px(8760), px(495));

    const char* tabs[] = {"Design", "Preview"};
    for (int i = 0; i < 2; ++i) {
        lblTab[i] = new ClickLabel(tabs[i], picBanner);
        lblTab[i]->setObjectName(QString("lblTab%1").arg(i));
        lblTab[i]->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        lblTab[i]->setAutoFillBackground(true);
        // The second tab starts at 1200 twips, which is 80 pixels. Tabs end at 24 + 25 = 49
        // pixels, below the banner's 41, and their parent clips the rest; the text is aligned to
        // the top.
        lblTab[i]->setGeometry(px(120 + 1080 * i), px(360), px(975), px(375));
        connect(lblTab[i], &ClickLabel::clicked, this, [this, i] { lblTab_Click(i); });
    }

    ard = new ReportCanvas(this);
    ard->setObjectName("ard");
    // The canvas gets an empty report at once, because previewing and saving dereference
    // ard->report() without a null check.
    ard->setReport(std::make_shared<report::Report>());
    connect(ard, &ReportCanvas::controlAdded, this, &frmReportDesigner::ard_NewControl);
    connect(ard, &ReportCanvas::changed, this, [this] { changed_ = true; });

    arv = new report::ReportViewer(this);
    arv->setObjectName("arv");

    cmdSave = new QPushButton("Save Design Changes", this);
    cmdSave->setObjectName("cmdSave");
    connect(cmdSave, &QPushButton::clicked, this, &frmReportDesigner::cmdSave_Click);
    cmdClose = new QPushButton("Close  Report Designer", this);
    cmdClose->setObjectName("cmdClose");
    connect(cmdClose, &QPushButton::clicked, this, &frmReportDesigner::cmdClose_Click);

    sb = new QStatusBar(this);
    sb->setObjectName("sb");
    sb->setSizeGripEnabled(false);
    sb->addWidget(new QLabel("status"), 1);

    SetupViewerToolbar(*arv);
    // Needs the tabs, canvas and viewer created above, since it recolours or shows them all.
    SelectTab(0);
    const QString argument = LayoutPathArgument(QCoreApplication::arguments());
    if (!argument.isEmpty()) LoadReport(argument);
}

void frmReportDesigner::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    const int w = width(), h = height();
    const int bannerHeight = px(615), barHeight = px(285), buttonHeight = px(690);
    picBanner->setGeometry(0, 0, w, bannerHeight);
    sb->setGeometry(0, h - barHeight, w, barHeight);
    // At a height of 548 pixels this leaves 548 - 41 - 19 - 46 = 442; a window too low for the
    // fixed strips gets 0 instead of a negative height.
    const int designHeight = std::max(0, h - bannerHeight - barHeight - buttonHeight);
    ard->setGeometry(0, bannerHeight, w, designHeight);
    arv->setGeometry(0, bannerHeight, w, designHeight);
    const int buttonTop = h - barHeight - buttonHeight;
    cmdClose->setGeometry(w - px(2715), buttonTop, px(2715), buttonHeight);
    cmdSave->setGeometry(0, buttonTop, px(3315), buttonHeight);
}

// Unsaved edits are written to the old layout first, without asking, and a failed write cancels
// the load. A path that is not an existing file is ignored silently.
void frmReportDesigner::LoadReport(const QString& sFile) {
    if (!QFileInfo(sFile).isFile()) return;
    if (changed_ && !writeLayout()) return;
    try {
        // Loading into a fresh report keeps the current one, and changed_, intact when the file
        // cannot be read.
        auto loaded = std::make_shared<report::Report>();
        loaded->loadLayout(sFile);
        ard->setReport(loaded);
        // Cleared after the swap, so a change signalled while the canvas takes the report does not
        // count as an edit.
        changed_ = false;
    } catch (const Failure& f) {
        MsgBox(failureText(f), mb::OKOnly, "Error Loading Report - LoadReport(" + sFile + ")");
    }
}

report::Report& frmReportDesigner::StaticSubLink(report::Report& oReport) {
    QStringList chain;
    if (!oReport.layoutFile.isEmpty()) chain.append(fileKey(oReport.layoutFile));
    linkSubReports(oReport, chain);
    return oReport;
}

// Works depth first. The chain holds the files from the outermost layout down to r, so it catches
// cycles but lets two sibling controls use the same layout. If A.rpx holds B.rpx and B.rpx holds
// A.rpx, the chain is A, B when A turns up again, and the message ends "A.rpx > B.rpx > A.rpx".
void frmReportDesigner::linkSubReports(report::Report& r, QStringList& chain) {
    for (const auto& s : r.sections()) {
        for (const auto& c : s->controls()) {
            if (c->kind() != report::Control::SubReport) continue;
            auto& control = static_cast<report::SubReport&>(*c);
            if (control.reportName.isEmpty()) continue;
            const QString file = layoutPathOf(r, control.reportName);
            const QString key = fileKey(file);
            if (chain.contains(key)) {
                QStringList names;
                for (const QString& k : chain) names.append(QFileInfo(k).fileName());
                names.append(QFileInfo(key).fileName());
                throw Failure(err::LayoutCycle,
                              "The sub-report " + control.name() +
                                  " leads back to a layout that holds it: " + names.join(" > "));
            }
            auto sub = std::make_unique<report::Report>();
            // Read from disk on each preview, so saved changes to a sub-layout show up the next
            // time.
            sub->loadLayout(file);
            chain.append(key);
            linkSubReports(*sub, chain);
            chain.removeLast();
            // Attached only once its own sub-reports are linked.
            control.attach(std::move(sub));
        }
    }
}

void frmReportDesigner::lblTab_Click(int Index) { SelectTab(Index); }

void frmReportDesigner::SelectTab(int Index) {
    showTab(Index);
    if (Index == 0)
        DesignReport();
    else
        PreviewReport();
}

// Index must be 0 or 1, as it also indexes lblTab. Both tabs first go back to the banner's
// colours, then the chosen one takes the button colours.
void frmReportDesigner::showTab(int Index) {
    const QColor bannerColor = picBanner->palette().color(QPalette::Window);
    for (ClickLabel* tab : lblTab) {
        QPalette p = tab->palette();
        p.setColor(QPalette::Window, bannerColor);
        p.setColor(QPalette::WindowText, Qt::white);
        tab->setPalette(p);
    }
    QPalette chosen = lblTab[Index]->palette();
    chosen.setColor(QPalette::Window, palette().color(QPalette::Button));
    chosen.setColor(QPalette::WindowText, palette().color(QPalette::ButtonText));
    lblTab[Index]->setPalette(chosen);
    arv->setVisible(Index == 1);
    ard->setVisible(Index == 0);
}

void frmReportDesigner::DesignReport() {
    if (!arv->report()) return;
    arv->setReport(nullptr);
}

// Runs the canvas's report as it stands in memory, unsaved edits included. On a failure the viewer
// is not given the report, though the Preview tab is already showing.
void frmReportDesigner::PreviewReport() {
    try {
        const std::shared_ptr<report::Report> shown = ard->report();
        StaticSubLink(*shown).run();
        arv->setReport(shown);
    } catch (const Failure& f) {
        MsgBox(failureText(f), mb::OKOnly, "Error: PreviewReport");
    }
}

void frmReportDesigner::OpenRdfFile() {
    const QString file = Dialogs::current().openFile("Open", "Report Document (*.rdf)|*.rdf", dlgFileName_);
    if (file.isEmpty()) return;
    dlgFileName_ = file;
    try {
        const report::Pages pages = report::loadDocument(file);
        arv->setPages(pages);
        // SelectTab(1) would run the canvas's report and put it in place of the pages just loaded.
        showTab(1);
    } catch (const Failure& f) {
        MsgBox(failureText(f), mb::OKOnly, "Error Loading RDF file");
    }
}

QString frmReportDesigner::GetScriptFunctions() {
    // IIf is an ordinary function here, so both result expressions are evaluated whichever one is
    // returned.
    const QStringList lines = {
        "Public Function IIf(expr, exprTrue, exprFalse)",
        "If expr Then IIf = exprTrue Else IIf = exprFalse",
        "End Function",
        "Public Function Format(expr, fmt)",
        "Format = vbo.Format(expr, fmt)",
        "End Function",
        "Function getChartDataFromRecordset(rs) ",
        "getChartDataFromRecordset = vbo.getChartDataFromRecordset(rs) ",
        "",
        "End Function",
    };
    return lines.join("\r\n") + "\r\n\r\n";
}

void frmReportDesigner::ard_NewControl(report::Control& c) {
    if (c.kind() != report::Control::SubReport) return;
    const QString file = Dialogs::current().openFile("Open", "Report XML (*.RPX)|*.rpx;*.RPX", dlgFileName_);
    if (file.isEmpty()) return;
    dlgFileName_ = file;
    const QString layout = ard->report()->layoutFile;
    // Stored relative to the layout's folder, which is how layoutPathOf finds it again: for
    // r/main.rpx, the file r/sub/a.rpx becomes "sub/a.rpx". Without a layout file the full path is
    // kept.
    static_cast<report::SubReport&>(c).reportName =
        layout.isEmpty() ? file : QDir(QFileInfo(layout).absolutePath()).relativeFilePath(file);
    ReportLocation = file;
    ard->refresh(c);
}

// Returns false after reporting a failure and leaves changed_ set; callers rely on this to keep
// the edits and stop what they were doing.
bool frmReportDesigner::writeLayout() {
    report::Report& r = *ard->report();
    const QString file = r.layoutFile;
    try {
        r.saveLayout(file);
        changed_ = false;
        return true;
    } catch (const Failure& f) {
        MsgBox(failureText(f), mb::OKOnly | mb::Critical, "Error Saving Report - " + file);
        return false;
    }
}

void frmReportDesigner::cmdSave_Click() {
    if (ard->report()->layoutFile.isEmpty()) {  // no layout file loaded: nothing to write
        closeWindow();
        return;
    }
    // A failed write keeps the window open with the edits still in it.
    if (!writeLayout()) return;
    MsgBox("Update Complete", mb::OKOnly);
    closeWindow();
}

void frmReportDesigner::cmdClose_Click() { closeWindow(); }

void frmReportDesigner::closeEvent(QCloseEvent* e) {
    // The write is passed as a callback whose result tells whether the layout was stored.
    CloseRecordWindow(*e, changed_, [this] { return writeLayout(); });
}

void frmReportDesigner::closeWindow() { Forms::close(*this); }
