#pragma once
#include <QDialog>
#include <QString>

#include "common/errorreport.h"

class QLabel;
class QLineEdit;
class QTextEdit;
class QPushButton;

// The error window: shows where a failure happened, its number and its description.
class frmErr : public QDialog {
    Q_OBJECT
  public:
    frmErr();

    // Reports a failure: sends it to the error-report service (when a host is set), opens the
    // maker's error page when the service asks for it, and shows this window modally.
    static void LoadError(const QString& sForm, const QString& sNumber, const QString& sDesc);

    QLabel* Label1;
    QLabel* Label2[3];
    QLineEdit* txtError0;  // the place
    QLineEdit* txtError1;  // the error number
    QTextEdit* txtError2;  // the description
    QPushButton* cmdContinue;

  public slots:
    void cmdContinue_Click();

  private:
    static bool showing_;
};

// Makes the error window the reporter of every failure (see common/errorreport.h).
void InstallErrorWindow();
