#pragma once
#include <QString>

// A new message handed to the desktop mail client, which shows it for the user to send.
struct MailMessage {
    QString to;
    QString subject;
    QString attachment;  // full path of a file to attach
};

// The desktop mail client. Production hands the message to `xdg-email` (its arguments as a list,
// never through a shell); tests install a recording form. A client that is reached through a
// plain "mailto:" fallback may leave the attachment out.
class MailClient {
  public:
    enum Result { Opened, NoClient };
    virtual ~MailClient() = default;
    // Opens the message in the client. NoClient when no mail client can be started; any other
    // failure raises a Failure.
    virtual Result compose(const MailMessage& message);

    static MailClient& current();
    static void install(MailClient* client);  // nullptr restores the production form
};
