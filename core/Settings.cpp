#include "core/Settings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <variant>
#include <QFile>

#include "core/IniFile.h"
#include "base/Numbers.h"
#include "base/Platform.h"
#include "widgets/Seams.h"

namespace mdlGlobals {

namespace {

const QString kSetup = QStringLiteral("Setup");
const QString kTeamNames = QStringLiteral("Team Names");
const QString kTeamCaps = QStringLiteral("Team Caps");
const QString kPickOrder = QStringLiteral("Pick Order");
const QString kFormInfo = QStringLiteral("Form Info");
const QString* const kSections[] = {&kSetup, &kTeamNames, &kTeamCaps, &kPickOrder, &kFormInfo};

constexpr int kTeams = SetupData::kMaxTeams;
constexpr int kRounds = SetupData::kMaxRounds;

using FieldPtr = std::variant<int16_t SetupData::*, float SetupData::*, double SetupData::*,
                              bool SetupData::*>;

struct SetupKey {
    const char* key;
    const char* fallback;
    FieldPtr field;
};

// Section "Setup", in the order the file keeps them.
const SetupKey kSetupKeys[] = {
    {"NumTeams", "12", &SetupData::NumTeams},
    {"NumRounds", "16", &SetupData::NumRounds},
    {"StartersQB", "1", &SetupData::StartersQB},
    {"StartersRB", "2", &SetupData::StartersRB},
    {"StartersWR", "3", &SetupData::StartersWR},
    {"StartersTE", "1", &SetupData::StartersTE},
    {"StartersPK", "1", &SetupData::StartersPK},
    {"StartersDef", "1", &SetupData::StartersDef},
    {"StartersFlex", "0", &SetupData::StartersFlex},
    {"StartersDB", "0", &SetupData::StartersDB},
    {"StartersLB", "0", &SetupData::StartersLB},
    {"StartersDL", "0", &SetupData::StartersDL},
    {"FlexRB", "2", &SetupData::FlexRB},
    {"FlexWR", "3", &SetupData::FlexWR},
    {"FlexTE", "1", &SetupData::FlexTE},
    {"TeamNumber", "1", &SetupData::TeamNumber},
    {"DraftTimer", "120", &SetupData::DraftTimer},
    {"WarningAt", "10", &SetupData::WarningAt},
    {"CountDownAt", "5", &SetupData::CountDownAt},
    {"DefTeamCap", "200.00", &SetupData::DefTeamCap},
    {"FudgeFactor", "0.00", &SetupData::FudgeFactor},
    {"MinBid", "1.00", &SetupData::MinBid},
    {"AuctionSupport", "NO", &SetupData::AuctionSupport},
    {"ShowIDP", "YES", &SetupData::ShowIDP},
    {"CombineTEWR", "NO", &SetupData::CombineTEWR},
    {"GroupByPos", "NO", &SetupData::GroupByPos},
    {"DisableSound", "NO", &SetupData::DisableSound},
};

struct FormKey {
    const char* name;  // key prefix: "<name> Top", ... "<name> Visible"
    FormInfo SetupData::*field;
    const char* visible;  // default of the flag key
};

// Section "Form Info", in the order the file keeps them (not the order of
// the record's fields).
const FormKey kFormKeys[] = {
    {"Player Pool", &SetupData::PlayerPool, "YES"},
    {"Team Data", &SetupData::TeamData, "YES"},
    {"Team Stats", &SetupData::TeamStats, "YES"},
    {"Draft Status", &SetupData::DraftStatus, "YES"},
    {"Draft Summary", &SetupData::DraftSummary, "YES"},
    {"Keeper List", &SetupData::KeeperList, "NO"},
};

const char* const kFormParts[4] = {" Top", " Left", " Height", " Width"};
int32_t FormInfo::*const kFormFields[4] = {&FormInfo::Top, &FormInfo::Left, &FormInfo::Height,
                                           &FormInfo::Width};

QString teamKey(int n) { return QStringLiteral("Team") + pw::FormatInt(n); }
QString roundKey(int r) { return QStringLiteral("Round ") + pw::FormatInt(r); }

QString flagText(bool v) { return v ? QStringLiteral("YES") : QStringLiteral("NO"); }

// A value that does not fit its field stops the read.
struct ReadFailure {
    QString description;
};

[[noreturn]] void outOfRange(const QString& section, const QString& key)
{
    throw ReadFailure{QStringLiteral("the value of \"%1\" in [%2] is out of range").arg(key, section)};
}

class Reader {
public:
    explicit Reader(const pw::IniFile& file) : file_(file) {}

