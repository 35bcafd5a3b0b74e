// The online VBD text file (".txt"): any bytes as the file, parsed and put
// into the Player Pool's grids as File > Open imports it.
#include <cmath>
#include <limits>
#include <memory>

#include "FuzzSupport.h"
#include "core/VbdImport.h"

namespace {
std::unique_ptr<pwfuzz::DraftGrids> g_grids;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    pwfuzz::Init();
    // Built once and kept for the whole run; each input reuses the same grids.
    g_grids = std::make_unique<pwfuzz::DraftGrids>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = pwfuzz::Bytes(data, size);
    // The same bytes go through both settings of the flag.
    for (bool combine : {false, true}) {
        const std::vector<mdlGlobals::ImportedPlayer> players = mdlGlobals::ParseOnlineVBDBytes(bytes, combine);
        for (const mdlGlobals::ImportedPlayer& p : players) {
            PW_FUZZ_CHECK(p.Grid >= 0 && p.Grid <= 8, p.Player);
            // Values must also fit a float: 1e39 is finite as a double but exceeds the limit of
            // about 3.4e38 and fails, as NaN does.
            for (double v : {p.Points, p.VBD})
                PW_FUZZ_CHECK(std::isfinite(v) && std::fabs(v) <= double(std::numeric_limits<float>::max()), p.Player);
        }
        // The grids outlive an input, so they are reset before each fill for the exact row count
        // checked below.
        g_grids->Reset(12);
        mdlGlobals::FillPoolFromImport(players, [](int g) { return &g_grids->pool[size_t(g)]; });
        // Grid 9 lies outside the 0 to 8 that a player may name and takes one row per player.
        PW_FUZZ_CHECK(g_grids->pool[9].GridRowCount() == int(players.size()), QString());
        PW_FUZZ_CHECK(mdlGlobals::NFLTeamCount >= 0 && mdlGlobals::NFLTeamCount <= 40, QString());
    }
    pwfuzz::EndInput();
    return 0;
}
