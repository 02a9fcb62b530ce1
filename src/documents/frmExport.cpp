/*
 * Shows a dialog that writes report pages to a file in one of six formats. The constructor builds
 * one option panel per format, and choosing a list entry swaps the matching panel into view. List
 * rows and panels are numbered differently, so a row goes through panelOf before it indexes
 * picOptions, txtFilename or btnBrowse. OK checks that there are pages, a format and a file name,
 * then copies the chosen panel's widgets into an exporter and hands it Pages. Most handlers run
 * inside trapped, which turns a Failure into a message box and leaves the dialog open.
 */
#include "documents/frmExport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <functional>

#include "common/modShellBrowse.h"
#include "common/programfolder.h"
#include "documents/xlsexport.h"
#include "platform/core/failure.h"
#include "platform/core/numbers.h"
#include "platform/report/exports.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/numberbox.h"
#include "platform/ui/widgetkit.h"

namespace {

// Dialog measures are twips; the window shows 15 twips to the pixel.
using kit::px;
// Left position, in pixels, of the panels that are not shown; kPanelLeft is in twips and goes
// through px first, which makes 1560 twips 104 pixels.
constexpr int kOutOfView = -10000;
constexpr int kPanelLeft = 1560;

// One row of the format list: the text shown and the panel that belongs to it.
struct Entry {
    const char* name;
    int panel;
};
// The array order is the order of the list, since the constructor adds the names in turn and
// panelOf indexes by row. Row 2 (XLS) therefore leads to panel 3 and row 3 (HTML) to panel 2.
const Entry kEntries[] = {{"Rich Text Format (RTF)", frmExport::RtfPanel},
                          {"Portable Document Format (PDF)", frmExport::PdfPanel},
                          {"Microsoft Excel Worksheet (XLS)", frmExport::XlsPanel},
                          {"HTML", frmExport::HtmlPanel},
                          {"Tagged Image Format (TIF)", frmExport::TiffPanel},
                          {"Text", frmExport::TextPanel}};

// The save-file filter of each panel that has a browse button.
QString filterOf(int panel) {
    // Takes a panel number, not a list row. The text panel falls to the default; the HTML panel
    // has no browse button, so its number does not come here from a click.
    switch (panel) {
        case frmExport::RtfPanel:
            return "Rich Text Format (*.RTF)|*.rtf";
        case frmExport::PdfPanel:
            return "Portable Document Format (*.pdf)|*.pdf";
        case frmExport::XlsPanel:
            return "Microsoft Excel Document (*.xls)|*.xls";
        case frmExport::TiffPanel:
            return "Tagged Image Format (*.tif)|*.tif";
        default:
            return "Text Document (*.txt)|*.txt";
    }
}

// Runs a handler; a failure shows its number and description under the handler's title.
void trapped(const QString& title, const std::function<void()>& body) {
    // Only Failure is caught; an exception of another type passes through to the caller.
    try {
        body();
    } catch (const Failure& f) {
        // A number that is not negative gets a leading blank where the minus sign would stand: 53
        // shows as " 53 - ...", -5 as "-5 - ...".
        const QString number =
            f.number() < 0 ? QString::number(f.number()) : " " + QString::number(f.number());
        MsgBox(number + " - " + f.description(), mb::OKOnly, title);
    }
}

QComboBox* dropDown(QWidget* parent, const QStringList& items) {
    auto* c = new QComboBox(parent);
    c->addItems(items);
    // Adding items to an empty combo box selects the first one, so the choice is cleared
    // afterwards. An index of -1 then means that the user has picked nothing, which exportChosen
    // tests for the JPG quality and the XLS version.
    c->setCurrentIndex(-1);
    return c;
}

QCheckBox* check(QWidget* parent, const QString& caption, bool on) {
    auto* c = new QCheckBox(caption, parent);
    c->setChecked(on);
    return c;
}

}  // namespace

int LeadingNumber(const QString& text) {
    // Accepts leading blanks, a sign and digits with an optional decimal part, and ignores
    // whatever follows: "59 twips" gives 59, "1,011" gives 1, and "abc" or an empty text does not
    // match and gives 0. Exponents are not read, so "1e5" gives 1.
    static const QRegularExpression start("^\\s*[-+]?(\\d+\\.?\\d*|\\.\\d+)");
    const QRegularExpressionMatch m = start.match(text);
    if (!m.hasMatch()) return 0;
    // A number too large for 32 bits makes the conversion throw; it then counts as 0, like a text
    // without a number, so callers need no error handling of their own.
    try {
        return num::toInt32(m.captured(0).trimmed().toDouble());
    } catch (const Failure&) {
        return 0;
    }
}

