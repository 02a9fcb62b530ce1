/*
 * Shows one page at a time as a picture under a toolbar whose tools the owner can change, and
 * prints the pages through a setup dialog. tools_ and actions_ run in parallel by position:
 * rebuild recreates all actions, while showTool updates one in place. A click is first signalled
 * to the owner and then carried out by the viewer. current_ counts from 1, with 0 for no pages,
 * and drawPage renders it from the report's pages or from the viewer's own copy.
 */
#include "platform/report/viewer.h"

#include <QAction>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWidgetAction>
#include <algorithm>

#include "platform/core/failure.h"
#include "platform/print/printers.h"
#include "platform/report/render.h"
#include "platform/report/report.h"
#include "platform/ui/dialogs.h"

namespace report {

namespace {
constexpr double kScreenDpi = 96;
}

void ViewerTool::changed() {
    if (owner_) owner_->rebuild();
}
void ViewerTool::shown() {
    if (owner_) owner_->showTool(*this);
}
// A click reaches the tool itself, which reads its id then: the toolbar stays as it is.
void ViewerTool::setId(int id) { id_ = id; }
// The kind decides between a button and a separator, which are different actions, so the bar is
// built anew.
void ViewerTool::setKind(int kind) {
    kind_ = kind;
    changed();
}
// Changes the existing action only, so a click handler can rename its tool without deleting the
// action that is still emitting the click.
void ViewerTool::setCaption(const QString& caption) {
    caption_ = caption;
    shown();
}
void ViewerTool::setPicture(const QIcon& picture) {
    picture_ = picture;
    shown();
}

ReportViewer::ReportViewer(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    bar_ = new QToolBar(this);
    bar_->setObjectName("ViewerToolbar");
    bar_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    pageInfo_ = new QLabel(this);
    pageInfo_->setObjectName("PageInfo");
    pageInfo_->setContentsMargins(8, 0, 8, 0);
    auto* infoAction = new QWidgetAction(this);
    infoAction->setDefaultWidget(pageInfo_);
    // Kept outside actions_, so rebuild can clear the bar and delete the tools' actions, then add
    // this one again at the end.
    pageInfoAction_ = infoAction;
    scroll_ = new QScrollArea(this);
    scroll_->setAlignment(Qt::AlignHCenter);
    scroll_->setBackgroundRole(QPalette::Dark);
    // Needs no parent, as the scroll area takes ownership in setWidget.
    picture_ = new QLabel;
    picture_->setObjectName("PagePicture");
    scroll_->setWidget(picture_);
    layout->addWidget(bar_);
    layout->addWidget(scroll_, 1);

    // Kind 2 is a separator; the other entries become buttons.
    const struct {
        int id;
        int kind;
        const char* caption;
    } own[] = {{PrintTool, 0, "Print"},
               {0, 2, ""},
               {FirstPageTool, 0, "First Page"},
               {PreviousPageTool, 0, "Previous Page"},
               {NextPageTool, 0, "Next Page"},
               {LastPageTool, 0, "Last Page"},
               {0, 2, ""},
               {ZoomInTool, 0, "Zoom In"},
               {ZoomOutTool, 0, "Zoom Out"}};
    for (const auto& t : own) {
        auto tool = std::make_unique<ViewerTool>();
        // The members are set directly, bypassing the setters, so that one rebuild after the loop
        // is enough.
        tool->id_ = t.id;
        tool->kind_ = t.kind;
        tool->caption_ = QString::fromLatin1(t.caption);
        tool->owner_ = this;
        tools_.push_back(std::move(tool));
    }
    rebuild();
}

ReportViewer::~ReportViewer() {
    // Cuts the back links, so a tool's setters no longer reach the viewer while it is being
    // destroyed.
    for (auto& t : tools_) t->owner_ = nullptr;
}

// A position outside the list throws std::out_of_range; a negative one turns into a huge index and
// does too.
ViewerTool& ReportViewer::tool(int position) const { return *tools_.at(size_t(position)); }

ViewerTool& ReportViewer::insertTool(int position, const QString& caption) {
    // A negative position inserts at the front, one past the end appends. Tools behind the new one
    // move up by one position.
    position = std::clamp(position, 0, toolCount());
    auto tool = std::make_unique<ViewerTool>();
    tool->caption_ = caption;
    tool->owner_ = this;
    ViewerTool& ref = *tool;
    tools_.insert(tools_.begin() + position, std::move(tool));
    rebuild();
    return ref;
}

// Gives nullptr for a position outside the list. The pointer lasts only until the next rebuild.
QAction* ReportViewer::action(int position) const { return actions_.value(position); }

void ReportViewer::rebuild() {
    bar_->clear();
    // Clearing the bar only takes the actions off it; they are deleted here, which also drops
    // their click connections.
    qDeleteAll(actions_);
    actions_.clear();
    for (auto& t : tools_) {
        QAction* a = nullptr;
        if (t->kind() == 2) {
            a = bar_->addSeparator();
        } else {
            a = bar_->addAction(t->picture(), t->caption());
            ViewerTool* tool = t.get();
            connect(a, &QAction::triggered, this, [this, tool] { clicked(tool); });
        }
        // Separators are stored too, otherwise the positions in actions_ would drift from those in
        // tools_.
        actions_.append(a);
    }
    bar_->addAction(pageInfoAction_);
}

void ReportViewer::showTool(const ViewerTool& tool) {
    const auto at =
        std::find_if(tools_.begin(), tools_.end(), [&](const auto& t) { return t.get() == &tool; });
    // A tool that is not in the list yields an index past the end, for which value gives nullptr.
    QAction* a = actions_.value(int(at - tools_.begin()));
    if (!a || tool.kind() == 2) return;
    a->setText(tool.caption());
    a->setIcon(tool.picture());
}

void ReportViewer::clicked(ViewerTool* tool) {
    // What the owner does with the click may end with the viewer's window deleted (a dialog it
    // shows goes with the window, which closed under it): nothing of the viewer is touched then.
    const QPointer<ReportViewer> alive(this);
    emit toolClick(*tool);
    if (!alive) return;
    // Page count and tool id are read after the signal, so a handler may replace the pages, or
    // change the id and with it the action that follows.
    const int n = int(pages().size());
    switch (tool->id()) {
        case PrintTool:
            printWithDialog();
            break;
        case FirstPageTool:
            showPage(1);
            break;
        case PreviousPageTool:
            // May ask for page 0 or, in the case below, for one past the end; showPage clamps
            // both.
            showPage(current_ - 1);
            break;
        case NextPageTool:
            showPage(current_ + 1);
            break;
        case LastPageTool:
            showPage(n);
            break;
        case ZoomInTool:
            // Zoom moves by a factor of 1.25 and stops at 4 and 0.25: from 3.5 it goes to 4, not
            // 4.375.
            zoom_ = std::min(4.0, zoom_ * 1.25);
            drawPage();
            break;
        case ZoomOutTool:
            zoom_ = std::max(0.25, zoom_ / 1.25);
            drawPage();
            break;
        default:
            break;
    }
}

// While a report is set it hides the pages given to setPages; setting a null one brings those
// back.
void ReportViewer::setReport(std::shared_ptr<Report> report) {
    report_ = std::move(report);
    refresh();
}

void ReportViewer::setPages(const Pages& pages) {
    report_.reset();
    pages_ = pages;
    refresh();
}

const Pages& ReportViewer::pages() const { return report_ ? report_->pages() : pages_; }

void ReportViewer::refresh() {
    const int n = int(pages().size());
    // Zero pages are handled apart because clamp needs a lower bound no greater than the upper.
    // Otherwise the position is kept where possible: page 5 of a run that now has 3 becomes page
    // 3.
    current_ = n == 0 ? 0 : std::clamp(current_, 1, n);
    drawPage();
}

void ReportViewer::showPage(int page) {
    const int n = int(pages().size());
    if (n == 0) return;
    current_ = std::clamp(page, 1, n);
    drawPage();
}

void ReportViewer::drawPage() {
    const Pages& ps = pages();
    if (current_ < 1 || current_ > ps.size()) {
        picture_->clear();
        picture_->resize(0, 0);
        pageInfo_->setText(QString());
        return;
    }
    // The page is rendered afresh at the zoomed resolution, which keeps text sharp: at zoom 1.25
    // that is 120 dpi, so 8.5 inches take 1020 pixels.
    picture_->setPixmap(QPixmap::fromImage(pageImage(ps[current_ - 1], kScreenDpi * zoom_)));
    picture_->adjustSize();
    pageInfo_->setText(QStringLiteral("Page %1 of %2").arg(current_).arg(ps.size()));
}

void ReportViewer::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Picks up pages of a report that ran while the viewer was hidden, since a run does not notify
    // it.
    refresh();
}

