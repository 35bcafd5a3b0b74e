// The data tool's projections CSV and its kickers' distance bands: any
// bytes as the two files (the players' CSV up to the first NUL byte, the
// bands after it; no NUL: no bands file), read into the player table.
#include "FuzzSupport.h"
#include "core/PlayerCsv.h"
#include "core/PlayerIndex.h"
#include "core/PlayerTable.h"

using namespace mdlPlayers;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    pwfuzz::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = pwfuzz::Bytes(data, size);
    const qsizetype nul = bytes.indexOf('\0');
    const QByteArray csv = nul < 0 ? bytes : bytes.left(nul);
    const QByteArray bands = nul < 0 ? QByteArray() : bytes.mid(nul + 1);
    PlayerCount = 0;
    QString error;
    if (ReadPlayerCsvBytes(csv, QStringLiteral("players.csv"), nul < 0 ? nullptr : &bands,
                           QStringLiteral("bands.csv"), &error)) {
        PW_FUZZ_CHECK(PlayerCount >= 0 && PlayerCount <= kTableRecords, QString::number(PlayerCount));
        for (int s = 0; s < PlayerCount; ++s) {
            PW_FUZZ_CHECK(Players[size_t(s)].Id == s + 1, QString::number(s));
            int16_t found = -1;
            PW_FUZZ_CHECK(FindPlayerKey(Players, GetPlayerKey(Players[size_t(s)]), &found), QString::number(s));
        }
        // The table the tool writes reads back (a table without players
        // with its message).
        if (const auto image = PlayerTableFileBytes(Players, PlayerCount)) {
            int16_t count = 0;
            const int16_t written = PlayerCount;
            PW_FUZZ_CHECK(ReadPlayerTableBytes(*image, Players, count) == (written > 0), QString());
            PW_FUZZ_CHECK(count == written, QString());
        }
    } else {
        PW_FUZZ_CHECK(!error.isEmpty(), QString());
    }
    pwfuzz::EndInput();
    return 0;
}