// No choice in the list is row -1 and gives -1, which callers must test before indexing with the
// result. The 6 is the length of kEntries and has to change with it.
int frmExport::panelOf(int entry) { return entry >= 0 && entry < 6 ? kEntries[entry].panel : -1; }

// The order matters here: buildPanels creates the buttons that are connected below and the font
// list that Form_Load fills, so it has to run before both.
frmExport::frmExport(QWidget* parent) : QDialog(parent) {
    setObjectName("frmExport");
    setWindowTitle("Export");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(px(5910), px(5490));
    setFont(QFont("Verdana", 8));

    banner = new QLabel("Select the export file format options", this);
    // A label does not paint its own background by default; without this the white set in the
    // palette would not show.
    banner->setAutoFillBackground(true);
    QPalette white = banner->palette();
    white.setColor(QPalette::Window, Qt::white);
    banner->setPalette(white);
    banner->setFont(QFont("Verdana", 10, QFont::Bold));
    banner->setContentsMargins(8, 0, 0, 0);
    banner->setGeometry(0, 0, px(5910), px(615));

    auto* formatLabel = new QLabel("Export Format", this);
    formatLabel->move(px(120), px(720));
    cboExportFormat = new QComboBox(this);
    cboExportFormat->setObjectName("cboExportFormat");
    for (const Entry& e : kEntries) cboExportFormat->addItem(e.name);
    // The dialog opens with no format chosen. The signal is connected further down, so filling the
    // list and clearing the choice do not run cboExportFormat_Click.
    cboExportFormat->setCurrentIndex(-1);
    cboExportFormat->setGeometry(px(1560), px(720), px(4215), 22);
    auto* optionsLabel = new QLabel("Export Options", this);
    optionsLabel->move(px(120), px(1080));

    buildPanels();

    auto* ruleLine = new QFrame(this);
    ruleLine->setFrameShape(QFrame::HLine);
    ruleLine->setFrameShadow(QFrame::Sunken);
    ruleLine->setGeometry(px(120), px(4920), px(5760 - 120), 2);
    btnOK = new QPushButton("&OK", this);
    btnOK->setObjectName("btnOK");
    btnOK->setDefault(true);
    btnOK->setGeometry(px(3120), px(5040), px(1215), px(375));
    btnCancel = new QPushButton("&Cancel", this);
    btnCancel->setObjectName("btnCancel");
    btnCancel->setGeometry(px(4560), px(5040), px(1215), px(375));

    connect(cboExportFormat, &QComboBox::currentIndexChanged, this, &frmExport::cboExportFormat_Click);
    // The HTML panel leaves a null entry in btnBrowse, which must be skipped. The lambda copies i,
    // so each button keeps reporting its own panel number after the loop has ended.
    for (int i = 0; i < 6; ++i)
        if (btnBrowse[i])
            connect(btnBrowse[i], &QPushButton::clicked, this, [this, i] { btnBrowse_Click(i); });
    connect(btnHTMLFolder, &QPushButton::clicked, this, &frmExport::btnHTMLFolder_Click);
    connect(btnAuxFolder, &QPushButton::clicked, this, &frmExport::btnAuxFolder_Click);
    connect(btnOK, &QPushButton::clicked, this, &frmExport::btnOK_Click);
    connect(btnCancel, &QPushButton::clicked, this, &frmExport::btnCancel_Click);
    Form_Load();
}

