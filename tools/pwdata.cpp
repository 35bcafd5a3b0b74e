// pwdata: makes the program's own data files.
//
//   pwdata defaults <folder>
//       the default set: Players.dat, Auction.dat, Scoring.dat and the six
//       sounds, written into <folder> (made when missing)
//   pwdata csv <players.csv> <kicker-bands.csv> <Players.dat>
//       a player table from a league's own projections (see data/README.md)
//   pwdata summary <Players.dat>
//       players per position and the best of each under the standard scoring
#include <cstdio>
#include <QCoreApplication>
#include <QDir>
#include <QStringList>

#include "tools/DataSet.h"
#include "tools/Import.h"

namespace {

int usage()
{
    std::fputs("usage: pwdata defaults <folder>\n"
               "       pwdata csv <players.csv> <kicker-bands.csv> <Players.dat>\n"
               "       pwdata summary <Players.dat>\n",
               stderr);
    return 2;
}

int failed(const QString& what)
{
    std::fprintf(stderr, "pwdata: %s\n", qPrintable(what));
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) return usage();
    const QString& command = args[0];
    QString error;

    if (command == QLatin1String("defaults") && args.size() == 2) {
        if (!QDir().mkpath(args[1])) return failed(QStringLiteral("cannot make the folder ") + args[1]);
        if (!pwdata::WriteDefaultSet(args[1], &error)) return failed(error);
        return 0;
    }
    if (command == QLatin1String("csv") && args.size() == 4) {
        int count = 0;
        if (!pwdata::ConvertCsv(args[1], args[2], args[3], &count, &error)) return failed(error);
        std::printf("%d players written to %s\n", count, qPrintable(args[3]));
        return 0;
    }
    if (command == QLatin1String("summary") && args.size() == 2) {
        QString text;
        if (!pwdata::Summary(args[1], &text, &error)) return failed(error);
        std::fputs(qPrintable(text), stdout);
        return 0;
    }
    return usage();
}
