// Pickwright: the frame comes up maximised, the league settings are read
// from the settings file in the program folder, and the program runs until
// the frame is closed.
#include <QApplication>

#include "core/Globals.h"
#include "core/Settings.h"
#include "draft/MDIMain.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pickwright"));

    MDIMain frame;
    frame.show();
    mdlGlobals::ReadSetupFile(mdlGlobals::Setup);
    return app.exec();
}
