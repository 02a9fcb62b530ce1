#pragma once
#include <QString>
#include <QVariant>
#include <functional>

#include "platform/db/connection.h"

// Another workstation on the same database file: a second connection, which gives up at once
// when the file is held instead of waiting.
class OtherWorkstation {
  public:
    explicit OtherWorkstation(const QString& databasePath);
    ~OtherWorkstation();
    // Runs one write; false when the database was held by this workstation (3218) and nothing
    // was written.
    bool tries(const QString& sql, const QVariantList& params = {});
    Connection connection;
};

// Runs `action` once, the `occurrence`-th time `connection` starts a statement whose text contains
// `part` (without regard to case): before that statement takes any lock. `action` must not use
// `connection` itself. The hook is removed when this goes.
class StatementHook {
  public:
    StatementHook(Connection& connection, const QString& part, std::function<void()> action,
                  int occurrence = 1);
    ~StatementHook();
    StatementHook(const StatementHook&) = delete;
    StatementHook& operator=(const StatementHook&) = delete;
    bool ran() const { return ran_; }

  private:
    static int traced(unsigned, void* hook, void*, void* sql);
    Connection& connection_;
    QString part_;
    std::function<void()> action_;
    int left_;
    bool ran_ = false;
};

// What of a work order's stored totals differs from the sums of its rows as stored: the parts,
// labour and sublet totals and the paid total, as "WOPartsTotal 20.00 != 25.00"; empty when every
// one equals its rows.
QString TotalsApartFromRows(const QString& woid);
