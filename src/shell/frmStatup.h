#pragma once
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
