// Handing the invoice to the desktop mail client.
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <functional>
#include <optional>

#include "documents_fixture.h"
#include "support/file_limit.h"

namespace {

// Clicks the two mail buttons of the invoice window and checks what reaches a recording mail
// client, which PDF lies on disk and what the database holds afterwards. Each test lays out work
// order 1005 before opening the window. Message boxes and errors are announced before the click
// that raises them, and the results are read once the click returns.
class InvoiceMail : public DocumentsTest {};

const char* kNoAddress = "You must first set an email address for this customer.";

TEST_F(InvoiceMail, TheSideBarSavesWritesThePdfAndOpensAMessage) {
    layOut1005();
    frmInvoice& w = open("1005");
    w.txtNotes->setPlainText("Rear pads only.");
    w.cmdSideEmail->click();
    EXPECT_EQ(stored("tblInvCustomers", "1005", "InvoiceNotes").toString(), "Rear pads only.");
    // The size check must be fatal, because the next lines index into the list.
    ASSERT_EQ(mail_.messages.size(), 1);
    EXPECT_EQ(mail_.messages[0].to, "jane@example.com");
    EXPECT_EQ(mail_.messages[0].subject, "Invoice: 1005 From Acme Repair");
    EXPECT_EQ(mail_.messages[0].attachment, pdfPath("1005"));
    ASSERT_TRUE(QFile::exists(pdfPath("1005")));
    EXPECT_TRUE(run("pdftotext", {pdfPath("1005"), "-"}).contains("Rear pads only."));
    EXPECT_TRUE(previews().isEmpty());  // nothing is shown

    // A company without a name still gives a subject.
    setCompany({{"CompanyName", QVariant()}});
    // The window has stayed open since the first message, so this click also shows that the
    // company row is read anew for each mail.
    w.cmdSideEmail->click();
    ASSERT_EQ(mail_.messages.size(), 2);
    EXPECT_EQ(mail_.messages[1].subject, "Invoice: 1005 From ");
}

TEST_F(InvoiceMail, ThePaymentFrameButtonMailsWithoutSaving) {
    layOut1005();
    frmInvoice& w = open("1005");
    w.txtFirstBill->setText("Janet");
    w.cmdEmailInvoice->click();
    ASSERT_EQ(mail_.messages.size(), 1);
    // The stored name stays Jane while the PDF reads Janet, so the export draws from the boxes of
    // the window and not from the saved row.
    EXPECT_EQ(stored("tblInvCustomers", "1005", "FirstBill").toString(), "Jane");
    EXPECT_TRUE(run("pdftotext", {pdfPath("1005"), "-"}).contains("Janet Doe"));
}

TEST_F(InvoiceMail, AnEmptyAddressStopsBeforeAnythingIsWritten) {
    layOut1005();
    setColumns("tblInvCustomers", "1005", {{"EmailAddr", QVariant()}});
    frmInvoice& w = open("1005");
    w.txtNotes->setPlainText("Saved all the same.");
    // One window serves both buttons. The side bar button saves before the address is checked,
    // which is why the notes are stored below although no PDF and no message follow.
    for (QPushButton* button : {w.cmdSideEmail, w.cmdEmailInvoice}) {
        dialogs_.expectMsgBox(kNoAddress, mb::OK, "", mb::Information);
        button->click();
        EXPECT_EQ(dialogs_.pending(), 0);
    }
    EXPECT_EQ(stored("tblInvCustomers", "1005", "InvoiceNotes").toString(), "Saved all the same.");
    EXPECT_FALSE(QFile::exists(pdfPath("1005")));
    EXPECT_TRUE(mail_.messages.isEmpty());
}

TEST_F(InvoiceMail, AnAddressThatIsNoAddressIsRefusedBeforeAnythingIsWritten) {
    layOut1005();
    // The first value lacks an @, the second has the form of a command-line option.
    for (const QString address : {"jane.example.com", "--help"}) {
        setColumns("tblInvCustomers", "1005", {{"EmailAddr", address}});
        frmInvoice& w = open("1005");
        dialogs_.expectMsgBox("\"" + address + "\" is not an email address that can be used.", mb::OK, "",
                              mb::Information);
        w.cmdEmailInvoice->click();
        EXPECT_EQ(dialogs_.pending(), 0);
        EXPECT_FALSE(QFile::exists(pdfPath("1005")));
        EXPECT_TRUE(mail_.messages.isEmpty());
    }
}

// An export that fails, before it draws or part way through the file, sends nothing and leaves
// the file of an earlier print byte for byte, with no other file beside it.
TEST_F(InvoiceMail, AFailedExportNeverMailsTheFileOfAnEarlierPrint) {
    layOut1005();
    frmInvoice& w = open("1005");
    w.cmdPrintInvoice->click();
    QFile pdf(pdfPath("1005"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray earlier = pdf.readAll();
    pdf.close();
    // Hidden files are listed too, so that a partly written file left behind under a dotted name
    // would show up.
    const QStringList files = QDir(folder()).entryList(QDir::Files | QDir::Hidden);
    std::optional<FileSizeLimit> limit;
    const struct {
        const char* why;
        std::function<void()> breakExport;
        const char* number;
    } cases[] = {
        {"the disk fills", [&] { limit.emplace(4096); }, "75"},
        {"the company row is missing", [] { gConnection.execute("DELETE FROM tblMCI"); }, "3021"},
    };
    // The order of the cases matters: the size limit is lifted within its pass, but the deleted
    // company row is not put back.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        QStringList* error = expectError();
        c.breakExport();
        w.cmdEmailInvoice->click();
        // Lifted right after the click so that only the export runs under it; in the second case
        // the optional is already empty and this does nothing.
        limit.reset();
        EXPECT_EQ(error->value(0), "frmInvoice Email Invoice");
        EXPECT_EQ(error->value(1), c.number);
        EXPECT_TRUE(mail_.messages.isEmpty());
        ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
        // Compared inside EXPECT_TRUE so that a mismatch does not dump the PDF bytes into the test
        // log.
        EXPECT_TRUE(pdf.readAll() == earlier);
        pdf.close();
        EXPECT_EQ(QDir(folder()).entryList(QDir::Files | QDir::Hidden), files);
    }
}

TEST_F(InvoiceMail, WithoutAMailClientTheUserIsTold) {
    layOut1005();
    mail_.result = MailClient::NoClient;
    dialogs_.expectMsgBox("You must have an email client installed to use this feature.", mb::OK, "",
                          mb::OKOnly);
    open("1005").cmdSideEmail->click();
    // The fake records the message even when it answers NoClient, so the PDF is already written
    // when the user is told.
    EXPECT_EQ(mail_.messages.size(), 1);
    EXPECT_TRUE(QFile::exists(pdfPath("1005")));
}

}  // namespace
