// Builds the template database from the schema text: make_template_db schema.sql out.mdb
#include <sqlite3.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

// Returns 2 for wrong usage, 1 for a failed step and 0 once the database is in place.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s schema.sql out.mdb\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    // Building under a temporary name leaves the output path alone until the schema has run
    // completely.
    const std::string tmp = std::string(argv[2]) + ".tmp";
    // A leftover from an interrupted run would already hold tables and make the schema's CREATE
    // statements fail.
    std::remove(tmp.c_str());
    sqlite3* db = nullptr;
    if (sqlite3_open(tmp.c_str(), &db) != SQLITE_OK) {
        std::fprintf(stderr, "cannot create %s\n", tmp.c_str());
        return 1;
    }
    char* msg = nullptr;
    // The semicolon before COMMIT ends a last statement that lacks its own. VACUUM follows COMMIT
    // because SQLite refuses it inside a transaction.
    const std::string script = "PRAGMA journal_mode=DELETE; BEGIN;" + text.str() + "; COMMIT; VACUUM;";
    if (sqlite3_exec(db, script.c_str(), nullptr, nullptr, &msg) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", argv[1], msg ? msg : "error");
        sqlite3_free(msg);
        sqlite3_close(db);
        std::remove(tmp.c_str());
        return 1;
    }
    sqlite3_close(db);
    if (std::rename(tmp.c_str(), argv[2]) != 0) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
