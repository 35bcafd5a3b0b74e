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
        pwfuzz::ExpectSameSetup(first, second, false);
    }
    pwfuzz::EndInput();
    return 0;
}
