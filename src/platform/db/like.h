#pragma once

struct sqlite3;

// Replaces SQL's LIKE on a connection (both `x LIKE p` and `x LIKE p ESCAPE e`) with one that
// ignores the case of every letter, not only of A to Z: "mü" matches "MÜLLER". Both texts are
// compared after Unicode case folding, one character at a time. "%" stands for any run of
// characters, "_" for exactly one, and the escape character makes the character after it plain
// (an escape at the end of the pattern matches nothing); an escape of more or less than one
// character is an error, and a null operand gives null, as with the built-in LIKE.
void RegisterCaseFoldingLike(sqlite3* db);
