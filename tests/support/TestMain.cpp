// Test entry point: one QApplication on the offscreen platform, a fixed
// font DPI, and a fresh temporary program folder so no test touches the
// files of a real installation.
#include <clocale>
#include <cstdlib>
#include <gtest/gtest.h>
#include <QApplication>
#include <QLocale>
#include <QTemporaryDir>

#include "base/Platform.h"

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!qEnvironmentVariableIsSet("QT_FONT_DPI")) qputenv("QT_FONT_DPI", "96");
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsSet("PW_TEST_LOCALE")) {
        // A comma-decimal locale for the C library and for Qt alike.
        std::setlocale(LC_ALL, "");
        QLocale::setDefault(QLocale(QString::fromLocal8Bit(qgetenv("PW_TEST_LOCALE"))));
    }
    QTemporaryDir folder;
    pw::SetProgramFolder(folder.path());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
