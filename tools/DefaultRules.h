// The default scoring rules and auction price curve shipped with the program
// ("Scoring.dat", "Auction.dat"). data/README.md documents both.
#pragma once

#include "core/PlayerTable.h"
#include "core/Scoring.h"

namespace pwdata {

// A common standard (non-PPR) scoring: 1 point per 25 passing yards, 4 per
// passing touchdown, -2 per interception and lost fumble, 1 per 10 rushing
// or receiving yards, 6 per rushing or receiving touchdown; kicking by
// distance; a team defence's sacks, takeaways, scores and a per-game ladder
// of points and yards allowed; a usual set of individual defensive rules.
mdlInput::ScoringSettings StandardScoring();

// The relative price of the player ranked k (0 = best) by VBD: strictly
// decreasing over the first 200 entries, which carry the money (the
// valuation scales them to the league's total budget), then falling on
// towards 1 over the remaining entries, which are worth less than a dollar
// in a usual league.
mdlPlayers::AuctionCurveTable DefaultAuctionCurve();

}  // namespace pwdata
