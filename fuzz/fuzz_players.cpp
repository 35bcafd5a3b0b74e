// The player table ("Players.dat"): any bytes as the file (a whole file, or
// the records of one cut short, as a damaged disk leaves it). What was read
// is indexed and searched, written and read back, and valued as the program
// values it, as after the Setup window.
#include <memory>

#include "FuzzSupport.h"
#include "core/Calc.h"
#include "core/PlayerIndex.h"
#include "core/PlayerTable.h"
#include "core/Scoring.h"
#include "core/Settings.h"

using namespace mdlPlayers;

namespace {
std::unique_ptr<PlayerTable> g_back;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    pwfuzz::Init();
    g_back = std::make_unique<PlayerTable>();
    mdlGlobals::Setup = mdlGlobals::DefaultSetup();
    mdlInput::Scoring = mdlInput::DefaultScoring();
    for (int k = 0; k < kTableSlots; ++k) AuctionCurve[size_t(k)] = int16_t(k < 300 ? 300 - k : 0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = pwfuzz::Bytes(data, size);
    Players = PlayerTable{};
    QString error;
    // A failed read keeps the records read before it, counted.
    if (!ReadPlayerTableBytes(bytes, Players, PlayerCount, &error)) PW_FUZZ_CHECK(!error.isEmpty(), QString());
    PW_FUZZ_CHECK(PlayerCount >= 0 && PlayerCount <= kTableRecords, QString::number(PlayerCount));
    for (int s = 0; s < PlayerCount; ++s) PW_FUZZ_CHECK(Players[size_t(s)].Id == s + 1, QString::number(s));

    SortPlayerIndex(Players, NameOrder, kKeyName, PlayerCount - 1, false);
    for (int s = 0; s < PlayerCount; ++s) {
        int16_t found = -1;
        const QString key = GetPlayerKey(Players[size_t(s)]);
        PW_FUZZ_CHECK(FindPlayerKey(Players, key, &found), key);
        PW_FUZZ_CHECK(GetPlayerKey(Players[size_t(found)]) == key, key);
    }

    // Written, its players read back as they were (the file's first
    // records, and an unused one after them).
    const int records = std::min<int>(PlayerCount + 1, kTableRecords);
    if (const auto written = PlayerTableFileBytes(Players, PlayerCount, nullptr, records)) {
        PW_FUZZ_CHECK(written->size() == qsizetype(kRecordSize) * records, QString());
        int16_t count = 0;
        ReadPlayerTableBytes(*written, *g_back, count);
        PW_FUZZ_CHECK(count == PlayerCount, QString::number(count));
        for (int s = 0; s < records; ++s) {
            PlayerData a = Players[size_t(s)];
            a.DraftedBy = a.DraftRound = a.DraftPick = 0;
            if (s >= PlayerCount) a.Id = 0;
            PW_FUZZ_CHECK(PlayerRecordToBytes(a) == PlayerRecordToBytes((*g_back)[size_t(s)]), QString::number(s));
        }
    }

    mdlCalc::Revalue();
    pwfuzz::EndInput();
    return 0;
}
