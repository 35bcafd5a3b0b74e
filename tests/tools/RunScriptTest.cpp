// scripts/run.sh, the quick start: it shows the build's progress as the
// build goes, then starts the program. Run in a copy of the project folder
// whose dependency step, build and program are stand-ins.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

namespace {

// Writes a script and marks it executable for its owner, so that it can be started by name. Parent
// folders are made first, as QFile doesn't create them. An existing file is overwritten; false
// means that opening it or setting its permissions failed.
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
    // Echoes its arguments, prints two progress lines and writes the program to be started. The
    // inner $* sits in single quotes, so it is expanded when that program runs, not here; the
    // doubled backslashes leave \n for printf to turn into line ends.
    ASSERT_TRUE(Write(root + "/scripts/build.sh",
                      "#!/usr/bin/env bash\n"
                      "echo \"build.sh asked for: $*\"\n"
                      "echo '[1/2] Building CXX object draft/frmMain.cpp.o'\n"
                      "echo '[2/2] Linking CXX executable bin/pickwright'\n"
                      "mkdir -p build/bin\n"
                      "printf '#!/usr/bin/env bash\\necho \"started with $*\"\\n' > build/bin/pickwright\n"
                      "chmod +x build/bin/pickwright\n"));
    QProcess run;
    // One stream for output and errors, so the positions compared below cover both.
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QStringLiteral("bash"), {root + "/scripts/run.sh", QStringLiteral("--league")});
    // False when bash could not be started as well as after 30 seconds.
    ASSERT_TRUE(run.waitForFinished(30000));
    const QString out = QString::fromUtf8(run.readAll());
    EXPECT_EQ(run.exitCode(), 0) << out.toStdString();
    const qsizetype building = out.indexOf(QLatin1String("[1/2] Building CXX object"));
    const qsizetype linking = out.indexOf(QLatin1String("[2/2] Linking"));
    const qsizetype started = out.indexOf(QLatin1String("started with --league"));
    // indexOf() gives -1 for a missing line, so this check and the two after it also fail if any
    // of the three is absent.
    EXPECT_GE(building, 0) << "the build's progress is shown:\n" << out.toStdString();
    EXPECT_GT(linking, building);
    EXPECT_GT(started, linking) << "then the program starts, with the script's arguments";
    EXPECT_TRUE(out.startsWith(QLatin1String("Pickwright quick start")))
        << "it says what it does from the first line:\n" << out.toStdString();
    // The line end right after the name shows that no further target was passed.
    EXPECT_TRUE(out.contains(QLatin1String("build.sh asked for: pickwright\n")))
        << "the quick start builds the program (and its files) alone, not the tests:\n"
        << out.toStdString();
}

// scripts/build.sh says what it does before CMake's configure step (which
// prints nothing for a while on a fresh clone), builds the targets it is
// given alone, and everything without any. CMake is a stand-in on PATH.
TEST(BuildScript, SaysWhatItDoesAndBuildsOnlyTheTargetsAskedFor)
{
    // Both cases run in the same folder, one after the other, so the second finds the build folder
    // the first one left.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString root = dir.path();
    ASSERT_TRUE(QDir().mkpath(root + "/scripts"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(PW_SOURCE_DIR "/scripts/build.sh"), root + "/scripts/build.sh"));
    // Logs each call's arguments. A configure call, known by -S as its first argument, also leaves
    // build/build.ninja behind, as a real one with Ninja would.
    ASSERT_TRUE(Write(root + "/fakebin/cmake",
                      "#!/usr/bin/env bash\n"
                      "echo \"cmake $*\" >> \"$PW_FAKE_LOG\"\n"
                      "if [ \"$1\" = -S ]; then echo '-- Configuring done'; mkdir -p build; touch build/build.ninja; fi\n"));
    // The order matters: the first case starts without a build folder and expects "Configuring",
    // the second finds build.ninja and expects "Checking". The \n in the second case's build
    // command shows that no --target follows.
    const struct { QStringList args; QString build; QString first; } cases[] = {
        {{QStringLiteral("pickwright")}, QStringLiteral("cmake --build build -j %1 --target pickwright"),
         QStringLiteral("Configuring the build in build/")},
        {{}, QStringLiteral("cmake --build build -j %1\n"), QStringLiteral("Checking the build configuration")},
    };
    // Takes the place of %1 in the expected command: with 8 threads, "cmake --build build -j 8
    // --target pickwright".
    const QString cores = QString::number(QThread::idealThreadCount());
    for (const auto& c : cases) {
        const QString log = root + "/cmake.log";
        QFile::remove(log);
        QProcess run;
        run.setProcessChannelMode(QProcess::MergedChannels);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PATH"), root + "/fakebin:" + env.value(QStringLiteral("PATH")));
        env.insert(QStringLiteral("PW_FAKE_LOG"), log);
        run.setProcessEnvironment(env);
        // An empty args list adds nothing, so the script then runs without any argument.
        run.start(QStringLiteral("bash"), QStringList{root + "/scripts/build.sh"} + c.args);
        ASSERT_TRUE(run.waitForFinished(30000));
        const QString out = QString::fromUtf8(run.readAll());
        EXPECT_EQ(run.exitCode(), 0) << out.toStdString();
        EXPECT_TRUE(out.startsWith(c.first)) << out.toStdString();
        EXPECT_TRUE(out.endsWith(QLatin1String("\nbuild\n"))) << "the last line names the build folder:\n"
                                                               << out.toStdString();
        QFile f(log);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString calls = QString::fromUtf8(f.readAll());
        // The log must begin with the configure call, which shows that it comes before the build,
        // and in the second case too, where the folder is already configured.
        EXPECT_TRUE(calls.startsWith(QLatin1String("cmake -S . -B build -G Ninja"))) << calls.toStdString();
        EXPECT_TRUE(calls.contains(c.build.arg(cores))) << calls.toStdString();
    }
}

}  // namespace
