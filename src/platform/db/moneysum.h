#pragma once
#include <QVariant>
#include <optional>

#include "platform/core/currency.h"

struct sqlite3;

// Makes MONEYSUM an aggregate of the connection: the one way SQL adds money, exactly, as Currency
// adds it. MONEYSUM(amount) adds the amounts of its rows; MONEYSUM(amount, less) adds each row's
// amount less `less`. Each operand is a value of a CURRENCY column, read as the program reads one
// (StoredMoney, platform/db/connection.h): a row whose operand is null adds nothing, as SQL's SUM
// skips nulls. A row whose operand money cannot hold (a real or a text that is not exactly a whole
// number of ten-thousandths within money's range), a difference or a sum beyond money never wraps
// or turns into a real: the aggregate gives a result that MoneySumValue turns into error 6, so
// that its reader can name whose amounts could not be added up. No row that adds anything gives
// null.
void RegisterMoneySum(sqlite3* db);

// What MONEYSUM gave, as money: nothing for null; error 6 for a sum that money cannot hold.
std::optional<Currency> MoneySumValue(const QVariant& result);
