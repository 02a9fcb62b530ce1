#pragma once
#include <QDialog>
#include <QTextBrowser>
#include <functional>

class QLabel;
class QNetworkAccessManager;
class QNetworkReply;
class QPushButton;

// One pane of the help viewer: shows a help page from the program folder or from the web and
// follows the links in it.
class HelpPane : public QTextBrowser {
    Q_OBJECT
  public:
    explicit HelpPane(QWidget* parent = nullptr);

    // Goes to a page: a local file path or an "http://" address. `beforeNavigate`, when set,
    // decides first whether this pane goes there.
    void navigate(const QString& address);
    // The page shown (or being fetched).
    QString address() const { return address_; }
    // A web page is still on its way.
    bool isLoading() const { return pending_ != nullptr; }

    // Returns false to keep the pane where it is.
    std::function<bool(const QString&)> beforeNavigate;

  private:
    void followLink(const QUrl& link);
    void showUnavailable();
    void webPageArrived(QNetworkReply* reply);

    QString address_;
    QNetworkAccessManager* network_ = nullptr;
    QNetworkReply* pending_ = nullptr;
};

// The help viewer: the contents page and a second page on the left, the chosen page on the
// right; the pages come from the "help" folder, or on request from the web-service host.
class frmHelp : public QDialog {
    Q_OBJECT
  public:
    explicit frmHelp(QWidget* parent = nullptr);

    QWidget* Picture1;  // the banner
    QLabel* Picture3;
    QLabel* Label2;
    QPushButton* cmdPullWeb;
    QPushButton* cmdPullLocal;
    QPushButton* cmdCancel;
    HelpPane* wbNavigation;
    HelpPane* wbLive;
    HelpPane* wbDetails;

    // "Local" or "Web": where the contents page comes from.
    const QString& pageSource() const { return source_; }

    // The address of a help page in the program folder, and on the web-service host.
    static QString localAddress(const QString& page);
    static QString webAddress(const QString& page);

  public slots:
    void Form_Load();
    void cmdPullLocal_Click();
    void cmdPullWeb_Click();
    void cmdCancel_Click();
    // Runs before the contents pane goes to `URL`: only the contents page of the current
    // source stays in it; anything else opens in the details pane and `Cancel` is set.
    void wbNavigation_BeforeNavigate2(const QString& URL, bool& Cancel);

  private:
    void loadLocal();

    QString source_;
};

// Shows the help viewer modally over `owner`; each opening starts with the local pages.
void ShowHelp(QWidget* owner);
