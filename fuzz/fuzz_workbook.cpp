// The VBD spreadsheet (".xls"): any bytes as the workbook, its worksheet
// "Input" read and its overall block parsed as File > Open imports it.
#include "FuzzSupport.h"
#include "core/VbdImport.h"
#include "core/XlsReader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    pwfuzz::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    pw::XlsSheet sheet;
    QString error;
    if (pw::ReadXlsSheet(pwfuzz::Bytes(data, size), QStringLiteral("Input"), &sheet, &error)) {
        std::vector<mdlGlobals::ImportedPlayer> players;
        if (!mdlGlobals::ParseVBDSheet(sheet, 74, false, &players, &error)) PW_FUZZ_CHECK(!error.isEmpty(), QString());
        PW_FUZZ_CHECK(players.size() <= 800, QString::number(players.size()));
    } else {
        PW_FUZZ_CHECK(!error.isEmpty(), QString());
    }
    pwfuzz::EndInput();
    return 0;
}
