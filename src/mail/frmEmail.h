#pragma once
#include <QDialog>
#include <QPointer>
#include <QStringList>
#include <QUrl>

#include "mail/smtpsession.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;

// The mail window: sends a message with attachments to a mail server, one SMTP session per
// recipient of the To box, showing the server's replies and the progress.
class frmEmail : public QDialog {
    Q_OBJECT
  public:
    frmEmail();
    ~frmEmail() override;

    // Takes away the window's close button from its title bar.
    void DisableX(QWidget* frm);
    // True when the local host's address is neither a loopback address nor unknown.
    bool IsConnected2Internet();
    // Prepares the window for mailing an invoice: server and sender from the company row, the
    // customer's address, the subject, and the invoice page picture attached.
    void LoadEmailDefaults(const QString& sEmail, const QString& sInvoice);
    // A save-file dialog; `Filter` holds description and pattern pairs separated by "|".
    QString SaveDialog(QWidget* Form1, const QString& Filter, const QString& Title, const QString& InitDir);

    QLabel* ggg;
    QLineEdit* MailServer;
    QLabel* Label2;
    QLineEdit* Tobox;
    QLabel* Label3;
    QComboBox* Frombox;
    QLabel* Picture1;
    QListWidget* AttachmentList;
    QPushButton* Attachment;
    QPushButton* delattach;
    QFrame* frm1;
    QFrame* frm2;
    QLabel* lblpcent;
    QLabel* Label4;
    QLineEdit* Subjekt;
    QPlainTextEdit* Mailtxt;
    QPlainTextEdit* DataArrival;
    QLabel* Process;
    QPushButton* SendMimeConnect;
    QPushButton* Exit;

    // The recipients of the To box, trimmed, empty entries left out.
    const QStringList& recipients() const { return recipients_; }
    bool attachmentFlag() const { return attachmentFlag_; }
    bool sending() const { return !session_.isNull() || waitingForNext_; }

  public slots:
    void Attachment_Click();
    void AttachmentList_Click();
    void AttachmentList_OLEDragDrop(const QList<QUrl>& files);
    void delattach_Click();
    void Exit_Click();
    void Tobox_Change();
    void SendMimeConnect_Click();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void addAttachment(const QString& path);
    bool checkFields();
    bool collectAttachments(QStringList* toSend);
    void startSession();
    void onSessionFinished(bool delivered);
    void appendReply(const QString& line);
    void showProgress(int barTwips, int percent);
    void cancelSending();
    void GetBMPPalette();

    bool attachmentFlag_ = false;
    QString currentFile_;
    int sizeFigure_ = 0;
    // The session fields: the flag stays set from a connection until the last recipient is
    // done, so that a further "Send Email" after a failure serves the failed recipient on.
    bool sessionFlag_ = false;
    QStringList recipients_;
    int recipientIndex_ = 0;
    OutgoingMail mail_;
    QPointer<SmtpSession> session_;
    bool waitingForNext_ = false;
    bool closing_ = false;
    // The colour table of a bitmap file, read by GetBMPPalette.
    QString paletteFile_;
    int colourCount_ = 0;
    QList<quint32> colours_;
    QByteArray red_, green_, blue_;
};

// Converts a bitmap file to a JPEG file of the given quality (0 to 100); false when the bitmap
// cannot be read or the JPEG cannot be written.
bool BmpToJpeg(const QString& bmpFile, const QString& jpgFile, int quality);
