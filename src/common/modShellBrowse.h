#pragma once
#include <QVariant>

class QWidget;

// Asks the user for a folder. Returns its path (at most 259 characters), or no value when the
// user cancelled.
QVariant BrowseForFolder(QWidget* owner, const QString& title);
