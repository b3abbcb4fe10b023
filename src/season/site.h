// The season as a static web site: index.html with the final standings,
// the averages, the weeks and the leaders; a page for every week (its
// standings, matches and scores), team and bowler, a team's and a bowler's
// with its chart as an SVG image; the awards and the schedule ahead. Every
// page holds its own style and links only to pages and images of the site,
// so it works from file:// and from any web host.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "season/report.h"

namespace kegl::season {

// Each page and image: its name in the site's folder and its bytes.
using SiteSink = std::function<void(const std::string& name, std::string_view bytes)>;

// What every page's head names as its maker.
constexpr std::string_view kSiteGenerator = "keglomat season";

// The hidden file of a site that records the files written into it
// (platform/filerecord): a later run replaces a site only when it holds
// nothing else, and each of them as it was written.
constexpr std::string_view kSiteRecord = ".keglomat-site";

void writeSite(const SeasonReport& r, const SiteSink& sink);

}  // namespace kegl::season
