/*
 * Asks the user for a first impression in a fixed-size dialog and sends the text to the web
 * service as parameters of a GET request. The constructor builds the window and connects both
 * buttons. One handler leaves through reject() without sending, the other through accept() once
 * the service has answered. A failed request throws inside ErrorTail before accept() is reached,
 * so the send does not close the dialog.
 */
#include "shell/frmFirstFeed.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/artwork.h"
#include "common/formats.h"
#include "common/session.h"
#include "platform/core/errors.h"
#include "platform/core/failure.h"
#include "platform/core/numbers.h"
#include "platform/desktop/desktop.h"
#include "platform/net/http.h"
#include "platform/ui/dialogs.h"
#include "shell/frmErr.h"

frmFirstFeed::frmFirstFeed(QWidget* parent) : QDialog(parent) {
    setObjectName("frmFirstFeed");
    setWindowTitle("First impression feed back");
    setWindowIcon(ProgramIcon());

    auto* page = new QVBoxLayout(this);
    Label1 = new QLabel(
        "Thank you for downloading and trying Billara. Here at Billara we understand that by now you "
        "probably have already downloaded many different packages to compare them all. In an effort to make "
        "sure that our software is the cleanest and easiest to use we need your input. Please take a second "
        "and let us know what you think GOOD or BAD .... OR other features you would like to see Etc.");
    Label1->setObjectName("Label1");
    Label1->setWordWrap(true);
    QFont f("MS Sans Serif");
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(9.75);
    Label1->setFont(f);
    page->addWidget(Label1);

    // The prompt is the box's real text, not a placeholder: whatever the user leaves of it is part
    // of what toPlainText() returns for sending.
    txtComments = new QPlainTextEdit("Please type you comments here");
    txtComments->setObjectName("txtComments");
    page->addWidget(txtComments, 1);

    cmdNot = new QPushButton("Exit Billara");
    cmdNot->setObjectName("cmdNot");
    cmdSendComments = new QPushButton("Send Comments");
    cmdSendComments->setObjectName("cmdSendComments");
    for (QPushButton* b : {cmdNot, cmdSendComments}) {
        // In a QDialog push buttons are auto-default, so Enter could press one of them; with this
        // off neither is picked that way.
        b->setAutoDefault(false);
        b->setMinimumSize(130, 32);
    }
    // Without a host there is nowhere to send the comments to.
    if (WebServiceHost().isEmpty()) {
        cmdSendComments->setEnabled(false);
        cmdSendComments->setToolTip("No web-service host is set, so comments cannot be sent");
    }
    auto* row = new QHBoxLayout;
    row->addWidget(cmdNot);
    row->addStretch(1);
    row->addWidget(cmdSendComments);
    page->addLayout(row);
    connect(cmdNot, &QPushButton::clicked, this, &frmFirstFeed::cmdNot_Click);
    connect(cmdSendComments, &QPushButton::clicked, this, &frmFirstFeed::cmdSendComments_Click);

    // A fixed dialog: a window manager adds no resize border to it.
    setFixedSize(sizeHint().expandedTo(QSize(520, 380)));
}

// Only closes the dialog, despite the button's caption. The program ends in
// frmMain::MDIForm_Unload(), which goes on to terminate once the modal run returns.
void frmFirstFeed::cmdNot_Click() {
    ErrorTail("cmdNot_Click", [this] { reject(); });
}

void frmFirstFeed::cmdSendComments_Click() {
    ErrorTail("cmdSendComments_Click", [this] {
        const QString host = WebServiceHost();
        // The constructor disabled the button if no host was set then; the host is read afresh at
        // each click, so it is tested again.
        if (host.isEmpty()) return;
        const QUrl url = serviceUrl(host, "/billara/putcomments.asp",
                                    {{"dmDate", ShortDateText(Clock::today())},
                                     {"dmVersion", num::plainText(gAppVersion)},
                                     {"dmComments", txtComments->toPlainText()}});
        const HttpReply reply = HttpClient::current().get(url, 30000);
        // Throwing skips both the thanks and accept(), and hands the client's own error text to
        // ErrorTail.
        if (!reply.ok) throw Failure(err::RequestFailed, reply.error);
        MsgBox("Thank your for your comments.", mb::OKOnly | mb::Information);
        accept();
    });
}
