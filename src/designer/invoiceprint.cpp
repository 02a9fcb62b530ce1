/*
 * Supplies what an invoice print needs around its drawing: a guarded run of the print engine, the
 * company row held in memory, the logo picture and money text. Run passes the drawing callback to
 * PrintWithPreview, and a failure in it discards gPrintPreview before it is reported. CompanyRow
 * and RunLogo keep what they read, so redrawing a page header asks neither the database nor the
 * disk again.
 */
#include "designer/invoiceprint.h"

#include <QFileInfo>
#include <QImageReader>

#include "common/errorreport.h"
#include "common/formats.h"
#include "common/programfolder.h"
#include "common/session.h"
#include "platform/core/errors.h"
#include "platform/core/failure.h"
#include "platform/db/recordset.h"
#include "platform/ui/dialogs.h"
#include "printing/printing.h"

namespace invoiceprint {

void Run(QWidget* caller, const QString& place, const std::function<void()>& drawDocument) {
    ErrorTail(place, [&] {
        try {
            PrintWithPreview(caller, 1, true, false, drawDocument);
        } catch (...) {
            // The protocol puts the pointer back and cancels a printer job that the pass had
            // opened; the half-drawn instance goes too.
            gPrintPreview.reset();
            // Passed on so that the enclosing ErrorTail reports it under `place`.
            throw;
        }
    });
}

CompanyRow::CompanyRow() {
    Recordset rs = OpenCompanyRow(OpenMode::Forward);
    if (rs.eof())
        throw Failure(err::NoCurrentRecord,
                      "Either BOF or EOF is True, or the current record has been deleted");
    // Keys are lower-cased here because value() lower-cases the name it looks up; a name that is
    // not a column gives a null value, hence empty text.
    for (const QString& column : rs.columnNames()) values_.insert(column.toLower(), rs.value(column));
}

QString CompanyRow::text(const QString& column) const {
    const QVariant v = value(column);
    return v.isNull() ? QString() : v.toString();
}

bool HasLogo(const QVariant& logolocation) {
    return !logolocation.isNull() && !logolocation.toString().trimmed().isEmpty();
}

QImage RunLogo::picture(const QVariant& logolocation) {
    if (!HasLogo(logolocation)) return QImage();
    if (loaded_) return *loaded_;
    const QString file = programfolder::file(logolocation.toString());
    QImage image;
    if (!QFileInfo(file).isFile()) {
        MsgBox("Your company logo file could't be found.", mb::OKOnly | mb::Information);
    } else {
        QImageReader reader(file);
        reader.setAutoTransform(true);
        image = reader.read();
        if (image.isNull())
            MsgBox("Your company logo file could't be loaded please make sure it is a true image file.",
                   mb::OKOnly | mb::Information);
    }
    // A null image is stored too, which keeps the message from appearing again on later pages. The
    // name is not part of the cache: one object serves one logo.
    loaded_ = image;
    return image;
}

QString MoneyText(const SheetMoney& money) { return FormatMoney(money.value(), gMoneyFormat); }

}  // namespace invoiceprint
