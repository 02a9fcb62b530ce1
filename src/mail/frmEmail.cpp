/*
 * Lets the user write a mail, attach files and send it to a list of recipients one after the
 * other. A click on Send checks the boxes, picks the files, copies the message into mail_ and
 * starts an SmtpSession for the recipient at recipientIndex_; when that session ends with a
 * delivery, the next one is started through the event loop. The session's signals feed the status
 * line, the reply log and the progress bar. session_ and waitingForNext_ together tell whether a
 * sending is under way, while sessionFlag_ and recipientIndex_ remember where to go on after a
 * failure. Closing the window cancels the session.
 */
#include "mail/frmEmail.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDropEvent>
#include <QFileInfo>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "common/errorreport.h"
#include "common/programfolder.h"
#include "common/session.h"
#include "mail/mimemessage.h"
#include "platform/core/errors.h"
#include "platform/core/failure.h"
#include "platform/core/numbers.h"
#include "platform/desktop/desktop.h"
#include "platform/net/sockets.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/widgetkit.h"

namespace {

using kit::px;
// In bytes, 2 * 1024 * 1024. collectAttachments asks about files above it; a file of exactly this
// size goes through without a question.
constexpr qint64 kLargeFile = 2097152;
constexpr int kReplyLogLimit = 1000;

// Gives a new widget its parent, which then owns it, and its place, and returns it with its own
// type, so that the constructor can create, place and store it in one expression. Positions and
// sizes go through px(); without a width the widget takes the size its content asks for.
template <class W>
W* place(W* w, QWidget* parent, int left, int top, int width = -1, int height = -1) {
    w->setParent(parent);
    if (width < 0) {
        w->adjustSize();
        w->move(px(left), px(top));
    } else {
        w->setGeometry(px(left), px(top), px(width), px(height));
    }
    return w;
}

// A caption at its place (left, top), as wide as its text in the captions' font.
QLabel* caption(const QString& text, QWidget* parent, int left, int top,
                Qt::Alignment alignment = Qt::AlignLeft) {
    auto* l = new QLabel(text, parent);
    l->setAttribute(Qt::WA_TranslucentBackground);
    l->setFont(QFont("Arial", 8));
    l->setAlignment(alignment | Qt::AlignVCenter);
    return place(l, parent, left, top);
}

// The rule names the widget's own class, so the colours do not spread to child widgets of other
// classes, as a bare declaration would.
void darkGrey(QWidget* w) {
    w->setStyleSheet(
        QString("%1 { background-color: rgb(64, 64, 64); color: white; }").arg(w->metaObject()->className()));
}

QFont courier() {
    QFont f("Courier");
    f.setStyleHint(QFont::TypeWriter);
    f.setPointSizeF(9.75);
    return f;
}

// A size in whole units: rounded to two decimals, then to a whole number, halves to even.
int wholeUnits(qint64 bytes, double unit) {
    // The two steps can differ from a single rounding: 1531 bytes / 1024 is 1.4951, which becomes
    // 1.50 and then 2, where rounding once would give 1.
    return num::toInt32(num::roundHalfEven(bytes / unit * 100) / 100);
}

}  // namespace

bool BmpToJpeg(const QString& bmpFile, const QString& jpgFile, int quality) {
    QImage page;
    if (!page.load(bmpFile)) return false;
    return page.save(jpgFile, "JPG", quality);
}

