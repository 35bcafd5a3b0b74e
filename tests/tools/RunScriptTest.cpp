// scripts/run.sh, the quick start: it shows the build's progress as the
// build goes, then starts the program. Run in a copy of the project folder
// whose dependency step, build and program are stand-ins.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// Creates the folders above the file as needed, and marks the file executable for its owner so
// that a script can start it directly. False when the file cannot be opened or its mode cannot be
// set.
bool Write(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.write(text);
    f.close();
    return f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
}

TEST(RunScript, ShowsTheBuildProgressThenStartsTheProgram)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString root = dir.path();
    ASSERT_TRUE(QDir().mkpath(root + "/scripts"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(PW_SOURCE_DIR "/scripts/run.sh"), root + "/scripts/run.sh"));
    ASSERT_TRUE(Write(root + "/scripts/deps.sh", "#!/usr/bin/env bash\nexit 0\n"));
    // This fake build prints two progress lines and then writes a program that echoes its
    // arguments. $* stands inside single quotes here, so it is filled in when that program runs
    // and not when it is written.
    ASSERT_TRUE(Write(root + "/scripts/build.sh",
                      "#!/usr/bin/env bash\n"
                      "echo '[1/2] Building CXX object draft/frmMain.cpp.o'\n"
                      "echo '[2/2] Linking CXX executable bin/pickwright'\n"
                      "mkdir -p build/bin\n"
                      "printf '#!/usr/bin/env bash\\necho \"started with $*\"\\n' > build/bin/pickwright\n"
                      "chmod +x build/bin/pickwright\n"));
    QProcess run;
    // One stream for output and errors, so the progress is found on either.
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QStringLiteral("bash"), {root + "/scripts/run.sh", QStringLiteral("--league")});
    ASSERT_TRUE(run.waitForFinished(30000));
    const QString out = QString::fromUtf8(run.readAll());
    EXPECT_EQ(run.exitCode(), 0) << out.toStdString();
    // indexOf gives -1 for a text that is absent. The first must be at 0 or later and each next
    // one further on, so the three checks prove both presence and order.
    const qsizetype building = out.indexOf(QLatin1String("[1/2] Building CXX object"));
    const qsizetype linking = out.indexOf(QLatin1String("[2/2] Linking"));
    const qsizetype started = out.indexOf(QLatin1String("started with --league"));
    EXPECT_GE(building, 0) << "the build's progress is shown:\n" << out.toStdString();
    EXPECT_GT(linking, building);
    EXPECT_GT(started, linking) << "then the program starts, with the script's arguments";
}

}  // namespace