// Creates the six panels with their file rows first, then adds the options particular to a format
// below them. All arrays here are indexed by the Panel enum, not by list row.
void frmExport::buildPanels() {
    // One label per panel in enum order; the third belongs to HTML, whose box takes a prefix for
    // file names instead of a whole name.
    const QStringList labels = {"Filename", "Filename:", "File Prefix:", "Filename:", "Filename", "Filename"};
    QFormLayout* forms[6];
    for (int i = 0; i < 6; ++i) {
        picOptions[i] = new QWidget(this);
        picOptions[i]->setObjectName(QString("picOptions%1").arg(i));
        // The text panel is the one in view when the dialog opens, although no format is chosen
        // yet; the others wait out of view and hidden until cboExportFormat_Click brings them in.
        picOptions[i]->setGeometry(i == TextPanel ? px(kPanelLeft) : kOutOfView, px(1080), px(4215),
                                   px(3735));
        picOptions[i]->setVisible(i == TextPanel);
        forms[i] = new QFormLayout(picOptions[i]);
        forms[i]->setContentsMargins(0, 0, 0, 0);
        txtFilename[i] = new QLineEdit(picOptions[i]);
        txtFilename[i]->setObjectName(QString("txtFilename%1").arg(i));
        // Set for every panel before the HTML branch leaves the loop body, because the constructor
        // tests this pointer to decide what to connect.
        btnBrowse[i] = nullptr;
        if (i == HtmlPanel) {
            forms[i]->addRow(labels[i], txtFilename[i]);
            continue;
        }
        btnBrowse[i] = new QPushButton("...", picOptions[i]);
        btnBrowse[i]->setObjectName(QString("btnBrowse%1").arg(i));
        btnBrowse[i]->setFixedWidth(28);
        auto* row = new QHBoxLayout;
        row->addWidget(txtFilename[i]);
        row->addWidget(btnBrowse[i]);
        forms[i]->addRow(labels[i], row);
    }

    QWidget* pdf = picOptions[PdfPanel];
    cboAcrobatVersion = dropDown(pdf, {"0 - Acrobat 2.1", "1 - Acrobar 3.x", "2 - Acrobat 4.x"});
    cboPDFJPGQuality = dropDown(pdf, {"25", "50", "75", "100"});
    lstPDFFonts = new QListWidget(pdf);
    // Sorting is on before Form_Load adds the families, so each one is put in its alphabetical
    // place, and exportChosen later collects the checked fonts in that order.
    lstPDFFonts->setSortingEnabled(true);
    forms[PdfPanel]->addRow("Acrobat Version:", cboAcrobatVersion);
    forms[PdfPanel]->addRow("JPG Quality:", cboPDFJPGQuality);
    forms[PdfPanel]->addRow("No Embedding Fonts:", lstPDFFonts);

    QWidget* html = picOptions[HtmlPanel];
    // Takes the member pointers by reference and sets them, so that the same code makes the rows
    // for both the pages folder and the images folder. The returned layout has no parent until
    // addRow takes it into the form.
    auto folderRow = [&](QLineEdit*& box, QPushButton*& button) {
        box = new QLineEdit(html);
        button = new QPushButton("...", html);
        button->setFixedWidth(28);
        auto* row = new QHBoxLayout;
        row->addWidget(box);
        row->addWidget(button);
        return row;
    };
    forms[HtmlPanel]->addRow("HTML Folder:", folderRow(txtHTMLFolder, btnHTMLFolder));
    forms[HtmlPanel]->addRow("Images Folder:", folderRow(txtAuxFolder, btnAuxFolder));
    txtHTMLTitle = new QLineEdit(html);
    txtHTMLCharset = new QLineEdit(html);
    // The number in front of each entry equals its index, and exportChosen passes the index to the
    // exporter, so entries must not be reordered. The TOC list and the Acrobat list work the same
    // way.
    cboHTMLVersion = dropDown(html, {"0 - HTML 3.2", "1 - Dynamic HTML"});
    cboTOCFormat = dropDown(html, {"0 - None", "1 - Simple HTML", "2 - Dynamic HTML", "3 - XML"});
    forms[HtmlPanel]->addRow("Title:", txtHTMLTitle);
    forms[HtmlPanel]->addRow("Charset:", txtHTMLCharset);
    forms[HtmlPanel]->addRow("HTML Format:", cboHTMLVersion);
    forms[HtmlPanel]->addRow("TOC Format:", cboTOCFormat);
    chkCreateCSS = check(html, "Create CSS", false);
    chkCreateFrameset = check(html, "Create Frames", false);
    chkMHTArchive = check(html, "Create MIME Archive", false);
    chkSinglePage = check(html, "Single Page Output", false);
    for (QCheckBox* c : {chkCreateCSS, chkCreateFrameset, chkMHTArchive, chkSinglePage})
        forms[HtmlPanel]->addRow(c);

    QWidget* xls = picOptions[XlsPanel];
    // Each position here pairs with the same position in the versions array of exportChosen; a
    // version added to one must be added to the other.
    cboXLSVersion = dropDown(xls, {"2.x", "3.x", "4.x", "5.x", "7.x", "8.x"});
    forms[XlsPanel]->addRow("Version:", cboXLSVersion);
    // Makes a number box that starts with the given value and has its unit behind it. The value
    // reaches the exporter through LeadingNumber, so a box that has been emptied counts as 0.
    auto measure = [&](QLineEdit*& box, const QString& caption, const QString& value) {
        box = new NumberBox(xls);
        box->setText(value);
        auto* row = new QHBoxLayout;
        row->addWidget(box);
        row->addWidget(new QLabel("Twips", xls));
        forms[XlsPanel]->addRow(caption, row);
    };
    measure(txtXLSBorderSpace, "Border Space:", "59");
    measure(txtXLSMinColWidth, "Min. col. width:", "1011");
    measure(txtXLSMinRowHeight, "Min. row height:", "128");
    chkXLSAutoRowHeight = check(xls, "Auto Row Height", true);
    chkXLSDoubleBoundaries = check(xls, "Double Boundaries", true);
    chkXLSGenPageBreaks = check(xls, "Generate Page Breaks", true);
    chkXLSMultisheet = check(xls, "Generate Multiple Sheets", true);
    chkXLSShowMarginSpace = check(xls, "Show Margin Space", true);
    chkXLSTrimEmptySpace = check(xls, "Trim Empty Space", true);
    for (QCheckBox* c : {chkXLSAutoRowHeight, chkXLSDoubleBoundaries, chkXLSGenPageBreaks, chkXLSMultisheet,
                         chkXLSShowMarginSpace, chkXLSTrimEmptySpace})
        forms[XlsPanel]->addRow(c);

    QWidget* text = picOptions[TextPanel];
    txtTXTTextDelimiter = new QLineEdit(",", text);
    forms[TextPanel]->addRow("Text Delimiter:", txtTXTTextDelimiter);
    chkTXTSupressEmptyLines = check(text, "Supress Empty Lines", false);
    chkTXTUnicode = check(text, "Unicode", false);
    forms[TextPanel]->addRow(chkTXTSupressEmptyLines);
    forms[TextPanel]->addRow(chkTXTUnicode);
}

