// The user's mail settings: mail.conf in the program's folder of the XDG
// configuration home, lines of "key = value".
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kegl::mail {

struct MailConf {
    std::string server;        // smtp://HOST:PORT, smtps://HOST:PORT or sendmail; empty: none set
    std::string user;          // for AUTH; empty: none
    std::string passwordFile;  // where the password is; relative: to the folder of mail.conf
    std::string from;          // the sender's address
    std::string cafile;        // an extra CA certificate (PEM); relative as passwordFile
};

struct MailConfRead {
    MailConf conf;
    std::vector<std::string> faults;  // "line 3: ...": a file with any is not used
};

// Blank lines and lines starting with # are passed over; a key known, set
// once, with a value; a password itself is refused (it belongs in
// password_file).
MailConfRead parseMailConf(std::string_view text);

// $XDG_CONFIG_HOME/keglomat/mail.conf, or ~/.config/keglomat/mail.conf
// when that is unset or not an absolute path; empty without a home.
std::string mailConfPath(const char* xdgConfigHome, const char* home);

// A file named in mail.conf at `confPath`: an absolute one as it stands,
// a relative one in the folder of mail.conf.
std::string besideConf(const std::string& confPath, const std::string& file);

}  // namespace kegl::mail
