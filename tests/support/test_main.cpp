/*
 * Prepares locale, application and program wiring once, before any test runs.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>

#include "shell/wiring.h"

int main(int argc, char** argv) {
    // Set before QApplication is constructed, which reads it; a platform already chosen is kept.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName("Billara");
    WireProgram();
    return RUN_ALL_TESTS();
}
