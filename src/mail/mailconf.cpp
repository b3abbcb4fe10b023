/*
 * Reads the settings out of the text of mail.conf and works out paths, without touching the file
 * system. The parser collects faults instead of stopping at the first, so conf can be partly
 * filled when there are some. File names in the result stay as written until besideConf joins them
 * to the folder of mail.conf.
 */
#include "mail/mailconf.h"

#include <algorithm>
#include <array>

namespace kegl::mail {

namespace {

std::string_view trimmed(std::string_view s) {
    const std::size_t first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

}  // namespace

MailConfRead parseMailConf(std::string_view text) {
    MailConfRead r;
    MailConf& c = r.conf;
    // Each key points at its field inside r, so a new setting needs a row here, a larger array
    // size and its name in the fault text below.
    const std::array<std::pair<std::string_view, std::string*>, 5> keys = {{{"server", &c.server},
                                                                           {"user", &c.user},
                                                                           {"password_file", &c.passwordFile},
                                                                           {"from", &c.from},
                                                                           {"cafile", &c.cafile}}};
    // For each key the line that set it; 0 means not yet, which works because lines count from 1.
    std::array<int, keys.size()> setOn{};
    int number = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        ++number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        line = trimmed(line);
        if (line.empty() || line.front() == '#') continue;
        const std::string where = "line " + std::to_string(number) + ": ";
        // Only the first '=' divides, so a value may hold more of them: "user = a=b" sets user to
        // "a=b".
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) {
            r.faults.push_back(where + "no \"=\": a setting is key = value");
            continue;
        }
        const std::string_view key = trimmed(line.substr(0, eq)), value = trimmed(line.substr(eq + 1));
        if (key == "password" || key == "pass") {
            // Said without the value, which is the secret itself.
            r.faults.push_back(where + "a password is never written here: put it alone in a file of mode 0600 "
                                       "and name that file with password_file");
            continue;
        }
        std::size_t k = 0;
        while (k < keys.size() && keys[k].first != key) ++k;
        if (k == keys.size()) {
            r.faults.push_back(where + "no setting \"" + std::string(key) +
                               "\" (server, user, password_file, from, cafile)");
            continue;
        }
        if (setOn[k] != 0) {
            r.faults.push_back(where + std::string(key) + " is set on line " + std::to_string(setOn[k]) + " already");
            continue;
        }
        if (value.empty()) {
            r.faults.push_back(where + std::string(key) + " without a value");
            continue;
        }
        if (std::any_of(value.begin(), value.end(), [](char ch) { return static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F; })) {
            r.faults.push_back(where + std::string(key) + " holds a control character");
            continue;
        }
        setOn[k] = number;
        *keys[k].second = std::string(value);
    }
    return r;
}

std::string mailConfPath(const char* xdgConfigHome, const char* home) {
    if (xdgConfigHome != nullptr && xdgConfigHome[0] == '/') return std::string(xdgConfigHome) + "/keglomat/mail.conf";
    if (home != nullptr && home[0] != '\0') return std::string(home) + "/.config/keglomat/mail.conf";
    return {};
}

// An empty name stays empty, so a setting left out does not turn into the folder itself. The slash
// is kept with the folder: "/a/mail.conf" and "pw" give "/a/pw".
std::string besideConf(const std::string& confPath, const std::string& file) {
    if (file.empty() || file.front() == '/') return file;
    const std::size_t slash = confPath.rfind('/');
    return (slash == std::string::npos ? std::string() : confPath.substr(0, slash + 1)) + file;
}

}  // namespace kegl::mail