frmEmail::frmEmail() {
    setObjectName("frmEmail");
    setWindowTitle("Email ");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The window deletes itself once it is closed, so it has to be created with new, and a pointer
    // to it is dead after close().
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(px(8310), px(5955));

    ggg = caption("Server:", this, 165, 165, Qt::AlignHCenter);
    MailServer = place(new QLineEdit, this, 720, 120, 2175, 285);
    Label2 = caption("To:", this, 450, 615);
    Tobox = place(new QLineEdit("you@example.com"), this, 720, 600, 2175, 285);
    Label3 = caption("From:", this, 285, 1080);
    Frombox = place(new QComboBox, this, 780, 1065, 2175, 315);
    Frombox->setEditable(true);
    Frombox->setEditText("me@example.com");
    darkGrey(Frombox);
    Picture1 = place(new QLabel, this, 3000, 120, 1215, 1335);
    AttachmentList = place(new QListWidget, this, 4815, 120, 3300, 450);
    darkGrey(AttachmentList);
    AttachmentList->setAcceptDrops(true);
    AttachmentList->viewport()->setAcceptDrops(true);
    // Drag events of a scrolling widget arrive at its viewport, not at the list itself, so the
    // filter has to sit there.
    AttachmentList->viewport()->installEventFilter(this);
    Attachment = place(new QPushButton("Add Attachment"), this, 4815, 630, 1600, 375);
    delattach = place(new QPushButton("Del Attachment"), this, 6510, 630, 1600, 375);
    frm1 = place(new QFrame, this, 4815, 1080, 3300, 300);
    // The blue bar lies exactly over frm1; showProgress changes its width, so it seems to fill the
    // frame. It stays hidden until a session asks for it.
    frm2 = place(new QFrame, this, 4815, 1080, 3300, 300);
    frm2->setStyleSheet("QFrame { background-color: rgb(0, 0, 255); }");
    frm2->hide();
    lblpcent = place(new QLabel("0%"), this, 4395 - 255, 1140, 600, 255);
    lblpcent->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblpcent->setAttribute(Qt::WA_TranslucentBackground);
    Label4 = caption("Subject:", this, 120, 1575);
    Subjekt = place(new QLineEdit, this, 780, 1560, 7335, 285);
    // The limit also cuts text set by code, such as the subject that LoadEmailDefaults puts
    // together.
    Subjekt->setMaxLength(78);
    Subjekt->setFont(courier());
    Mailtxt = place(new QPlainTextEdit, this, 180, 1920, 7935, 1965);
    Mailtxt->setFont(courier());
    Mailtxt->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    DataArrival = place(new QPlainTextEdit, this, 180, 3960, 7935, 735);
    DataArrival->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Process = place(new QLabel, this, 180, 4680, 7935, 255);
    Process->setAutoFillBackground(true);
    Process->setStyleSheet("QLabel { background-color: white; }");
    SendMimeConnect = place(new QPushButton("Send Email"), this, 240, 5040, 3735, 735);
    Exit = place(new QPushButton("Cancel"), this, 4320, 5040, 3735, 735);

    connect(Attachment, &QPushButton::clicked, this, &frmEmail::Attachment_Click);
    connect(AttachmentList, &QListWidget::itemClicked, this, &frmEmail::AttachmentList_Click);
    connect(delattach, &QPushButton::clicked, this, &frmEmail::delattach_Click);
    connect(Exit, &QPushButton::clicked, this, &frmEmail::Exit_Click);
    connect(Tobox, &QLineEdit::textChanged, this, &frmEmail::Tobox_Change);
    connect(SendMimeConnect, &QPushButton::clicked, this, &frmEmail::SendMimeConnect_Click);
    // The To box got its text before the signal was connected, so recipients_ is filled here by
    // hand.
    Tobox_Change();
}

frmEmail::~frmEmail() { cancelSending(); }

// --- public operations -----------------------------------------------------------------------

void frmEmail::DisableX(QWidget* frm) {
    ErrorTail("DisableX", [frm] {
        if (!frm) return;
        const bool shown = frm->isVisible();
        // The close button can only be left out when CustomizeWindowHint is set; the title hint
        // keeps the title bar.
        frm->setWindowFlags((frm->windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint) &
                            ~Qt::WindowCloseButtonHint);
        // Qt hides a window whose flags are changed, so one that was visible has to be shown
        // again.
        if (shown) frm->show();
    });
}

// Judges by the text of the address alone, so an address of a private network counts as connected
// too.
bool frmEmail::IsConnected2Internet() {
    const QString ip = MyIP();
    return !ip.isEmpty() && ip != "255.255.255.255" && !ip.startsWith("127.");
}

void frmEmail::LoadEmailDefaults(const QString& sEmail, const QString& sInvoice) {
    ErrorTail("LoadEmailDefaults", [&] {
        {
            // The inner block ends the life of the recordset before the picture is worked on and
            // before a message box can wait for the user.
            Recordset company = OpenCompanyRow(OpenMode::Forward);
            // The mail server is read from the column HeaderFont. A null column leaves the box
            // with the text it had.
            if (!company.isNull("HeaderFont")) MailServer->setText(company.value("HeaderFont").toString());
            if (!company.isNull("EmailAddr")) Frombox->setEditText(company.value("EmailAddr").toString());
            Tobox->setText(sEmail);
            Subjekt->setText("Invoice: " + sInvoice + " From " + company.value("CompanyName").toString());
        }
        // The page picture is used once: an old one must never go out with another invoice.
        const QString bmp = programfolder::file("Invoice.bmp");
        const QString jpg = programfolder::file("Invoice.jpg");
        // Removed before the conversion, so that a JPEG of an earlier invoice cannot be taken for
        // this one if the conversion fails.
        QFile::remove(jpg);
        const bool converted = BmpToJpeg(bmp, jpg, 100);
        QFile::remove(bmp);
        if (!converted) {
            // A failed save may have left part of a file behind.
            QFile::remove(jpg);
            MsgBox("The invoice picture could not be made, so it is not attached.");
            // Leaves only the lambda. The server, sender, recipient and subject set above stay, so
            // the mail can still be sent without the picture.
            return;
        }
        addAttachment(jpg);
    });
}

