#pragma once
#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// The first-run feedback window: asks for a first impression as the first run ends and sends the
// comments to the feedback service.
class frmFirstFeed : public QDialog {
    Q_OBJECT
  public:
    explicit frmFirstFeed(QWidget* parent = nullptr);

    QLabel* Label1;
    QPlainTextEdit* txtComments;
    QPushButton* cmdNot;
    QPushButton* cmdSendComments;

  public slots:
    void cmdNot_Click();
    void cmdSendComments_Click();
};