    QString text(const QString& section, const QString& key, const QString& fallback) const
    {
        return mdlINIFile::ReadINIString(file_, section, key, fallback);
    }

    // A number beyond a double's range is out of range like any other.
    double number(const QString& section, const QString& key, const QString& fallback) const
    {
        const std::optional<double> v = pw::LeadingNumberInRange(text(section, key, fallback));
        if (!v) outOfRange(section, key);
        return *v;
    }

    int16_t int16(const QString& section, const QString& key, const QString& fallback) const
    {
        auto v = pw::ToInt16(number(section, key, fallback));
        if (!v) outOfRange(section, key);
        return *v;
    }

    int32_t int32(const QString& section, const QString& key, const QString& fallback) const
    {
        auto v = pw::ToInt32(number(section, key, fallback));
        if (!v) outOfRange(section, key);
        return *v;
    }

    float single(const QString& section, const QString& key, const QString& fallback) const
    {
        double d = number(section, key, fallback);
        if (!std::isfinite(d) || std::fabs(d) > double(std::numeric_limits<float>::max()))
            outOfRange(section, key);
        return float(d);
    }

    double dbl(const QString& section, const QString& key, const QString& fallback) const
    {
        double d = number(section, key, fallback);
        if (!std::isfinite(d)) outOfRange(section, key);
        return d;
    }

