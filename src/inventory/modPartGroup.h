#pragma once
#include <QList>
#include <QString>
#include <QStyle>
#include <functional>

struct RecordField;
class RecordEdits;
enum class SaveOutcome;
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
    // Every box in the order of the table's fields, with its field's name.
    QList<QPair<QLineEdit*, QString>> fields() const;
    // The same as the fields a save compares, captioned as the labels show them ("Group ID",
    // "Min 1", "Percent 5", "B Markup").
    QList<RecordField> recordFields() const;

    // Fills the boxes from a row: the code and description as they are, the bounds in the money
    // format, the percentages and markups in the percent format.
    void showRow(const Recordset& row);
    // Sets every field of the row to the text of its box (an empty box as an empty text).
    void writeRow(Recordset& row) const;
    // Shows the stored category `id` and remembers it in `edits`; false when there is none.
    bool showStored(RecordEdits& edits, const QString& id);
    // Writes the boxes changed since the stored category `id` was shown (SaveRecordEdits: a
    // question when another workstation changed them too, 3021 when it was deleted), then shows it
    // as stored. A declined save shows it as stored too.
    SaveOutcome saveStored(RecordEdits& edits, const QString& id);
    // Leaving a value box: an empty box reads 0, then the box shows its text in its format.
    // `place` is reported on a failure.
    void connectLeaving(const QString& place);
    // Runs `edited` whenever the user changes a box.
    void onEdited(const std::function<void()>& edited);
};

// A button of the category windows: their designed caption, and a picture that tells them apart.
QPushButton* CategoryButton(const char* name, QStyle::StandardPixmap picture);

// The percent format: a text that reads as a number, multiplied by 100 with two decimals and a
// percent sign (5 gives "500.00%", 0.05 "5.00%"); any other text, such as "25.00%", as it is.
QString PercentText(const QString& text);
// The money format in force for a text that reads as an amount; any other text as it is.
QString MoneyText(const QString& text);
