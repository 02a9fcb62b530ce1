#pragma once
#include <QString>
#include <QVariant>

struct sqlite3_stmt;
class Connection;

// One prepared SQLite statement; values are always bound, never pasted into the text. The
// connection keeps it, once done with, for the next statement of the same text.
class Statement {
  public:
    Statement(Connection& c, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void bind(const QVariantList& params);
    bool step();  // true while there is a row
    // Makes the statement ready to run again, its values cleared, for the next bind().
    void reset();
    int columnCount() const;
    QVariant column(int i) const;  // as SQLite stores it
    QString columnName(int i) const;
    bool columnNameIs(int i, const QByteArray& name) const;
    QString tableName(int i) const;   // the table a result column comes from, or ""
    QString originName(int i) const;  // the table column it comes from, or ""
    QString declaredType(int i) const;

  private:
    Connection& c_;
    QString sql_;
    sqlite3_stmt* st_ = nullptr;
};