    bool flag(const QString& section, const QString& key, const QString& fallback) const
    {
        return pw::AsciiEqualNoCase(text(section, key, fallback).trimmed(), u"YES");
    }

private:
    const pw::IniFile& file_;
};

// "1, 2, ..., n" or "n, ..., 2, 1"; empty when n is below 1.
QString teamList(int n, bool ascending)
{
    QStringList parts;
    for (int i = 1; i <= n; ++i) parts << pw::FormatInt(ascending ? i : n + 1 - i);
    return parts.join(QStringLiteral(", "));
}

// Reads the settings from the file into s, which holds the defaults on
// entry. Returns false with the reason when a damaged value stopped the read.
//
// The fields read before a failure keep what was read; the fields after it
// are not read and keep the defaults they held on entry. Either way the
// record is then brought within the limits the rest of the program needs:
// the team and round counts, the user's team, and the used pick-order
// entries, each of which either came from the file and names a team of the
// league or is taken from the snake order of the final team count.
bool readFrom(const pw::IniFile& file, SetupData& s, QString* failure)
{
    Reader in(file);
    // How many slots of each round were read from the file (or from its
    // default text); the others are filled in afterwards.
    std::array<int, kRounds> slotsRead{};
    bool ok = true;
    try {
        for (const SetupKey& k : kSetupKeys) {
            const QString key = QLatin1String(k.key);
            const QString def = QLatin1String(k.fallback);
            std::visit(
                [&](auto field) {
                    using T = std::remove_reference_t<decltype(s.*field)>;
                    if constexpr (std::is_same_v<T, int16_t>) s.*field = in.int16(kSetup, key, def);
                    else if constexpr (std::is_same_v<T, float>) s.*field = in.single(kSetup, key, def);
                    else if constexpr (std::is_same_v<T, double>) s.*field = in.dbl(kSetup, key, def);
                    else s.*field = in.flag(kSetup, key, def);
                },
                k.field);
        }

        // Limits. A team count above the table's size also discards the
        // file's pick order, which was made for another league.
        bool defaultOrder = false;
        if (s.NumTeams > kTeams) { s.NumTeams = kTeams; defaultOrder = true; }
        if (s.NumTeams < 1) s.NumTeams = 1;
        if (s.NumRounds > kRounds) s.NumRounds = kRounds;
        if (s.NumRounds < 1) s.NumRounds = 1;
        if (s.TeamNumber > kTeams) s.TeamNumber = 1;
        if (s.DraftTimer > 30000) s.DraftTimer = 30000;

        for (int n = 1; n <= kTeams; ++n) {
            s.TeamNames[n - 1] = in.text(kTeamNames, teamKey(n), QStringLiteral("Team ") + pw::FormatInt(n)).trimmed();
            s.TeamCaps[n - 1] = in.dbl(kTeamCaps, teamKey(n), QStringLiteral("0"));
        }

        const int n = s.NumTeams;
        const QString ascending = teamList(n, true);
        const QString descending = teamList(n, false);
        for (int r = 1; r <= kRounds; ++r) {
            const QString& def = IsOddNumber(r) ? ascending : descending;
            const QString text = defaultOrder ? def : in.text(kPickOrder, roundKey(r), def);
            const QStringList parts = text.split(QLatin1Char(','));
            for (int slot = 0; slot < n; ++slot) {
                if (slot >= parts.size())
                    throw ReadFailure{QStringLiteral("\"%1\" in [%2] holds fewer than %3 team numbers")
                                          .arg(roundKey(r), kPickOrder, pw::FormatInt(n))};
                auto v = pw::ToInt16(pw::LeadingNumber(parts[slot]));
                if (!v) outOfRange(kPickOrder, roundKey(r));
                s.PickOrder[r - 1][slot] = *v;
                slotsRead[r - 1] = slot + 1;
            }
        }

    } catch (const ReadFailure& e) {
        if (failure) *failure = e.description;
        s.NumTeams = 10;
        s.NumRounds = 10;
        s.TeamNumber = 1;
        s.DraftTimer = 120;
        ok = false;
    }

    // A window's placement belongs to no league: one that cannot be read
    // gives that window its default view, and the league stays as read.
    if (ok) {
        for (const FormKey& f : kFormKeys) {
            FormInfo& form = s.*(f.field);
            const QString name = QLatin1String(f.name);
            try {
                FormInfo read = form;
                for (int i = 0; i < 4; ++i)
                    read.*kFormFields[i] = in.int32(kFormInfo, name + QLatin1String(kFormParts[i]), QStringLiteral("0"));
                form = read;
            } catch (const ReadFailure& e) {
                if (ok && failure) *failure = e.description;
                ok = false;
                form.Top = form.Left = form.Height = form.Width = 0;
            }
            const QString visible = in.text(kFormInfo, name + QStringLiteral(" Visible"), QLatin1String(f.visible));
            form.Visible = pw::AsciiEqualNoCase(visible, u"YES");
        }
    }

    SecureSetup(s, &slotsRead);
    return ok;
}

QString setupFilePath() { return pw::ProgramFile(kSetupFileName); }

}  // namespace

void SecureSetup(SetupData& s, const std::array<int, SetupData::kMaxRounds>* slotsRead)
{
    s.NumTeams = int16_t(std::clamp<int>(s.NumTeams, 1, kTeams));
    s.NumRounds = int16_t(std::clamp<int>(s.NumRounds, 1, kRounds));
    // The clock and its two sounds within what the Setup window accepts:
    // 0..30000 seconds, the sounds within the clock.
    s.DraftTimer = int16_t(std::clamp<int>(s.DraftTimer, 0, 30000));
    s.WarningAt = int16_t(std::clamp<int>(s.WarningAt, 0, s.DraftTimer));
    s.CountDownAt = int16_t(std::clamp<int>(s.CountDownAt, 0, s.DraftTimer));
    // Money is never negative nor more than the money cells show.
    auto money = [](double& v, double max) { v = std::isnan(v) ? 0 : std::clamp(v, 0.0, max); };
    money(s.DefTeamCap, SetupData::kMaxMoney);
    money(s.FudgeFactor, SetupData::kMaxFudgeFactor);
    money(s.MinBid, SetupData::kMaxMoney);
    for (double& cap : s.TeamCaps) money(cap, SetupData::kMaxMoney);
    // The user's own team must be one of the league's, or none.
    if (s.TeamNumber < 0) s.TeamNumber = 0;
    if (s.TeamNumber > s.NumTeams) s.TeamNumber = 1;

    // A round that was not read whole, or a round in use with a slot that
    // names no team of the league, is replaced by a whole snake round: a
    // slot mended on its own could give one team two picks in the round and
    // another none.
    const int n = s.NumTeams;
    for (int r = 1; r <= kRounds; ++r) {
        bool repair = slotsRead && (*slotsRead)[size_t(r - 1)] < n;
        if (!repair && r <= s.NumRounds)
            for (int slot = 1; slot <= n && !repair; ++slot) {
                const int16_t team = s.PickOrder[size_t(r - 1)][size_t(slot - 1)];
                repair = team < 1 || team > n;
            }
        if (repair)
            for (int slot = 1; slot <= n; ++slot) s.PickOrder[size_t(r - 1)][size_t(slot - 1)] = SnakePick(r, slot, n);
    }
}

bool ReadSetupFrom(const pw::IniFile& file, SetupData& Setup, QString* failure)
{
    return readFrom(file, Setup, failure);
}

SetupData DefaultSetup()
{
    SetupData s{};
    readFrom(pw::IniFile{}, s, nullptr);
    return s;
}

bool ReadSetupFile(SetupData& Setup)
{
    SetupData s = DefaultSetup();
    pw::IniFile file;
    QString failure;
    bool ok = file.Load(setupFilePath(), &failure);
    // A file that is there but holds none of the settings' sections (a
    // damaged file, or one in an encoding it does not name) is read as
    // nothing, and said so.
    if (ok && !file.IsBlank()
        && std::none_of(std::begin(kSections), std::end(kSections),
                        [&](const QString* name) { return file.HasSection(*name); })) {
        ok = false;
        failure = QStringLiteral("the file holds no settings (none of its lines is a section of them)");
    }
    if (ok) {
        ok = readFrom(file, s, &failure);
    } else {
        // Nothing could be read: the defaults, with the fallback league.
        s.NumTeams = 10;
        s.NumRounds = 10;
        s.TeamNumber = 1;
        s.DraftTimer = 120;
        SnakeOrder(s, s.NumTeams);
    }
    Setup = s;
    if (!ok) pw::Msg::Show(QStringLiteral("Error Reading Setup File - ") + failure);
    return ok;
}

void WriteSetupInto(pw::IniFile& file, const SetupData& Setup)
{
    const SetupData& s = Setup;
    for (const SetupKey& k : kSetupKeys) {
        QString value = std::visit(
            [&](auto field) -> QString {
                using T = std::remove_cvref_t<decltype(s.*field)>;
                if constexpr (std::is_same_v<T, int16_t>) return pw::FormatInt(s.*field);
                else if constexpr (std::is_same_v<T, float>) return pw::FormatSingle(s.*field);
                else if constexpr (std::is_same_v<T, double>) return pw::FormatDouble(s.*field);
                else return flagText(s.*field);
            },
            k.field);
        file.SetValue(kSetup, QLatin1String(k.key), value);
    }

    for (int n = 1; n <= kTeams; ++n) {
        file.SetValue(kTeamNames, teamKey(n), s.TeamNames[n - 1]);
        file.SetValue(kTeamCaps, teamKey(n), pw::FormatDouble(s.TeamCaps[n - 1]));
    }

    for (int r = 1; r <= kRounds; ++r) {
        QStringList parts;
        for (int16_t team : s.PickOrder[r - 1]) parts << pw::FormatInt(team);
        file.SetValue(kPickOrder, roundKey(r), parts.join(QStringLiteral(", ")));
    }

    // "Num Forms" has always been 4, whatever the number of windows.
    file.SetValue(kFormInfo, QStringLiteral("Num Forms"), QStringLiteral("4"));
    for (const FormKey& f : kFormKeys) {
        const FormInfo& form = s.*(f.field);
        const QString name = QLatin1String(f.name);
        for (int i = 0; i < 4; ++i)
            file.SetValue(kFormInfo, name + QLatin1String(kFormParts[i]), pw::FormatInt(form.*kFormFields[i]));
        file.SetValue(kFormInfo, name + QStringLiteral(" Visible"), flagText(form.Visible));
    }
}

bool WriteSetupFile(const SetupData& Setup)
{
    // A write that was killed halfway left its new file beside the settings
    // file; it goes now, also when these settings are the ones on disk and
    // nothing is written.
    QFile::remove(pw::WholeFileTempPath(setupFilePath()));
    pw::IniFile file;
    QString error;
    // Whatever else the file holds is kept, so one that cannot be read is
    // not replaced.
    if (!file.Load(setupFilePath(), &error)) {
        pw::Msg::Show(QStringLiteral("Error Writing Setup File - ") + error);
        return false;
    }
    const QByteArray before = file.ToBytes();
    WriteSetupInto(file, Setup);
    // A file that already holds these settings is left as it is (a league
    // read with the settings in force writes nothing).
    if (file.ToBytes() == before) return true;
    if (!file.Save(setupFilePath(), &error)) {
        pw::Msg::Show(QStringLiteral("Error Writing Setup File - ") + error);
        return false;
    }
    return true;
}

}  // namespace mdlGlobals
