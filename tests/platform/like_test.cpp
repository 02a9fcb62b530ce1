#include <gtest/gtest.h>
#include <sqlite3.h>

#include "common/session.h"
#include "platform/core/failure.h"
#include "support/fixture.h"

namespace {

// "text LIKE pattern [ESCAPE escape]" on the program's connection: 1, 0, or -1 for null.
int like(const QString& text, const QString& pattern, const QVariant& escape = {}) {
    const QVariant v = escape.isValid()
                           ? gConnection.scalar("SELECT ? LIKE ? ESCAPE ?", {text, pattern, escape})
                           : gConnection.scalar("SELECT ? LIKE ?", {text, pattern});
    return v.isNull() ? -1 : v.toInt();
}

}  // namespace

using Like = ProgramFolderTest;

TEST_F(Like, IgnoresTheCaseOfEveryLetterAndKeepsItsWildcardsAndEscape) {
    const struct {
        const char* text;
        const char* pattern;
        const char* escape;  // null: no ESCAPE clause
        int result;
    } cases[] = {
        {"MÜLLER", "%mü%", nullptr, 1},
        {"müller", "%MÜ%", nullptr, 1},
        {"ΣΟΦΙΑ", "σοφ%", nullptr, 1},
        {"Straße", "%STRASSE%", nullptr, 0},  // one character never matches two
        {"Mueller", "%mü%", nullptr, 0},
        {"Smith", "smith", nullptr, 1},
        {"Smith", "smit", nullptr, 0},
        {"Smith", "%", nullptr, 1},
        {"", "%", nullptr, 1},
        {"", "_", nullptr, 0},
        {"Smith", "s_ith", nullptr, 1},
        {"Smith", "s__th", nullptr, 1},
        {"Smith", "s_th", nullptr, 0},
        {"Ölmühle", "_lm_hle", nullptr, 1},  // "_" is one character, not one byte
        {"abcabcabd", "%abc%abd", nullptr, 1},
        {"abcabcab", "%abc%abd", nullptr, 0},
        {"a%b", "a\\%b", "\\", 1},
        {"axb", "a\\%b", "\\", 0},
        {"a_b", "%\\_%", "\\", 1},
        {"ab", "%\\_%", "\\", 0},
        {"a\\b", "a\\\\b", "\\", 1},
        {"100%", "100!%", "!", 1},
        {"1000", "100!%", "!", 0},
        {"a%b", "a%%b", "%", 1},  // an escape that is a wildcard is the escape
        {"axb", "a%%b", "%", 0},
        {"ab", "ab!", "!", 0},  // an escape at the end matches nothing
        {"ÄB", "äb", "ä", 0},
        {"b", "äb", "ä", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " LIKE " + c.pattern);
        EXPECT_EQ(like(QString::fromUtf8(c.text), QString::fromUtf8(c.pattern),
                       c.escape ? QVariant(QString::fromUtf8(c.escape)) : QVariant()),
                  c.result);
    }
}

TEST_F(Like, NullGivesNullAndAnEscapeOfOtherThanOneCharacterFails) {
    EXPECT_EQ(gConnection.scalar("SELECT NULL LIKE 'a'").isNull(), true);
    EXPECT_EQ(gConnection.scalar("SELECT 'a' LIKE NULL").isNull(), true);
    EXPECT_EQ(gConnection.scalar("SELECT 'a' LIKE 'a' ESCAPE NULL").isNull(), true);
    EXPECT_EQ(gConnection.scalar("SELECT 12 LIKE '1%'").toInt(), 1);  // numbers compare as their text
    for (const char* escape : {"", "ab"}) {
        SCOPED_TRACE(escape);
        EXPECT_THROW(like("a", "a", QString(escape)), Failure);
    }
}

TEST_F(Like, APatternIsMatchedRowByRowWithItsOwnEscape) {
    // One statement, different patterns and escapes per row: nothing of one row's pattern is kept
    // for the next.
    gConnection.execute("CREATE TEMP TABLE t (x, p, e)");
    gConnection.execute("INSERT INTO t VALUES ('a_c', 'a!_c', '!'), ('abc', 'a!_c', '#'), ('Äx', 'ä%', '#')");
    QStringList results;
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(gConnection.handle(), "SELECT x LIKE p ESCAPE e FROM t ORDER BY rowid", -1,
                                 &st, nullptr),
              SQLITE_OK);
    while (sqlite3_step(st) == SQLITE_ROW) results << QString::number(sqlite3_column_int(st, 0));
    sqlite3_finalize(st);
    EXPECT_EQ(results, QStringList({"1", "0", "1"}));
}