QString frmEmail::SaveDialog(QWidget*, const QString& Filter, const QString& Title, const QString& InitDir) {
    QString chosen;
    ErrorTail("SaveDialog", [&] {
        QString filter = Filter;
        // The filter is made of pairs separated by "|"; a bar at the end would start a further,
        // empty entry.
        if (filter.endsWith('|')) filter.chop(1);
        chosen = Dialogs::current().saveFile(Title, filter, InitDir);
    });
    return chosen;
}

// --- attachments ---------------------------------------------------------------------------

void frmEmail::addAttachment(const QString& path) {
    AttachmentList->addItem(path);
    attachmentFlag_ = true;
    // The newest entry becomes the current one, so "Del Attachment" takes back the file added
    // last.
    AttachmentList->setCurrentRow(AttachmentList->count() - 1);
}

void frmEmail::Attachment_Click() {
    ErrorTail("Attachment_Click", [this] {
        currentFile_ = Dialogs::current().openFile("Attach File", "All Files (*)|*", programfolder::path());
        if (currentFile_.isEmpty()) return;
        addAttachment(currentFile_);
    });
}

void frmEmail::AttachmentList_Click() {
    ErrorTail("AttachmentList_Click", [this] {
        QListWidgetItem* item = AttachmentList->currentItem();
        if (!item) return;
        sizeFigure_ = wholeUnits(QFileInfo(item->text()).size(), 1024);
        AttachmentList->setToolTip(item->text() + " (" + QString::number(sizeFigure_) + " KB)");
    });
}

void frmEmail::AttachmentList_OLEDragDrop(const QList<QUrl>& files) {
    ErrorTail("AttachmentList_OLEDragDrop", [&] {
        for (const QUrl& url : files) {
            const QString path = url.toLocalFile();
            // toLocalFile() is empty for a URL that is not a local file, such as a link dragged
            // from a browser. Folders are passed over too; the other files of the same drop are
            // still added.
            if (path.isEmpty() || QFileInfo(path).isDir()) continue;
            addAttachment(path);
        }
    });
}

