/*
 * Checks the hooks from two sides: the names declared in the header's source text must equal those
 * in seams::allHooks, and WireProgram() must then set each listed one. The first check backs the
 * second, whose loop sees listed hooks alone.
 */
#include "shell/wiring.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <set>
#include <string>

#include "common/seams.h"

// The program's wiring sets every hook, and the list of hooks names every hook declared.
TEST(Wiring, SetsEveryHookDeclared) {
    QFile header(BILLARA_SOURCE_DIR "/src/common/seams.h");
    ASSERT_TRUE(header.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(header.readAll());
    std::set<std::string> declared;
    for (const auto& m : QRegularExpression(R"(extern\s+std::function<.*>\s+(\w+)\s*;)").globalMatch(text))
        declared.insert(m.captured(1).toStdString());
    ASSERT_FALSE(declared.empty());

    std::set<std::string> listed;
    for (const seams::ListedHook& hook : seams::allHooks) {
        listed.insert(hook.name);
        // Emptied so that a hook set earlier in the process cannot pass for one that WireProgram()
        // sets.
        hook.clear();
    }
    EXPECT_EQ(listed, declared) << "a hook is declared in common/seams.h but missing from seams::allHooks";

    WireProgram();
    for (const seams::ListedHook& hook : seams::allHooks) EXPECT_TRUE(hook.isSet()) << hook.name;
}
