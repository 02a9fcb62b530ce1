#pragma once
#include <QStringList>

class Connection;

// Records the text of every statement that a connection runs while the log lives.
class StatementLog {
  public:
    explicit StatementLog(Connection& connection);
    ~StatementLog();
    StatementLog(const StatementLog&) = delete;
    StatementLog& operator=(const StatementLog&) = delete;

    // The statements run so far whose text contains `part` (without regard to case).
    int count(const QString& part) const;
    QStringList statements;

  private:
    Connection& connection_;
};
