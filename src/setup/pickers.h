// The pickers live with the league, where the league night finds them too.
#pragma once

#include "league/pickers.h"

namespace kegl::setup {

using league::chooseSubstitute;
using league::pickBowler;
using league::pickTeam;
using league::showSelectHint;
using league::showValidKeys;

}  // namespace kegl::setup
