#pragma once
#include <QString>
#include <QWidget>

class QLabel;
class QTimer;

// The start-up window: shows the start-up picture while its one-shot timer runs the start-up
// sequence.
class frmStatup : public QWidget {
    Q_OBJECT
  public:
    frmStatup();

    QLabel* Picture1;
    QTimer* Timer1;

    // Closes the window; the object goes once the start-up sequence has returned.
    void closeWindow();

  public slots:
    // The start-up sequence.
    void Timer1_Timer();
};

// Opens gConnection on the database at `path` at start-up. While another workstation holds the
// file locked beyond the wait, the user is told so and asked whether to try again; giving up ends
// the program, as a start that cannot open its database does. Other failures are thrown.
void OpenDatabaseAtStart(const QString& path);
