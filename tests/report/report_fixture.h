#pragma once
#include <QList>
#include <QStringList>
#include <QVariant>

#include "platform/report/report.h"

// A report of rows given in a list, which writes its events into a log. Layout (twips): page
// header "Parts List" (540 high), detail rows of a number, a description and an amount (270
// high), page footer "End of page" (360 high); letter paper with 720 margins.
class ListReport : public report::Report {
  public:
    explicit ListReport(QStringList* log = nullptr, QString tag = QStringLiteral("main"));
    QList<QVariantList> rows;              // number, description, amount
    report::Report* parentSeen = nullptr;  // the parent report when the data was initialised

  protected:
    void ReportStart() override;
    void DataInitialize() override;
    void FetchData(bool& eof) override;
    void ReportEnd() override;

  private:
    void note(const QString& what);
    QStringList* log_;
    QString tag_;
    int next_ = 0;
};

// Rows "P1", "Item 1", 1.00 up to count.
QList<QVariantList> numberedRows(int count);

// An unbound report whose detail holds two stacked sub-report areas, "Lines" (top 0, 810 high)
// and "More" (top 810, 540 high), under a page header "Invoice" and above a page footer.
class HolderReport : public report::Report {
  public:
    explicit HolderReport(QStringList* log = nullptr);

  protected:
    void ReportStart() override;
    void ReportEnd() override;

  private:
    QStringList* log_;
};

// Every text drawn on a page, and the tops of the texts of one control (twips).
QStringList allTexts(const report::Pages& pages);

// Readable QString values in test failures.
#include <ostream>
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
