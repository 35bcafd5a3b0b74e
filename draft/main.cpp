// Pickwright: the frame and Draft Status come up (Draft Status reads the
// settings file from the program folder and brings up the other windows),
// and the program runs until the frame is closed.
#include <memory>
#include <QApplication>

#include "draft/MDIMain.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pickwright"));

    std::unique_ptr<MDIMain> frame(MDIMain::Start());
    return app.exec();
}