bool frmEmail::eventFilter(QObject* watched, QEvent* event) {
    if (watched == AttachmentList->viewport()) {
        switch (event->type()) {
            case QEvent::DragEnter:
            case QEvent::DragMove: {
                // The drag enter and drag move events derive from QDropEvent, so one cast serves
                // both.
                auto* drag = static_cast<QDropEvent*>(event);
                if (drag->mimeData()->hasUrls()) drag->acceptProposedAction();
                // Returning true keeps the event from the list's own drag handling, even when it
                // carries no URLs and is not accepted.
                return true;
            }
            case QEvent::Drop: {
                auto* drop = static_cast<QDropEvent*>(event);
                AttachmentList_OLEDragDrop(drop->mimeData()->urls());
                drop->acceptProposedAction();
                return true;
            }
            default:
                break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmEmail::delattach_Click() {
    ErrorTail("delattach_Click", [this] {
        const int row = AttachmentList->currentRow();
        if (row < 0 || AttachmentList->count() == 0) return;
        // takeItem() hands the item over to the caller, so it must be deleted here.
        delete AttachmentList->takeItem(row);
        if (AttachmentList->count() == 0) {
            attachmentFlag_ = false;
            Attachment->setToolTip("Drag & Drop your attachments here");
        } else if (row == 0) {
            // After the first row is removed nothing is selected, so another click on "Del
            // Attachment" does nothing until a row is chosen. Otherwise the row above becomes
            // current: deleting row 2 selects row 1.
            AttachmentList->setCurrentRow(-1);
            AttachmentList->clearSelection();
        } else {
            AttachmentList->setCurrentRow(row - 1);
        }
    });
}

// --- sending -------------------------------------------------------------------------------

void frmEmail::Tobox_Change() {
    ErrorTail("Tobox_Change", [this] {
        // The list is built anew from the whole text on each change: "a@x, ,b@y" gives two
        // recipients, as the blank entry is dropped.
        recipients_.clear();
        for (const QString& entry : Tobox->text().split(',')) {
            const QString address = mime::trimBlanks(entry);
            if (!address.isEmpty()) recipients_.append(address);
        }
    });
}

bool frmEmail::checkFields() {
    // Line breaks would let a box's text add commands or headers of its own.
    const QString to = Tobox->text();
    // The "@" is looked for in the whole box. It also means that at least one entry is left after
    // the split at the commas, so there is a recipient to start with.
    if (to.isEmpty() || !to.contains('@') || mime::breaksHeaderLine(to)) {
        MsgBox("To: Is not correct!");
        return false;
    }
    if (mime::breaksHeaderLine(Frombox->currentText())) {
        MsgBox("From: Is not correct!");
        return false;
    }
    if (mime::breaksHeaderLine(Subjekt->text())) {
        MsgBox("Subject: Is not correct!");
        return false;
    }
    for (int i = 0; i < AttachmentList->count(); ++i) {
        // Only the file name is tested, without its folder.
        if (mime::breaksHeaderLine(QFileInfo(AttachmentList->item(i)->text()).fileName())) {
            MsgBox("Attachment: Is not correct!");
            return false;
        }
    }
    return true;
}

bool frmEmail::collectAttachments(QStringList* toSend) {
    for (int i = 0; i < AttachmentList->count(); ++i) {
        const QString path = AttachmentList->item(i)->text();
        const QFileInfo file(path);
        // A file may have been moved or deleted since it was added. One unreadable file stops the
        // whole sending, rather than letting the mail go out without it.
        if (!file.isFile() || !file.isReadable()) {
            MsgBox("Cannot read the attachment \"" + path + "\".");
            return false;
        }
        if (file.size() > kLargeFile && SettingsStore::current().value("Settings", "Too big") != "True") {
            sizeFigure_ = wholeUnits(file.size(), 1048576);
            const int answer = MsgBox(
                "The current file is " + QString::number(sizeFigure_) +
                    " MB of size, extracting from it could take a few minutes, Click Yes to go ahead, No to "
                    "skip it or Cancel if you don't want to get this message again",
                mb::YesNoCancel);
            if (answer == mb::No) continue;
            // Cancel does not stop the sending: it stores the setting that turns this question off
            // for later large files, and the current file is still attached. Only No leaves the
            // file out.
            if (answer == mb::Cancel) SettingsStore::current().setValue("Settings", "Too big", "True");
        }
        toSend->append(path);
    }
    return true;
}

void frmEmail::SendMimeConnect_Click() {
    ErrorTail("SendMimeConnect_Click", [this] {
        // The button is disabled during a sending, but this slot is public and can be called in
        // other ways; a second start would replace session_ while it is still running.
        if (sending()) return;
        Process->setText("Started....");
        Tobox_Change();
        if (!checkFields()) return;
        if (!IsConnected() &&
            MsgBox("No Internet connection has been detected, check for Update anyway?", mb::YesNo) == mb::No)
            return;
        QStringList files;
        if (!collectAttachments(&files)) return;
        // The message is copied once, so edits to the sender, subject, text or attachments during
        // the sending do not reach the later recipients.
        mail_ = OutgoingMail{MailServer->text(),     Frombox->currentText(), Subjekt->text(),
                             Mailtxt->toPlainText(), attachmentFlag_,        files};
        // After a failure that followed a connection, sending goes on with the recipient that
        // failed: if the second of three failed, the index is still 1 and the first is not served
        // twice. If the To box has been shortened to one entry since, 1 >= 1 starts again from 0.
        if (!sessionFlag_ || recipientIndex_ >= recipients_.size()) recipientIndex_ = 0;
        startSession();
    });
}

void frmEmail::startSession() {
    waitingForNext_ = false;
    // A start queued by onSessionFinished can still arrive after the window was closed, as
    // cancelSending clears the flag but does not stop the timer.
    if (closing_) return;
    // value() gives an empty text for an index beyond the list, where operator[] would be invalid.
    // The window is the session's parent, so the session cannot outlive it.
    auto* s = new SmtpSession(mail_, recipients_.value(recipientIndex_), this);
    connect(s, &SmtpSession::status, Process, &QLabel::setText);
    connect(s, &SmtpSession::replyLine, this, &frmEmail::appendReply);
    connect(s, &SmtpSession::repliesCleared, DataArrival, &QPlainTextEdit::clear);
    connect(s, &SmtpSession::progressShown, frm2, &QWidget::show);
    connect(s, &SmtpSession::progress, this, &frmEmail::showProgress);
    connect(s, &SmtpSession::runtimeFailure, this, [](const QString& where, long number, const QString& why) {
        LoadError(where, QString::number(number), why);
    });
    connect(s, &SmtpSession::finished, this, &frmEmail::onSessionFinished);
    // Set before start(), so that sending() and any handler that runs during start() already see
    // the session.
    session_ = s;
    showProgress(0, 0);  // each sending of the message fills the bar from its start
    SendMimeConnect->setEnabled(false);
    // A session that could not start is dropped here and the button is given back; the index
    // stays, so the recipient is not counted as served.
    if (!s->start()) {
        session_ = nullptr;
        s->deleteLater();
        SendMimeConnect->setEnabled(true);
    }
}

void frmEmail::onSessionFinished(bool delivered) {
    if (SmtpSession* s = session_) {
        if (s->connected()) sessionFlag_ = true;
        // This slot runs on a signal of the session itself, so the object may still be inside its
        // own code; deleteLater() waits until control is back in the event loop.
        s->deleteLater();
    }
    session_ = nullptr;
    if (delivered && recipientIndex_ + 1 < recipients_.size()) {
        // The next recipient's session starts once this one has wound down.
        ++recipientIndex_;
        // session_ is null between two sessions; this flag keeps sending() true for that time, and
        // the button stays disabled.
        waitingForNext_ = true;
        QTimer::singleShot(0, this, &frmEmail::startSession);
        return;
    }
    if (delivered) {
        // The last recipient is done, so the next click starts a new round from the first one.
        // After a failure both fields keep their values for the continuation in
        // SendMimeConnect_Click.
        sessionFlag_ = false;
        recipientIndex_ = 0;
    }
    SendMimeConnect->setEnabled(true);
}

void frmEmail::appendReply(const QString& line) {
    const QString log =
        (DataArrival->toPlainText().isEmpty() ? QString() : DataArrival->toPlainText() + '\n');
    // left() keeps the beginning of the log, so once it is full the first replies stay and further
    // text is cut off.
    DataArrival->setPlainText((log + line).left(kReplyLogLimit));
    DataArrival->moveCursor(QTextCursor::End);
}

void frmEmail::showProgress(int barTwips, int percent) {
    frm2->resize(px(barTwips), frm2->height());
    lblpcent->setText(QString::number(percent) + "%");
}

void frmEmail::cancelSending() {
    waitingForNext_ = false;
    if (SmtpSession* s = session_) {
        // Cleared before cancel(), so that a signal raised by the cancelling no longer finds a
        // session to handle and delete a second time.
        session_ = nullptr;
        s->cancel();
        s->deleteLater();
    }
    EndWinsock();
    // The destructor also comes through here; the button still exists then, as Qt deletes the
    // child widgets only after the destructor's body.
    if (SendMimeConnect) SendMimeConnect->setEnabled(true);
}

void frmEmail::Exit_Click() {
    cancelSending();
    close();
}

void frmEmail::closeEvent(QCloseEvent* event) {
    // Closing the window in any way ends a session under way, as Cancel does.
    closing_ = true;
    cancelSending();
    // QDialog's own handler would call reject(), which here leads back to close(), so the event is
    // accepted without it.
    event->accept();
}

// Escape calls reject(), which by default only hides the dialog without a close event. Going
// through close() makes sure that the session is cancelled and the window deleted.
void frmEmail::reject() { close(); }

// --- the colour table of a bitmap ----------------------------------------------------------

void frmEmail::GetBMPPalette() {
    ErrorTail("GetBMPPalette", [this] {
        colours_ = QList<quint32>(256, 0);
        red_ = green_ = blue_ = QByteArray(256, 0);
        QFile file(paletteFile_);
        if (!file.open(QIODevice::ReadOnly)) throw Failure(err::FileNotFound, "File not found");
        file.seek(54);  // after the file header and the information header
        for (int i = 0; i < qMin(colourCount_, 256); ++i) {
            const QByteArray quad = file.read(4).leftJustified(4, '\0');
            const auto b = static_cast<unsigned char>(quad[0]), g = static_cast<unsigned char>(quad[1]),
                       r = static_cast<unsigned char>(quad[2]);
            blue_[i] = char(b);
            green_[i] = char(g);
            red_[i] = char(r);
            colours_[i] = r + 256u * g + 65536u * b;
        }
    });
}
