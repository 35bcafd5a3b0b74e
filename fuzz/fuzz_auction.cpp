// The auction curve ("Auction.dat"): any bytes as the file, then the
// auction values the curve gives a valued table.
#include "FuzzSupport.h"
#include "core/Calc.h"
#include "core/PlayerIndex.h"
#include "core/PlayerTable.h"
#include "core/Scoring.h"
#include "core/Settings.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    pwfuzz::Init();
    pwfuzz::SmallTable();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    mdlPlayers::AuctionCurve = {};
    QString error;
    if (!mdlPlayers::ReadAuctionBytes(pwfuzz::Bytes(data, size), mdlPlayers::AuctionCurve, &error))
        PW_FUZZ_CHECK(!error.isEmpty(), QString());
    mdlGlobals::Setup = mdlGlobals::DefaultSetup();
    mdlInput::Scoring = mdlInput::DefaultScoring();
    mdlCalc::Revalue();
    for (int s = 0; s < mdlPlayers::PlayerCount; ++s) {
        const float a = mdlPlayers::Players[size_t(s)].Auction;
        PW_FUZZ_CHECK(a == a, QString::number(s));  // never NaN
    }
    pwfuzz::EndInput();
    return 0;
}
