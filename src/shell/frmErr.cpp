#include "shell/frmErr.h"

#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

#include "common/errorreport.h"
#include "common/session.h"
#include "platform/core/errors.h"
#include "platform/core/failure.h"
#include "platform/core/numbers.h"
#include "platform/desktop/desktop.h"
#include "platform/net/http.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/forms.h"

bool frmErr::showing_ = false;

frmErr::frmErr() {
    setWindowTitle("Err Handling and Reporting");
    setObjectName("frmErr");
    auto* grid = new QGridLayout(this);
    Label1 = new QLabel("Billara produced the following error:");
    QFont big = Label1->font();
    big.setBold(true);
    big.setPointSizeF(13.5);
    Label1->setFont(big);
    Label1->setStyleSheet("color: blue");
    Label1->setAlignment(Qt::AlignCenter);
    grid->addWidget(Label1, 0, 0, 1, 2);
    const char* captions[3] = {"On Form", "Error Number", "Error Description"};
    QFont labelFont = font();
    labelFont.setBold(true);
    labelFont.setPointSize(12);
    for (int i = 0; i < 3; ++i) {
        Label2[i] = new QLabel(captions[i]);
        Label2[i]->setFont(labelFont);
        Label2[i]->setAlignment(Qt::AlignRight | Qt::AlignTop);
        grid->addWidget(Label2[i], i + 1, 0);
    }
    const QString boxStyle = "background: palette(window); border: none;";
    txtError0 = new QLineEdit;
    txtError1 = new QLineEdit;
    txtError2 = new QTextEdit;
    // The three boxes show the report; they take no typing.
    txtError0->setReadOnly(true);
    txtError1->setReadOnly(true);
    txtError2->setReadOnly(true);
    for (QWidget* w : {static_cast<QWidget*>(txtError0), static_cast<QWidget*>(txtError1),
                       static_cast<QWidget*>(txtError2)})
        w->setStyleSheet(boxStyle);
    txtError2->setMinimumHeight(4 * txtError0->sizeHint().height());
    grid->addWidget(txtError0, 1, 1);
    grid->addWidget(txtError1, 2, 1);
    grid->addWidget(txtError2, 3, 1);
    cmdContinue = new QPushButton("Continue >>>");
    grid->addWidget(cmdContinue, 4, 1, Qt::AlignRight);
    connect(cmdContinue, &QPushButton::clicked, this, &frmErr::cmdContinue_Click);
    // A fixed dialog: a window manager adds no resize border to it.
    setFixedSize(sizeHint().expandedTo(QSize(520, 300)));
}

void frmErr::LoadError(const QString& sForm, const QString& sNumber, const QString& sDesc) {
    // The report is best effort: whatever happens to it, the user sees the original failure.
    const QString host = WebServiceHost();
    bool openPage = false;
    if (!host.isEmpty()) {
        const QUrl url = serviceUrl(host, "/billara/puterrorservice.asp",
                                    {{"ErrPlace", sForm},
                                     {"ErrNum", sNumber},
                                     {"ErrDesc", sDesc},
                                     {"ErrVer", num::plainText(gAppVersion)}});
        const HttpReply reply = HttpClient::current().get(url, 15000);
        // The service answers "Ol" and one more byte when it wants the user to see its page.
        if (reply.ok && reply.body.size() >= 1) openPage = reply.body.left(reply.body.size() - 1) == "Ol";
    }
    frmErr& w = Forms::get<frmErr>();
    w.txtError0->setText(sForm);
    w.txtError1->setText(sNumber);
    w.txtError2->setPlainText(sDesc);
    if (openPage) Desktop::current().openUrl(QUrl("http://" + host + "/error.htm"));
    if (showing_) return;  // already shown: the open window now holds the new values
    // Continue may end the program from inside the window; the flag and the window go either way.
    struct Showing {
        Showing() { showing_ = true; }
        ~Showing() {
            showing_ = false;
            Forms::unload<frmErr>();
        }
    } showing;
    Dialogs::current().runModal(w);
}

void frmErr::cmdContinue_Click() {
    ErrorTail("frmErr", [this] {
        double number = 0;
        if (num::tryParse(txtError1->text(), &number) && number == double(err::GeneralFailure))
            Desktop::current().terminate(0);
        accept();
    });
}

void InstallErrorWindow() { SetErrorReporter(&frmErr::LoadError); }
