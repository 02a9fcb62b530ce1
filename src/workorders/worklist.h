#pragma once
#include <QStringList>
#include <QTreeView>

class QStandardItemModel;

// A list of records in report view: each row's first cell is the record's key, in a hidden
// column; the other cells are the texts shown. Rows sort by the key compared as text.
class WorkList : public QTreeView {
    Q_OBJECT
  public:
    struct Column {
        QString header;
        int width = 100;
        Qt::Alignment alignment = Qt::AlignLeft;
        bool stretch = false;  // takes the width left over
    };
    explicit WorkList(const QList<Column>& columns, QWidget* parent = nullptr);

    void clearRows();
    // cells[0] is the key; cells missing at the end stay empty.
    void addRow(const QStringList& cells);
    // Sorts ascending on the key, character by character ("10" before "9").
    void sortByKey();

    int rowCount() const;
    QString cell(int row, int column) const;
    QStringList headers() const;
    // The key of the selected row; empty when no row is selected.
    QString selectedKey() const;
    void selectRow(int row);

  private:
    QStandardItemModel* model_;
};
