// The scoring rules ("Scoring.dat"): any bytes as the file. A whole record
// is written back bit for bit (a value that is not finite as 0), and every
// position is scored by it to a finite number of points.
#include <cmath>
#include <cstring>
#include <QtEndian>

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
        const QByteArray back = mdlInput::ScoringFileBytes(*read);
        for (int i = 0; i < mdlInput::kScoringFields; ++i) {
            const uint32_t bits = qFromLittleEndian<uint32_t>(bytes.constData() + 4 * i);
            float v;
            std::memcpy(&v, &bits, 4);
            const QByteArray want = std::isfinite(v) ? bytes.mid(4 * i, 4) : QByteArray(4, '\0');
            PW_FUZZ_CHECK(back.mid(4 * i, 4) == want, QString::number(i));
        }
        mdlInput::Scoring = *read;
        for (int s = 0; s < mdlPlayers::PlayerCount; ++s) {
            mdlCalc::CalcFantasyPoints(mdlPlayers::Players[size_t(s)]);
            PW_FUZZ_CHECK(std::isfinite(mdlPlayers::Players[size_t(s)].Points), QString::number(s));
        }
    }
    pwfuzz::EndInput();
    return 0;
}
