/*
 * Shows help pages in three panes and fetches them from the program folder or from the web-service
 * host. A pane is given an address through navigate(), which reads a local file at once or starts
 * a request whose answer comes later to webPageArrived(). The dialog sets beforeNavigate on the
 * contents pane, so a link there to another page is turned away and opened in the details pane.
 * source_ says which address counts as the contents page, so it has to be set before that pane is
 * sent to a new one.
 */
#include "help/frmHelp.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

#include "common/artwork.h"
#include "common/errorreport.h"
#include "common/programfolder.h"
#include "common/session.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/widgetkit.h"

namespace {
// The scheme is matched in either letter case; an address without one of the two is treated as a
// file path.
bool isWebAddress(const QString& address) {
    return address.startsWith("http://", Qt::CaseInsensitive) ||
           address.startsWith("https://", Qt::CaseInsensitive);
}

// A path needs fromLocalFile(): parsed as a plain URL, the drive letter of a Windows path would be
// read as its scheme.
QUrl urlOf(const QString& address) {
    return isWebAddress(address) ? QUrl(address) : QUrl::fromLocalFile(address);
}
}  // namespace

HelpPane::HelpPane(QWidget* parent) : QTextBrowser(parent) {
    // Links are followed here, so that the viewer can decide where each one opens.
    setOpenLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &HelpPane::followLink);
}

// Resolves the link against the page shown, so topic.htm clicked in help/nav.htm leads to
// help/topic.htm. Targets that are neither files nor http or https pages are ignored.
void HelpPane::followLink(const QUrl& link) {
    const QUrl base = urlOf(address_);
    const QUrl target = base.resolved(link);
    // Both addresses are compared without their fragments. A link such as "#top" on the page shown
    // therefore just scrolls: the page is not loaded again and beforeNavigate is not asked.
    if (target.hasFragment() &&
        target.adjusted(QUrl::RemoveFragment) == base.adjusted(QUrl::RemoveFragment)) {
        scrollToAnchor(target.fragment());  // a place on the page shown
        return;
    }
    if (target.isLocalFile())
        navigate(target.toLocalFile());
    else if (target.scheme() == "http" || target.scheme() == "https")
        navigate(target.toString());
}

void HelpPane::navigate(const QString& address) {
    // A refusal comes before anything is changed, so the page, address_ and a request still under
    // way stay as they are.
    if (beforeNavigate && !beforeNavigate(address)) return;
    // abort() emits finished at once. Clearing pending_ and disconnecting first keeps that signal
    // from running webPageArrived() for the page being left.
    if (pending_) {
        QNetworkReply* old = pending_;
        pending_ = nullptr;
        old->disconnect(this);
        old->abort();
        old->deleteLater();
    }
    address_ = address;
    if (isWebAddress(address)) {
        // Made when the first web page is asked for and owned by the pane, so a pane that shows
        // just local files has none.
        if (!network_) network_ = new QNetworkAccessManager(this);
        QNetworkRequest request{QUrl(address)};
        // Milliseconds: a transfer stalled for 20 seconds is aborted and ends in webPageArrived()
        // as an error.
        request.setTransferTimeout(20000);
        pending_ = network_->get(request);
        QNetworkReply* reply = pending_;
        connect(reply, &QNetworkReply::finished, this, [this, reply] { webPageArrived(reply); });
        setHtml("<p style='color:gray'>Loading " + address.toHtmlEscaped() + " ...</p>");
        return;
    }
    QFile file(address);
    if (!QFileInfo(address).isFile() || !file.open(QIODevice::ReadOnly)) {
        showUnavailable();
        return;
    }
    // Pictures named in the page are found next to it.
    setSearchPaths({QFileInfo(address).absolutePath()});
    setHtml(QString::fromUtf8(file.readAll()));
}

void HelpPane::webPageArrived(QNetworkReply* reply) {
    // A reply that is no longer the pending one belongs to a page left since; navigate() has
    // already arranged for its deletion.
    if (reply != pending_) return;
    pending_ = nullptr;
    reply->deleteLater();
    // The status is 0 when no HTTP answer came at all; the error test below covers that case.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || status >= 400) {
        showUnavailable();
        return;
    }
    setHtml(QString::fromUtf8(reply->readAll()));
}

// Names address_, so navigate() must have set it before this runs. The address is escaped because
// it is placed inside HTML.
void HelpPane::showUnavailable() {
    setHtml("<h3>This page cannot be displayed</h3><p>" + address_.toHtmlEscaped() +
            "</p><p>The page could not be found or the connection failed.</p>");
}

