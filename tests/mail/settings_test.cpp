// mail.conf and the server it names.
#include <gtest/gtest.h>

#include "mail/mailconf.h"
#include "mail/server.h"

using namespace kegl::mail;

TEST(MailConf, SettingsAreReadAndFaultsToldByLine) {
    const MailConfRead good = parseMailConf(
        "# the club's server\r\n"
        "server = smtp://mail.example.org:587\r\n"
        "\r\n"
        "   user=secretary@example.org  \r\n"
        "password_file = smtp-password\n"
        "from = secretary@example.org\n"
        "cafile = /etc/club-ca.pem");
    EXPECT_TRUE(good.faults.empty());
    EXPECT_EQ(good.conf.server, "smtp://mail.example.org:587");
    EXPECT_EQ(good.conf.user, "secretary@example.org");
    EXPECT_EQ(good.conf.passwordFile, "smtp-password");
    EXPECT_EQ(good.conf.from, "secretary@example.org");
    EXPECT_EQ(good.conf.cafile, "/etc/club-ca.pem");

    const MailConfRead bad = parseMailConf(
        "server = smtp://a.example.org\n"
        "server = smtp://b.example.org\n"
        "password = hunter2-secret\n"
        "sender = x@example.org\n"
        "just words\n"
        "user =\n"
        "from = a@example.org\x1b[2J\n");
    EXPECT_EQ(bad.faults, (std::vector<std::string>{
                              "line 2: server is set on line 1 already",
                              "line 3: a password is never written here: put it alone in a file of mode 0600 and "
                              "name that file with password_file",
                              "line 4: no setting \"sender\" (server, user, password_file, from, cafile)",
                              "line 5: no \"=\": a setting is key = value",
                              "line 6: user without a value",
                              "line 7: from holds a control character",
                          }));
    EXPECT_EQ(bad.conf.server, "smtp://a.example.org");
    EXPECT_EQ(bad.conf.from, "");
}

TEST(MailConf, WhereItIsAndWhatItNames) {
    EXPECT_EQ(mailConfPath("/home/ann/.cfg", "/home/ann"), "/home/ann/.cfg/keglomat/mail.conf");
    // A relative XDG_CONFIG_HOME is to be passed over.
    EXPECT_EQ(mailConfPath("cfg", "/home/ann"), "/home/ann/.config/keglomat/mail.conf");
    EXPECT_EQ(mailConfPath(nullptr, "/home/ann"), "/home/ann/.config/keglomat/mail.conf");
    EXPECT_EQ(mailConfPath(nullptr, nullptr), "");
    EXPECT_EQ(besideConf("/home/ann/.config/keglomat/mail.conf", "pw"), "/home/ann/.config/keglomat/pw");
    EXPECT_EQ(besideConf("/home/ann/.config/keglomat/mail.conf", "/etc/pw"), "/etc/pw");
    EXPECT_EQ(besideConf("/x/mail.conf", ""), "");
}

TEST(MailServer, TheSettingNamesATransportAndWhetherPlainSmtpIsLetThrough) {
    const struct Case {
        const char* setting;
        Transport transport;
        bool loopback;
        const char* fault;  // nullptr: none
    } cases[] = {
        {"sendmail", Transport::Sendmail, false, nullptr},
        {"smtp://mail.example.org:587", Transport::Smtp, false, nullptr},
        {"SMTPS://mail.example.org", Transport::Smtps, false, nullptr},
        {"smtp://127.0.0.1:2525", Transport::Smtp, true, nullptr},
        {"smtp://127.255.3.4", Transport::Smtp, true, nullptr},
        {"smtp://[::1]:2525", Transport::Smtp, true, nullptr},
        {"smtp://LOCALHOST:25/example.org", Transport::Smtp, true, nullptr},
        {"smtp://128.0.0.1", Transport::Smtp, false, nullptr},
        {"smtp://[::ffff:127.0.0.1]:25", Transport::Smtp, false, nullptr},
        {"smtp://127.0.0.1.example.org", Transport::Smtp, false, nullptr},
        {"smtp://localhost.example.org", Transport::Smtp, false, nullptr},
        {"smtp://ann@mail.example.org", Transport::Smtp, false, nullptr},
        {"smtp://ann:hunter2@mail.example.org", Transport::Smtp, false, "holds a password"},
        {"http://mail.example.org", Transport::Smtp, false, "is no mail server"},
        {"file:///etc/passwd", Transport::Smtp, false, "is no mail server"},
        {"mail.example.org:587", Transport::Smtp, false, "is no URL"},
        {"smtp://", Transport::Smtp, false, "is no URL"},
    };
    for (const Case& c : cases) {
        const ServerRead r = readServer(c.setting);
        if (c.fault) {
            EXPECT_NE(r.fault.find(c.fault), std::string::npos) << c.setting << ": " << r.fault;
            EXPECT_EQ(r.fault.find("hunter2"), std::string::npos) << r.fault;
            continue;
        }
        EXPECT_EQ(r.fault, "") << c.setting;
        EXPECT_EQ(r.server.transport, c.transport) << c.setting;
        EXPECT_EQ(r.server.loopback, c.loopback) << c.setting;
    }
}
