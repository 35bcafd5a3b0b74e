// Catches the item views' complaint about an editor handed to a view that
// did not open it (a grid's views share one delegate: only the view that
// owns an editor may commit or close it). Installed for a scope; every
// other message goes on to the handler that was there before.
#pragma once

#include <string>
#include <QStringList>
#include <QtGlobal>

namespace pwtest {

class ForeignEditorWarnings {
public:
    ForeignEditorWarnings()
    {
        Caught().clear();
        previous_ = qInstallMessageHandler(&ForeignEditorWarnings::Handle);
    }
    ~ForeignEditorWarnings() { qInstallMessageHandler(previous_); }
    ForeignEditorWarnings(const ForeignEditorWarnings&) = delete;
    ForeignEditorWarnings& operator=(const ForeignEditorWarnings&) = delete;

    // The complaints since the catcher was installed.
    static QStringList& Caught()
    {
        static QStringList caught;
        return caught;
    }
    // How many, and the first, for a failure message.
    static std::string Summary()
    {
        const QStringList& c = Caught();
        return c.isEmpty() ? std::string() : std::to_string(c.size()) + " times: " + c.first().toStdString();
    }

private:
    static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (message.contains(QLatin1String("does not belong to this view"))) {
            Caught().append(message);
            return;
        }
        if (previous_) previous_(type, context, message);
    }
    static inline QtMessageHandler previous_ = nullptr;
};

}  // namespace pwtest
