#pragma once
#include <QHash>
#include <QImage>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

#include "documents/invoicesheet.h"
#include "platform/core/currency.h"

class QWidget;

// Pieces shared by the two invoice prints that draw through the print engine (the fixed-layout
// print and the layout-file print).
namespace invoiceprint {

// Prints by the print protocol (printer set-up, preview, printer on "Print All"), portrait, with
// `caller` (when given) busy while drawing. A failure is reported under `place` after the run is
// tidied: the pointer put back, the engine instance released and an open printer job ended.
void Run(QWidget* caller, const QString& place, const std::function<void()>& drawDocument);

// The company row's columns by name, read once for a run; fails when there is no row.
class CompanyRow {
  public:
    CompanyRow();
    QVariant value(const QString& column) const { return values_.value(column.toLower()); }
    // The column as text; null gives the empty text.
    QString text(const QString& column) const;

  private:
    QHash<QString, QVariant> values_;
};

// The company logo of a run: loaded from the program folder the first time it is asked for.
// A file that cannot be found, or is not a picture, is reported once per run and leaves the
// logo out.
class RunLogo {
  public:
    // The picture for the stored name; null when there is no logo or it cannot be loaded.
    QImage picture(const QVariant& logolocation);

  private:
    std::optional<QImage> loaded_;
};

// Whether the stored logo name names a logo at all.
bool HasLogo(const QVariant& logolocation);

// The amount of a money box formatted with gMoneyFormat; a text that is no amount fails.
QString MoneyText(const SheetMoney& money);

}  // namespace invoiceprint