frmHelp::frmHelp(QWidget* parent) : QDialog(parent) {
    setObjectName("frmHelp");
    setWindowTitle("Billara Help");
    setWindowIcon(ProgramIcon());
    setSizeGripEnabled(true);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);

    const kit::Band banner = kit::band("Billara Help File", {.colour = QColor(128, 0, 128),
                                                             .picture = ProgramIconPixmap(32),
                                                             .pointSize = 13.5,
                                                             .fontFamily = "MS Sans Serif"});
    Picture1 = banner.widget;
    Picture1->setObjectName("Picture1");
    Picture3 = banner.picture;
    Label2 = banner.title;
    kit::addCommands<frmHelp>(
        this, banner.row,
        {{&cmdPullWeb, "cmdPullWeb", "Pull From Web", &frmHelp::cmdPullWeb_Click},
         {&cmdPullLocal, "cmdPullLocal", "Pull From hard Drive", &frmHelp::cmdPullLocal_Click},
         {&cmdCancel, "cmdCancel", "Close Help", &frmHelp::cmdCancel_Click}},
        QSize(0, 28));
    if (WebServiceHost().isEmpty()) {
        cmdPullWeb->setEnabled(false);
        cmdPullWeb->setToolTip("No web-service host is set");
    }
    page->addWidget(Picture1);

    wbNavigation = new HelpPane;
    wbNavigation->setObjectName("wbNavigation");
    wbLive = new HelpPane;
    wbLive->setObjectName("wbLive");
    wbDetails = new HelpPane;
    wbDetails->setObjectName("wbDetails");
    auto* left = new QSplitter(Qt::Vertical);
    left->addWidget(wbNavigation);
    left->addWidget(wbLive);
    left->setStretchFactor(0, 3);
    left->setStretchFactor(1, 2);
    auto* panes = new QSplitter(Qt::Horizontal);
    panes->addWidget(left);
    panes->addWidget(wbDetails);
    panes->setStretchFactor(0, 1);
    panes->setStretchFactor(1, 3);
    page->addWidget(panes, 1);

    // Must be in place before Form_Load() at the end, whose first navigation already passes
    // through it.
    wbNavigation->beforeNavigate = [this](const QString& address) {
        bool cancel = false;
        wbNavigation_BeforeNavigate2(address, cancel);
        return !cancel;
    };

    resize(920, 640);
    panes->setSizes({250, 670});
    Form_Load();
}

QString frmHelp::localAddress(const QString& page) { return programfolder::file("help/" + page); }

QString frmHelp::webAddress(const QString& page) { return "http://" + WebServiceHost() + "/help/" + page; }

// source_ is set first because the contents pane asks wbNavigation_BeforeNavigate2() before it
// moves. With "Web" still in it, the local nav.htm would not count as the contents page and would
// open in the details pane.
void frmHelp::loadLocal() {
    source_ = "Local";
    wbNavigation->navigate(localAddress("nav.htm"));
    wbLive->navigate(localAddress("live.htm"));
    wbDetails->navigate(localAddress("open.htm"));
}

void frmHelp::Form_Load() {
    ErrorTail("Form_Load", [this] { loadLocal(); });
}

void frmHelp::cmdPullLocal_Click() {
    ErrorTail("cmdPullLocal_Click", [this] { loadLocal(); });
}

void frmHelp::cmdPullWeb_Click() {
    ErrorTail("cmdPullWeb_Click", [this] {
        if (WebServiceHost().isEmpty()) return;  // no host to pull from: the local pages stay
        // Set before navigating, for the same reason as in loadLocal(). The wbLive pane is not
        // sent anywhere and keeps its page.
        source_ = "Web";
        wbNavigation->navigate(webAddress("nav.htm"));
        wbDetails->navigate(webAddress("open.htm"));
    });
}

void frmHelp::cmdCancel_Click() {
    ErrorTail("cmdCancel_Click", [this] { reject(); });
}

// With the local source, a click on topic.htm gives an address other than that of nav.htm: the
// details pane goes there, and Cancel makes navigate() return before it touches the contents pane.
void frmHelp::wbNavigation_BeforeNavigate2(const QString& URL, bool& Cancel) {
    ErrorTail("wbNavigation_BeforeNavigate2", [&] {
        const QString contents = source_ == "Web" ? webAddress("nav.htm") : localAddress("nav.htm");
        if (URL == contents) return;
        wbDetails->navigate(URL);
        Cancel = true;
    });
}

void ShowHelp(QWidget* owner) {
    // Without an owner the viewer is created with no parent.
    const ModalChild viewer(new frmHelp(owner ? owner->window() : nullptr));
    Dialogs::current().runModal(*viewer);
}
