#include "platform/db/like.h"

#include <sqlite3.h>

#include <QChar>
#include <string>
#include <vector>

namespace {

// One step of a pattern: a plain character (folded), any one character, or any run.
struct Step {
    enum Kind : char32_t { Plain, One, Run } kind;
    char32_t c;
};

// A pattern made ready for matching, kept with the escape it was made with.
struct Pattern {
    std::vector<Step> steps;
    char32_t escape = 0;  // 0: none
    bool never = false;   // ends in an escape: matches nothing
};

char32_t fold(char32_t c) {
    if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 32 : c;
    return QChar::toCaseFolded(c);
}

// The next character of UTF-8 text; a byte that starts no valid sequence stands for itself.
char32_t nextChar(const unsigned char*& s, const unsigned char* end) {
    const unsigned char b = *s++;
    if (b < 0x80) return b;
    int more = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    if (more == 0 || end - s < more) return b;
    char32_t c = b & (0x3F >> more);
    for (int i = 0; i < more; ++i) {
        if ((s[i] & 0xC0) != 0x80) return b;
        c = (c << 6) | (s[i] & 0x3F);
    }
    s += more;
    return c;
}

void decodeFolded(sqlite3_value* v, std::u32string& out) {
    const auto* s = sqlite3_value_text(v);
    const auto* end = s + sqlite3_value_bytes(v);
    out.clear();
    while (s < end) out.push_back(fold(nextChar(s, end)));
}

Pattern compile(sqlite3_value* v, char32_t escape) {
    Pattern p;
    p.escape = escape;
    const auto* s = sqlite3_value_text(v);
    const auto* end = s + sqlite3_value_bytes(v);
    while (s < end) {
        const char32_t c = nextChar(s, end);
        if (escape != 0 && c == escape) {
            if (s >= end) {
                p.never = true;
                break;
            }
            p.steps.push_back({Step::Plain, fold(nextChar(s, end))});
        } else if (c == '%') {
            // Runs next to each other are one run.
            if (p.steps.empty() || p.steps.back().kind != Step::Run) p.steps.push_back({Step::Run, 0});
        } else if (c == '_') {
            p.steps.push_back({Step::One, 0});
        } else {
            p.steps.push_back({Step::Plain, fold(c)});
        }
    }
    return p;
}

// Matching with the last run as the only point to return to: a later run can always take over
// what an earlier one would have taken, so no earlier choice needs trying again.
bool matches(const Pattern& p, const std::u32string& text) {
    if (p.never) return false;
    const std::vector<Step>& steps = p.steps;
    const size_t n = text.size(), m = steps.size();
    size_t t = 0, s = 0, runAt = size_t(-1), runFrom = 0;
    while (t < n) {
        if (s < m &&
            (steps[s].kind == Step::One || (steps[s].kind == Step::Plain && steps[s].c == text[t]))) {
            ++s;
            ++t;
        } else if (s < m && steps[s].kind == Step::Run) {
            runAt = s++;
            runFrom = t;
        } else if (runAt != size_t(-1)) {
            s = runAt + 1;
            t = ++runFrom;
        } else {
            return false;
        }
    }
    while (s < m && steps[s].kind == Step::Run) ++s;
    return s == m;
}

void like(sqlite3_context* context, int argc, sqlite3_value** argv) {
    char32_t escape = 0;
    if (argc == 3) {
        if (sqlite3_value_type(argv[2]) == SQLITE_NULL) return;
        const auto* e = sqlite3_value_text(argv[2]);
        const auto* end = e + sqlite3_value_bytes(argv[2]);
        if (e == end || (escape = nextChar(e, end), e != end)) {
            sqlite3_result_error(context, "ESCAPE expression must be a single character", -1);
            return;
        }
    }
    // like(pattern, text): "text LIKE pattern".
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) return;

    // A pattern that stays the same for every row is made ready once per statement.
    auto* kept = static_cast<Pattern*>(sqlite3_get_auxdata(context, 0));
    Pattern local;
    const Pattern* pattern = kept;
    if (!kept || kept->escape != escape) {
        local = compile(argv[0], escape);
        pattern = &local;
        if (!kept) {
            auto* made = new Pattern(std::move(local));
            sqlite3_set_auxdata(context, 0, made, [](void* p) { delete static_cast<Pattern*>(p); });
            // SQLite may drop it at once (a pattern that changes per row); read it back.
            pattern = static_cast<Pattern*>(sqlite3_get_auxdata(context, 0));
            if (!pattern) {
                local = compile(argv[0], escape);
                pattern = &local;
            }
        }
    }
    thread_local std::u32string text;
    decodeFolded(argv[1], text);
    sqlite3_result_int(context, matches(*pattern, text) ? 1 : 0);
}

}  // namespace

void RegisterCaseFoldingLike(sqlite3* db) {
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    sqlite3_create_function(db, "like", 2, flags, nullptr, like, nullptr, nullptr);
    sqlite3_create_function(db, "like", 3, flags, nullptr, like, nullptr, nullptr);
}