void ReportViewer::printWithDialog() {
    const Pages& ps = pages();
    if (ps.isEmpty()) return;
    try {
        Printers& printers = Printers::current();
        const int n = int(ps.size());
        PrintSetupChoice choice;
        choice.device = printers.currentName();
        choice.settings = printers.settings();
        choice.minPage = 1;
        choice.maxPage = n;
        choice.fromPage = 1;
        choice.toPage = n;
        // The dialog works on a local copy of the settings, so leaving here applies none of its
        // choices.
        if (!printers.runSetupDialog(choice, true, this)) return;
        // The device is switched before the chosen settings are applied, and only if the choice
        // differs.
        if (choice.device != printers.currentName()) printers.makeCurrent(choice.device);
        printers.setPageSize(choice.settings.pageSize);
        printers.setOrientation(choice.settings.orientation);
        printers.setDuplex(choice.settings.duplex);
        printers.setColorMode(choice.settings.colorMode);
        printers.setCopies(choice.settings.copies);
        printers.setNextJobFile(choice.outputFile);
        printers.target().setDocumentName(report_ ? report_->caption : window()->windowTitle());
        // A bound of 0 or less stands for the first or last page.
        printPages(ps, choice.fromPage > 0 ? choice.fromPage : 1, choice.toPage > 0 ? choice.toPage : n);
    } catch (const Failure& f) {
        MsgBox(QStringLiteral("%1 - %2").arg(f.number()).arg(f.description()), mb::Critical);
    }
}

ReportPreview::ReportPreview(const QString& caption, const Pages& pages) : QWidget(nullptr, Qt::Window) {
    setObjectName("ReportPreview");
    // The window deletes itself when closed, so it must be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    viewer_ = new ReportViewer(this);
    viewer_->setPages(pages);
    layout->addWidget(viewer_);
    resize(1000, 900);
}

// The preview keeps its own copy of the pages, so the report may run again or be destroyed
// meanwhile. The returned pointer dangles once the user closes the window.
ReportPreview* showPreview(const Report& report) {
    auto* w = new ReportPreview(report.caption, report.pages());
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

}  // namespace report