// Fills the list of fonts that the PDF should not embed. The constructor calls it once; since it
// does not clear the list, another call would add every family a second time.
void frmExport::Form_Load() {
    for (const QString& family : QFontDatabase::families()) {
        // Passing the list as parent inserts the item and gives the list ownership of it.
        auto* item = new QListWidgetItem(family, lstPDFFonts);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // An item shows a check box only once it has a check state, so this line is needed even
        // though nothing is checked.
        item->setCheckState(Qt::Unchecked);
    }
}

void frmExport::cboExportFormat_Click() {
    trapped("Error ExportFormat_Click", [&] {
        const int panel = panelOf(cboExportFormat->currentIndex());
        // With no row selected the panel in view stays as it is.
        if (panel < 0) return;
        // Every panel is put away first, so nothing has to remember which one was showing.
        for (QWidget* p : picOptions) {
            p->move(kOutOfView, p->y());
            p->hide();
        }
        picOptions[panel]->move(px(kPanelLeft), picOptions[panel]->y());
        picOptions[panel]->show();
    });
}

void frmExport::btnBrowse_Click(int Index) {
    trapped("Error browsing for filename", [&] {
        // Index is the panel number. The last name picked is offered again, whichever panel it was
        // picked for, since all the browse buttons share lastFileName_.
        const QString chosen = Dialogs::current().saveFile("Export", filterOf(Index), lastFileName_);
        // A cancelled box leaves the file box as it was.
        if (chosen.isEmpty()) return;
        lastFileName_ = chosen;
        txtFilename[Index]->setText(chosen);
    });
}

void frmExport::btnHTMLFolder_Click() {
    trapped("HTML Folder Select Error", [&] {
        const QString folder = BrowseForFolder(this, "Select the HTML pages folder").toString();
        if (!folder.isEmpty()) txtHTMLFolder->setText(folder);
    });
}

void frmExport::btnAuxFolder_Click() {
    trapped("Images Folder Select Error", [&] {
        const QString folder = BrowseForFolder(this, "Select the HTML images folder").toString();
        if (!folder.isEmpty()) txtAuxFolder->setText(folder);
    });
}

void frmExport::btnOK_Click() {
    // Stays false when a check fails or when exportChosen throws, so the completion message and
    // the closing of the dialog happen only after an export that ran to its end.
    bool done = false;
    trapped("Error Exporting Document", [&] {
        const int panel = panelOf(cboExportFormat->currentIndex());
        // Without pages, a format or a file name the click does nothing and shows no message.
        // These checks also guard exportChosen, which indexes txtFilename by panel without testing
        // it.
        if (!hasPages || panel < 0 || txtFilename[panel]->text().isEmpty()) return;
        exportChosen();
        done = true;
    });
    if (!done) return;
    MsgBox("Export Complete", mb::OKOnly);
    accept();
}

