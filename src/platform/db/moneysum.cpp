#include "platform/db/moneysum.h"

#include <sqlite3.h>

#include <QString>

#include "platform/core/errors.h"
#include "platform/core/failure.h"
#include "platform/db/connection.h"

namespace {

struct Sum {
    qint64 raw;
    bool added;   // a row added an amount
    bool beyond;  // an operand or the sum is beyond money: nothing more is added
};

// An operand as money: empty for null; error 6 when money cannot hold it.
std::optional<Currency> operand(sqlite3_value* value) {
    switch (sqlite3_value_type(value)) {
        case SQLITE_NULL:
            return std::nullopt;
        case SQLITE_INTEGER:
            return Currency::fromRaw(sqlite3_value_int64(value));
        case SQLITE_FLOAT:
            return StoredMoney(sqlite3_value_double(value));
        case SQLITE_TEXT:
            return StoredMoney(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(value)),
                                                 sqlite3_value_bytes(value)));
        default:
            return StoredMoney(
                QByteArray(static_cast<const char*>(sqlite3_value_blob(value)), sqlite3_value_bytes(value)));
    }
}

void step(sqlite3_context* context, int argc, sqlite3_value** argv) {
    auto* sum = static_cast<Sum*>(sqlite3_aggregate_context(context, sizeof(Sum)));
    if (!sum) {
        sqlite3_result_error_nomem(context);
        return;
    }
    if (sum->beyond) return;
    try {
        std::optional<Currency> amount = operand(argv[0]);
        if (argc == 2) {
            const std::optional<Currency> less = operand(argv[1]);
            if (!amount || !less) return;
            *amount -= *less;
        }
        if (!amount) return;
        sum->raw = (Currency::fromRaw(sum->raw) + *amount).raw();
        sum->added = true;
    } catch (const Failure&) {
        sum->beyond = true;  // reading and adding money fail with error 6 alone
    } catch (...) {
        sqlite3_result_error_nomem(context);
    }
}

// The result that stands for a sum beyond money: a text, never a number.
const char kBeyondMoney[] = "beyond money";

void result(sqlite3_context* context) {
    const auto* sum = static_cast<const Sum*>(sqlite3_aggregate_context(context, 0));
    if (!sum || (!sum->added && !sum->beyond))
        sqlite3_result_null(context);
    else if (sum->beyond)
        sqlite3_result_text(context, kBeyondMoney, -1, SQLITE_STATIC);
    else
        sqlite3_result_int64(context, sum->raw);
}

}  // namespace

void RegisterMoneySum(sqlite3* db) {
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    for (int args : {1, 2})
        sqlite3_create_function(db, "moneysum", args, flags, nullptr, nullptr, step, result);
}

std::optional<Currency> MoneySumValue(const QVariant& result) {
    if (result.isNull()) return std::nullopt;
    if (result.typeId() == QMetaType::LongLong) return Currency::fromRaw(result.toLongLong());
    throw Failure(err::Overflow, "Overflow");
}
