// The player table: every player the league can draft, with identity,
// projections, computed values and draft state; its file "Players.dat" and
// the auction price curve "Auction.dat", both in the program folder.
//
// In memory a record keeps the field types of the file, but natural
// alignment; the 464-byte packed little-endian file form is produced and
// read by PlayerRecordToBytes / PlayerRecordFromBytes, field by field.
#pragma once

#include <algorithm>
#include <array>
#include <iterator>
#include <cstdint>
#include <optional>
#include <QByteArray>
#include <QString>

namespace mdlPlayers {

// Widths of the fixed text fields (single-byte characters in the program's
// code page, padded on the right with spaces).
constexpr int kNameWidth = 32;
constexpr int kCodeWidth = 16;

struct PlayerData {
    int16_t Id = 0;                 // > 0: a used record; its slot is Id - 1
    char Last[kNameWidth];          // last name; a team defence's whole name
    char First[kNameWidth];         // first name; empty for a team defence
    char Pos[kCodeWidth];           // "QB", "RB", "WR", "TE", "PK", "DEF", "DB", "LB", "DL"
    int16_t PosRank = 0;            // rank by points within the baseline group
    char Team[kCodeWidth];          // NFL team abbreviation
    float PassComp = 0, PassAtt = 0, PassYards = 0, Pass300 = 0, PassTD = 0, PassInt = 0;
    float PassTDDist[6] = {};       // touchdown shares: 0-9, 10-19, 20-29, 30-39, 40-49, 50+ yards
    float RushAtt = 0, RushYards = 0, Rush100 = 0, RushTD = 0;
    float RushTDDist[6] = {};
    float RecAtt = 0, RecYards = 0, Rec100 = 0, RecTD = 0;
    float RecTDDist[6] = {};
    float FumblesLost = 0;
    float FieldGoalsMade = 0, FieldGoalsMissed = 0, ExtraPointsMade = 0, ExtraPointsMissed = 0;
    float FGMadeDist[4] = {};       // field-goal shares: 1-29, 30-39, 40-49, 50+ yards
    float FGMissDist[4] = {};
    float DefTD = 0, DefFumRec = 0, DefSacks = 0, DefSafeties = 0, DefPtsAllowed = 0, DefInt = 0,
          DefYdsAllowed = 0;
    float Reserved1[12] = {};       // kept and written back unchanged
    float Reserved2[10] = {};
    char IDPPosition[kCodeWidth];   // detailed position of an individual defender
    float IDPInt = 0, IDPPassDeflect = 0, IDPTackles = 0, IDPAssists = 0, IDPSacks = 0,
          IDPFumbles = 0;
    float Points = 0;               // projected season fantasy points
    int16_t ADP = 0;                // average draft position, overall pick number
    float VBD = 0;                  // points above the group's baseline
    float Auction = 0;              // auction value in money units
    float Reserved3 = 0;
    int16_t BaselineRank = 0;       // rank by points within the exact position
    int16_t Overall = 0;            // overall rank by VBD over the shown positions
    int16_t DraftedBy = 0;          // team index + 1 that drafted or kept him; 0 = in the pool
    int16_t DraftRound = 0;
    int16_t DraftPick = 0;

