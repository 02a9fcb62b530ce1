#pragma once
#include <QString>

// A new message handed to the desktop mail client, which shows it for the user to send.
struct MailMessage {
    QString to;
    QString subject;
    QString attachment;  // full path of a file to attach
};

// The desktop mail client. Production hands the message to `xdg-email` (its arguments as a list,
// never through a shell; the address as the value of "--to", so that it never reads as an option
// or a mailto: link); tests install a recording form. A client that is reached through a plain
// "mailto:" fallback may leave the attachment out.
class MailClient {
  public:
    enum Result { Opened, NoClient };
    virtual ~MailClient() = default;
    // Opens the message in the client. NoClient when no mail client can be started; an address
    // that addressRefusal() refuses, and any other failure, raise a Failure. The launcher's
    // answer is awaited with the event loop running, so that the program's windows go on
    // working meanwhile; a launcher still running after a while counts as an opened client.
    virtual Result compose(const MailMessage& message);

    // Why `address` cannot be handed to the client, naming it, or empty text when it can: an
    // address, read without the blanks around it, holds an "@" and does not begin with "-".
    static QString addressRefusal(const QString& address);

    static MailClient& current();
    static void install(MailClient* client);  // nullptr restores the production form
};
