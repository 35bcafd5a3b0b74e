#include "Fixtures.h"

#include <memory>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "core/Platform.h"

namespace pwtest {

QString SharedDataDir()
{
#ifdef PW_SHARED_DATA_DIR
    QFileInfo fi(QStringLiteral(PW_SHARED_DATA_DIR));
    if (fi.isDir() && QFileInfo(fi.filePath() + "/players-2025.csv").exists())
        return fi.absoluteFilePath();
#endif
    return {};
}

QString FreshProgramFolder()
{
    static std::unique_ptr<QTemporaryDir> dir;
    dir = std::make_unique<QTemporaryDir>();
    pw::SetProgramFolder(dir->path());
    return dir->path();
}

}  // namespace pwtest