    // Every number 0, every text field blank (spaces).
    PlayerData()
    {
        std::fill(std::begin(Last), std::end(Last), ' ');
        std::fill(std::begin(First), std::end(First), ' ');
        std::fill(std::begin(Pos), std::end(Pos), ' ');
        std::fill(std::begin(Team), std::end(Team), ' ');
        std::fill(std::begin(IDPPosition), std::end(IDPPosition), ' ');
    }
};

// --- the file form of one record -----------------------------------------------
constexpr int kRecordSize = 464;
constexpr int kTableRecords = 1500;  // records of "Players.dat" (slots 0..1499)
constexpr int kTableSlots = 1501;    // slots of Players (0..1500)

// Byte offsets of the fields inside a file record.
namespace RecordOffset {
constexpr int Id = 0, Last = 2, First = 34, Pos = 66, PosRank = 82, Team = 84, PassComp = 100,
              PassAtt = 104, PassYards = 108, Pass300 = 112, PassTD = 116, PassInt = 120,
              PassTDDist = 124, RushAtt = 148, RushYards = 152, Rush100 = 156, RushTD = 160,
              RushTDDist = 164, RecAtt = 188, RecYards = 192, Rec100 = 196, RecTD = 200,
              RecTDDist = 204, FumblesLost = 228, FieldGoalsMade = 232, FieldGoalsMissed = 236,
              ExtraPointsMade = 240, ExtraPointsMissed = 244, FGMadeDist = 248, FGMissDist = 264,
              DefTD = 280, DefFumRec = 284, DefSacks = 288, DefSafeties = 292,
              DefPtsAllowed = 296, DefInt = 300, DefYdsAllowed = 304, Reserved1 = 308,
              Reserved2 = 356, IDPPosition = 396, IDPInt = 412, IDPPassDeflect = 416,
              IDPTackles = 420, IDPAssists = 424, IDPSacks = 428, IDPFumbles = 432, Points = 436,
              ADP = 440, VBD = 442, Auction = 446, Reserved3 = 450, BaselineRank = 454,
              Overall = 456, DraftedBy = 458, DraftRound = 460, DraftPick = 462;
}  // namespace RecordOffset

// The record exactly as it is held in memory, packed and little-endian, text
// fields as they stand (no scrambling): kRecordSize bytes.
QByteArray PlayerRecordToBytes(const PlayerData& p);
// The reverse; `bytes` must hold at least kRecordSize bytes from `offset`.
PlayerData PlayerRecordFromBytes(const QByteArray& bytes, qsizetype offset = 0);

// --- the table -----------------------------------------------------------------
using PlayerTable = std::array<PlayerData, kTableSlots>;
using AuctionCurveTable = std::array<int16_t, kTableSlots>;

inline PlayerTable Players;        // slots 0..PlayerCount - 1 are the players
inline int16_t PlayerCount = 0;
inline AuctionCurveTable AuctionCurve{};  // relative price of the player ranked k (0 = best)
// What the last ReadPlayerTable could not take from an existing
// "Players.dat" (damaged or missing records, a file it could not read);
// empty when it read the file whole or there was none. While it is set, the
// file holds more than the table, and SavePlayerTable asks before it
// replaces the file.
inline QString PlayerTableLoss;

// --- text fields -----------------------------------------------------------------
// The whole field as text (its full width, padding included).
template <std::size_t N> QString FieldText(const char (&field)[N]);
// The field with leading and trailing spaces removed.
template <std::size_t N> QString FieldTrimmed(const char (&field)[N]);
// Stores a text: converted to the code page, cut at the width, padded with spaces.
template <std::size_t N> void SetField(char (&field)[N], const QString& text);

QString FieldTextOf(const char* field, int width);
QString FieldTrimmedOf(const char* field, int width);
void SetFieldOf(char* field, int width, const QString& text);

template <std::size_t N> QString FieldText(const char (&field)[N]) { return FieldTextOf(field, int(N)); }
template <std::size_t N> QString FieldTrimmed(const char (&field)[N]) { return FieldTrimmedOf(field, int(N)); }
template <std::size_t N> void SetField(char (&field)[N], const QString& text) { SetFieldOf(field, int(N), text); }

// A fixed text field's bytes without its leading and trailing spaces.
struct FieldBytes {
    const char* p;
    int n;
};
inline FieldBytes FieldSpanOf(const char* field, int width)
{
    int b = 0, e = width;
    while (b < e && field[b] == ' ') ++b;
    while (e > b && field[e - 1] == ' ') --e;
    return {field + b, e - b};
}
template <std::size_t N> FieldBytes FieldSpan(const char (&field)[N]) { return FieldSpanOf(field, int(N)); }

// Removes leading and trailing spaces (spaces only, as the file routines do).
QString TrimSpaces(const QString& text);
QStringView TrimSpaces(QStringView text);

// --- the stored (scrambled) form of the text fields ----------------------------------
// Every character's single-byte code goes up (scramble) or down (unscramble)
// by kScrambleShift. A code that would leave the single-byte range makes the
// result empty (nothing).
constexpr int kScrambleShift = 1;
std::optional<QByteArray> ScrambleBytes(const QByteArray& plain);
std::optional<QByteArray> UnscrambleBytes(const QByteArray& stored);
// The same on texts (code page characters); UnscrambleText also removes
// leading and trailing spaces. A character out of range gives nothing.
std::optional<QString> ScrambleText(const QString& text);
std::optional<QString> UnscrambleText(const QString& text);

// --- file images -------------------------------------------------------------------
// The 1500 records of "Players.dat" for a table: slots 0..1499, text fields
// scrambled, draft fields 0, Id 0 for slots at or beyond `count`. Nothing (and
// *error set) when a text cannot be stored (a character whose code cannot be
// shifted, or a control character). `records` below 1500 gives only the
// file's first records.
std::optional<QByteArray> PlayerTableFileBytes(const PlayerTable& players, int count,
                                                QString* error = nullptr, int records = kTableRecords);
// Writes that image to `path`, replacing the file only when it was written whole.
bool WritePlayerTableFile(const QString& path, const PlayerTable& players, int count,
                          QString* error = nullptr);

// Fills `players` slots from a file image (texts unscrambled, trimmed and
// padded again) and counts the used records (Id above 0) into `count` (set
// to 0 first). The used records fill slots 0..count - 1 in file order, each
// with Id = its slot + 1, and the unused records read follow them, so an
// unused record before used ones loses nobody. A damaged record (a stored
// character out of range, or a control character in a text) is skipped and
// the records after it are still read; a number that is not finite reads as
// 0. The slots past those filled are untouched. False with *error when a
// record was skipped, the image is shorter than the file's 1500 records, or
// it holds no player; *incomplete then tells whether records of the file
// could not be read (skipped or missing), so that writing the table back
// would lose them.
bool ReadPlayerTableBytes(const QByteArray& image, PlayerTable& players, int16_t& count,
                          QString* error = nullptr, bool* incomplete = nullptr);

// "Auction.dat": 1500 little-endian int16, entries 0..1499 of the curve.
QByteArray AuctionFileBytes(const AuctionCurveTable& curve);
bool WriteAuctionFile(const QString& path, const AuctionCurveTable& curve, QString* error = nullptr);
// Fills entries from an image; a short image fills the entries it holds and
// gives false with *error. An image without a single price above 0 is no
// curve: false with *error, and the curve is left as it was.
bool ReadAuctionBytes(const QByteArray& image, AuctionCurveTable& curve, QString* error = nullptr);

// --- the program's operations on Players / AuctionCurve ------------------------------
// Start-up load: ReadPlayerTable, then the name index (ascending), then
// ReadAuctionTable; each step runs even when the one before failed.
void LoadPlayerTable();
// Writes Players to "Players.dat"; false (after the message) when it failed,
// the old file then being left as it was. While PlayerTableLoss is set it
// first asks whether to replace the file that was not read whole; No writes
// nothing (false, no further message).
bool SavePlayerTable();
// "Players.dat" -> Players / PlayerCount; a failure shows
// "Error Reading Player Table - " and the reason.
bool ReadPlayerTable();
// Players -> "Players.dat"; a failure shows "Error Writing Player Table - ".
bool WritePlayerTable();
// "Auction.dat" -> AuctionCurve; a failure shows "Error Reading Auction Table - ".
bool ReadAuctionTable();

}  // namespace mdlPlayers
