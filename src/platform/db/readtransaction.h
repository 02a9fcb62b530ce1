#pragma once

class Connection;

// Reads several queries as of one moment: a deferred transaction, whose first read takes the
// file's shared lock and keeps it until the scope ends, so that no other workstation's write falls
// between them. Nothing is written inside it (a write would have to raise the lock it holds, which
// a writer waiting on it may refuse at once). Inside a transaction already open it adds nothing:
// that one reads as of one moment too.
class ReadTransaction {
  public:
    explicit ReadTransaction(Connection& c);
    ~ReadTransaction();
    ReadTransaction(const ReadTransaction&) = delete;
    ReadTransaction& operator=(const ReadTransaction&) = delete;

  private:
    Connection& c_;
    bool began_ = false;
};
