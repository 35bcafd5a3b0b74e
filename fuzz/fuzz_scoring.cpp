// The scoring rules ("Scoring.dat"): any bytes as the file. A whole record
// is written back bit for bit, and every position is scored by it.
#include "FuzzSupport.h"
#include "core/Calc.h"
#include "core/PlayerTable.h"
#include "core/Scoring.h"
#include "core/Settings.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    pwfuzz::Init();
    pwfuzz::SmallTable();
    mdlGlobals::Setup = mdlGlobals::DefaultSetup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = pwfuzz::Bytes(data, size);
    const std::optional<mdlInput::ScoringSettings> read = mdlInput::ScoringFromBytes(bytes);
    PW_FUZZ_CHECK(read.has_value() == (bytes.size() >= mdlInput::kScoringFileSize), QString());
    if (read) {
        PW_FUZZ_CHECK(mdlInput::ScoringFileBytes(*read) == bytes.left(mdlInput::kScoringFileSize), QString());
        mdlInput::Scoring = *read;
        for (int s = 0; s < mdlPlayers::PlayerCount; ++s) mdlCalc::CalcFantasyPoints(mdlPlayers::Players[size_t(s)]);
    }
    pwfuzz::EndInput();
    return 0;
}
