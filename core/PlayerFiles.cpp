// The program's own player table and auction curve files, with the
// messages a failure shows.
#include <QFile>

#include "core/PlayerIndex.h"
#include "core/PlayerTable.h"
#include "base/Platform.h"
#include "widgets/Seams.h"

namespace mdlPlayers {

namespace {
// `error` is written without a test for null, so callers must pass a real string.
bool readWhole(const QString& path, QByteArray* data, QString* error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = f.errorString();
        return false;
    }
    *data = f.readAll();
    // A read that breaks off still returns its first bytes; without this check they would be
    // parsed as the whole file.
    if (f.error() != QFileDevice::NoError) {
        *error = f.errorString();
        return false;
    }
    return true;
}
}  // namespace

bool ReadPlayerTable()
{
    QByteArray image;
    QString error;
    // The bytes are parsed only after a whole read, and whichever step fails has set `error`, so
    // one message serves both.
    if (!readWhole(pw::ProgramFile(QStringLiteral("Players.dat")), &image, &error)
        || !ReadPlayerTableBytes(image, Players, PlayerCount, &error)) {
        pw::Msg::Show(QStringLiteral("Error Reading Player Table - ") + error);
        return false;
    }
    return true;
}

bool WritePlayerTable()
{
    QString error;
    if (!WritePlayerTableFile(pw::ProgramFile(QStringLiteral("Players.dat")), Players, PlayerCount, &error)) {
        pw::Msg::Show(QStringLiteral("Error Writing Player Table - ") + error);
        return false;
    }
    return true;
}

bool ReadAuctionTable()
{
    QByteArray image;
    QString error;
    if (!readWhole(pw::ProgramFile(QStringLiteral("Auction.dat")), &image, &error)
        || !ReadAuctionBytes(image, AuctionCurve, &error)) {
        pw::Msg::Show(QStringLiteral("Error Reading Auction Table - ") + error);
        return false;
    }
    return true;
}

// The sort works on Players and PlayerCount and so must follow the read. Results are not passed
// on: after a failed read, which has shown its message, the sort and the auction read still run.
void LoadPlayerTable()
{
    ReadPlayerTable();
    SortPlayerIndex(Players, NameOrder, kKeyName, PlayerCount - 1, false);
    ReadAuctionTable();
}

bool SavePlayerTable()
{
    return WritePlayerTable();
}

}  // namespace mdlPlayers
