// The settings file ("Pickwright.ini"): any bytes read as the INI file and
// into the settings record. The record must come out within what the
// program relies on, and writing it and reading it back must give it again.
#include "FuzzSupport.h"
#include "core/IniFile.h"
#include "core/Settings.h"

using mdlGlobals::SetupData;

namespace {

SetupData ReadFrom(const QByteArray& bytes, QString* failure)
{
    static const SetupData defaults = mdlGlobals::DefaultSetup();
    pw::IniFile file;
    file.SetBytes(bytes);
    SetupData s = defaults;
    if (!mdlGlobals::ReadSetupFrom(file, s, failure)) PW_FUZZ_CHECK(!failure->isEmpty(), QString());
    return s;
}

void ExpectSame(const SetupData& a, const SetupData& b)
{
    PW_FUZZ_CHECK(a.NumTeams == b.NumTeams && a.NumRounds == b.NumRounds && a.TeamNumber == b.TeamNumber &&
                      a.DraftTimer == b.DraftTimer && a.WarningAt == b.WarningAt && a.CountDownAt == b.CountDownAt,
                  QString());
    PW_FUZZ_CHECK(a.ShowIDP == b.ShowIDP && a.CombineTEWR == b.CombineTEWR && a.GroupByPos == b.GroupByPos &&
                      a.DisableSound == b.DisableSound && a.AuctionSupport == b.AuctionSupport,
                  QString());
    for (float SetupData::*f : {&SetupData::StartersQB, &SetupData::StartersRB, &SetupData::StartersWR,
                                &SetupData::StartersTE, &SetupData::StartersPK, &SetupData::StartersDef,
                                &SetupData::StartersFlex, &SetupData::StartersDB, &SetupData::StartersLB,
                                &SetupData::StartersDL, &SetupData::FlexRB, &SetupData::FlexWR, &SetupData::FlexTE})
        PW_FUZZ_CHECK(pwfuzz::SameSingle(a.*f, b.*f), QString());
    for (double SetupData::*f : {&SetupData::DefTeamCap, &SetupData::FudgeFactor, &SetupData::MinBid})
        PW_FUZZ_CHECK(pwfuzz::SameDouble(a.*f, b.*f), QString());
    for (int t = 0; t < SetupData::kMaxTeams; ++t) {
        PW_FUZZ_CHECK(a.TeamNames[size_t(t)] == b.TeamNames[size_t(t)],
                      a.TeamNames[size_t(t)] + QStringLiteral(" / ") + b.TeamNames[size_t(t)]);
        PW_FUZZ_CHECK(pwfuzz::SameDouble(a.TeamCaps[size_t(t)], b.TeamCaps[size_t(t)]), QString());
    }
    for (int r = 0; r < a.NumRounds; ++r)
        for (int t = 0; t < a.NumTeams; ++t)
            PW_FUZZ_CHECK(a.PickOrder[size_t(r)][size_t(t)] == b.PickOrder[size_t(r)][size_t(t)], QString());
    for (auto f : {&SetupData::PlayerPool, &SetupData::TeamData, &SetupData::DraftStatus, &SetupData::TeamStats,
                   &SetupData::DraftSummary, &SetupData::KeeperList})
        PW_FUZZ_CHECK(a.*f == b.*f, QString());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    pwfuzz::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = pwfuzz::Bytes(data, size);
    QString failure;
    const SetupData first = ReadFrom(bytes, &failure);
    pwfuzz::CheckSetup(first);
    if (failure.isEmpty()) {
        // Written into the same file (whatever else it holds stays) and
        // read again: the same league, and once more the same again.
        pw::IniFile file;
        file.SetBytes(bytes);
        mdlGlobals::WriteSetupInto(file, first);
        QString again;
        const SetupData second = ReadFrom(file.ToBytes(), &again);
        PW_FUZZ_CHECK(again.isEmpty(), again);
        ExpectSame(first, second);
    }
    pwfuzz::EndInput();
    return 0;
}