// Copies the widgets of the chosen panel into a fresh exporter and runs it on Pages. It expects a
// chosen format and a file name, both checked by btnOK_Click; a Failure travels up to the trapped
// call there.
void frmExport::exportChosen() {
    const int panel = panelOf(cboExportFormat->currentIndex());
    const QString file = txtFilename[panel]->text();
    switch (panel) {
        case RtfPanel: {
            report::RtfExport rtf;
            rtf.fileName = file;
            rtf.exportPages(Pages);
            break;
        }
        case PdfPanel: {
            report::PdfExport pdf;
            pdf.fileName = file;
            pdf.acrobatVersion = cboAcrobatVersion->currentIndex();
            // With no quality picked the exporter keeps the value it was constructed with;
            // otherwise the entry's text is the value, so "75" gives 75.
            if (cboPDFJPGQuality->currentIndex() >= 0)
                pdf.jpegQuality = cboPDFJPGQuality->currentText().toInt();
            // Joins the checked families with a semicolon after each one, the last included: Arial
            // and Verdana give "Arial;Verdana;", and nothing checked gives an empty text.
            QString fonts;
            for (int i = 0; i < lstPDFFonts->count(); ++i)
                if (lstPDFFonts->item(i)->checkState() == Qt::Checked)
                    fonts += lstPDFFonts->item(i)->text() + ";";
            pdf.fontsNotEmbedded = fonts;
            pdf.exportPages(Pages);
            break;
        }
        case HtmlPanel: {
            report::HtmlExport html;
            html.fileNamePrefix = file;
            // An empty folder box means the program's own folder, for the pages here and for the
            // images below.
            html.htmlOutputPath =
                txtHTMLFolder->text().isEmpty() ? programfolder::path() : txtHTMLFolder->text();
            html.auxOutputPath =
                txtAuxFolder->text().isEmpty() ? programfolder::path() : txtAuxFolder->text();
            // An empty charset box leaves the exporter's own charset in place.
            if (!txtHTMLCharset->text().isEmpty()) html.charset = txtHTMLCharset->text();
            html.title = txtHTMLTitle->text();
            html.htmlVersion = cboHTMLVersion->currentIndex();
            html.tocFormat = cboTOCFormat->currentIndex();
            html.createCssFile = chkCreateCSS->isChecked();
            html.createFramesetPage = chkCreateFrameset->isChecked();
            html.mimeHtmlArchive = chkMHTArchive->isChecked();
            // The check box asks for a single page while the exporter's setting asks for several,
            // hence the negation.
            html.multiPageOutput = !chkSinglePage->isChecked();
            html.exportPages(Pages);
            break;
        }
        case XlsPanel: {
            // Turns the list position into a version number. The list skips 6, so the index cannot
            // be used directly: "5.x" at position 3 gives 5, "7.x" at position 4 gives 7.
            static const int versions[] = {2, 3, 4, 5, 7, 8};
            XlsExport xls;
            xls.fileName = file;
            if (cboXLSVersion->currentIndex() >= 0) xls.fileVersion = versions[cboXLSVersion->currentIndex()];
            xls.autoRowHeight = chkXLSAutoRowHeight->isChecked();
            xls.borderSpace = LeadingNumber(txtXLSBorderSpace->text());
            xls.doubleBoundaries = chkXLSDoubleBoundaries->isChecked();
            xls.genPageBreaks = chkXLSGenPageBreaks->isChecked();
            xls.minColumnWidth = LeadingNumber(txtXLSMinColWidth->text());
            xls.minRowHeight = LeadingNumber(txtXLSMinRowHeight->text());
            xls.multiSheet = chkXLSMultisheet->isChecked();
            xls.showMarginSpace = chkXLSShowMarginSpace->isChecked();
            xls.trimEmptySpace = chkXLSTrimEmptySpace->isChecked();
            xls.exportPages(Pages);
            break;
        }
        case TiffPanel: {
            report::TiffExport tiff;
            tiff.fileName = file;
            tiff.exportPages(Pages);
            break;
        }
        // Handles the text panel, the only one without a case of its own.
        default: {
            report::TextExport text;
            text.fileName = file;
            text.textDelimiter = txtTXTTextDelimiter->text();
            text.suppressEmptyLines = chkTXTSupressEmptyLines->isChecked();
            text.unicode = chkTXTUnicode->isChecked();
            text.exportPages(Pages);
            break;
        }
    }
}

void frmExport::btnCancel_Click() { reject(); }
