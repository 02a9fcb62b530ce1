#pragma once
#include <QList>
#include <QString>
#include <QStyle>
#include <functional>
#include <optional>

#include "lists/recordTable.h"

class QGridLayout;
class QLineEdit;
class QPushButton;
class QWidget;
class Recordset;

// The boxes of one product category (tblPartGroup), shared by the category list window and the
// category dialog: the code, the description, five bands of lower bound, upper bound and
// percentage, and the markups of the price levels B, C and D. Every value is kept as the text
// its box shows.
struct PartGroupBoxes {
    QLineEdit* txtGrpID = nullptr;
    QLineEdit* txtDesc = nullptr;
    QLineEdit* Min[5] = {};
    QLineEdit* Max[5] = {};
    QLineEdit* Percent[5] = {};
    QLineEdit *txtB = nullptr, *txtC = nullptr, *txtD = nullptr;

    // Makes the boxes and lays them out with their labels in `grid`, from its row 0.
    void build(QGridLayout* grid);
    // The eighteen value boxes.
    QList<QLineEdit*> valueBoxes() const;
    // Every box with its column, captioned as the labels show them ("Group ID", "Min 1",
    // "Percent 5", "B Markup"): the code and description as they are, the bounds in the money
    // format, the percentages and markups in the percent format; each box stores its text (an
    // empty box an empty text).
    RecordTable table() const;

    // Shows the stored category `id` and remembers it in `edits`; false when there is none.
    bool showStored(RecordEdits& edits, const QString& id);
    // The save of both category windows (SaveShownRecord): with `adding`, a new category or the
    // one of a code in use written over whole; else the boxes changed since the stored category
    // `id` was shown. Then the boxes show it as stored.
    SaveOutcome saveShown(RecordEdits& edits, const QString& id, const QString& place, bool adding);
    // Leaving a value box: an empty box reads 0, then the box shows its text in its format.
    // `place` is reported on a failure.
    void connectLeaving(const QString& place);
};

// Writes a category (tblPartGroup): the row of code `id`, or a new one when there is none. With
// `columns` the stored category is written and only those of its columns; a category no longer
// stored fails with 3021 and nothing is written. Shows nothing; failures throw.
void StorePartGroup(const QString& id, const ColumnValues& values,
                    const std::optional<QStringList>& columns = std::nullopt);

// A button of the category windows: their designed caption, and a picture that tells them apart.
QPushButton* CategoryButton(const char* name, QStyle::StandardPixmap picture);

// The percent format: a text that reads as a number, multiplied by 100 with two decimals and a
// percent sign (5 gives "500.00%", 0.05 "5.00%"); any other text, such as "25.00%", as it is.
QString PercentText(const QString& text);
// The money format in force for a text that reads as an amount; any other text as it is.
QString MoneyText(const QString& text);
