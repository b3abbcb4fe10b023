/*
 * Queues keys in a console that has no screen or keyboard and checks what reads and presents then
 * report. Typed characters and pushed keys join one script, which untimed reads consume in order;
 * a read beyond its end throws. Each test builds its own console, so toggles, counts and
 * recordings start afresh.
 */
#include <gtest/gtest.h>

#include "platform/headless_console.h"

using namespace kegl::platform;

TEST(HeadlessConsole, ScriptedKeysThenAClearFailure) {
    HeadlessConsole con;
    con.type("ab");
    con.pushKey(key::ext(key::F1));
    EXPECT_EQ(con.readKey(), "a");
    EXPECT_EQ(con.readKey(), "b");
    const Key f1 = con.readKey();
    EXPECT_TRUE(key::isExtended(f1));
    EXPECT_EQ(key::scanCode(f1), key::F1);
    try {
        con.readKey();
        FAIL() << "read a key the script did not hold";
    } catch (const ScriptExhausted& e) {
        // The two characters from "ab" and the pushed F1 make the three keys named in the message.
        EXPECT_NE(std::string(e.what()).find("after 3 keys"), std::string::npos) << e.what();
    }
}

TEST(HeadlessConsole, TimedWaitsEndAtOnceAndKeepTheScript) {
    HeadlessConsole con;
    con.type("x");
    // Nothing comes back although "x" is queued, so the key is still there for the untimed read
    // below.
    EXPECT_FALSE(con.readKey(2000).has_value());
    EXPECT_EQ(con.timedWaits(), std::vector<int>{2000});
    EXPECT_EQ(con.readKey(), "x");
}

TEST(HeadlessConsole, InsFlipsTheInsertToggle) {
    HeadlessConsole con;
    EXPECT_FALSE(con.toggles().insert);
    con.pushKey(key::ext(key::Ins));
    con.pushKey(key::ext(key::Ins));
    con.readKey();
    EXPECT_TRUE(con.toggles().insert);
    con.readKey();
    EXPECT_FALSE(con.toggles().insert);
}

TEST(HeadlessConsole, RecordsTheScreenAtEachKeyWait) {
    HeadlessConsole con;
    ScreenImage s;
    s.at(1, 1).ch = 'A';
    con.present(s);
    con.type("1");
    con.readKey();
    s.at(1, 1).ch = 'B';
    con.present(s);
    EXPECT_EQ(con.presentCount(), 2);
    ASSERT_EQ(con.screensAtKeyWaits().size(), 1u);
    EXPECT_EQ(con.screensAtKeyWaits()[0].at(1, 1).ch, 'A');
    EXPECT_EQ(con.lastPresent().at(1, 1).ch, 'B');
}
