/*
 * Turns three radio buttons and two page boxes into a print mode and page range that are handed
 * over through mdlGlobals. The constructor reads those globals to restore the earlier choice and
 * cmdPrint_Click writes them, so they carry state both from one opening to the next and back to
 * the caller. PrintPageCount has to be set before the dialog opens, because the typed pages are
 * measured against it. Print closes the dialog once its checks pass, while Cancel and Esc share
 * reject, which clears the mode.
 */
#include "print/frmPrintDialog.h"

#include <algorithm>
#include <memory>
#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>

#include "core/Globals.h"
#include "base/Numbers.h"
#include "base/Platform.h"
#include "widgets/GridPrint.h"
#include "widgets/Seams.h"

namespace {

// A page box's number: its leading number rounded half to even; nothing
// when it lies outside 1..count (an empty box and a huge number included).
bool PageNumber(const QString& text, int count, int16_t& page)
{
    // An exact half goes to the even neighbour: "2.5" gives page 2, "3.5" gives page 4, and "0.5"
    // becomes 0 and is refused below.
    const double v = pw::RoundHalfEven(pw::LeadingNumber(text));
    // Written as a negated "inside" test so that NaN, which fails every comparison, is refused
    // too. It is made on the double because casting a value that int16_t cannot hold is undefined;
    // on refusal, page keeps what the caller put in it.
    if (!(v >= 1 && v <= count)) return false;
    page = int16_t(v);
    return true;
}
}  // namespace

frmPrintDialog::frmPrintDialog(QWidget* parent) : ModalWindow(parent)
{
    setObjectName(QStringLiteral("frmPrintDialog"));
    setWindowTitle(QStringLiteral("Print Dialog"));
    // CustomizeWindowHint drops the default title bar buttons and only the title is asked for
    // again, so the dialog is left through its own buttons or Esc.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);

    // The design's places, laid out by the font so no caption is cut.
    Frame2 = new QGroupBox(QStringLiteral("Page Range"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto* grid = new QGridLayout(Frame2);
    grid->setHorizontalSpacing(Twips(90));
    grid->setVerticalSpacing(Twips(90));
    const char* captions[3] = {"All Pages", "Current Page", "Pages"};
    for (int i = 0; i < 3; ++i) {
        optPrint[i] = new QRadioButton(QString::fromLatin1(captions[i]), Frame2);
        optPrint[i]->setObjectName(QStringLiteral("optPrint_%1").arg(i));
        // Changing the choice sends toggled twice, once for the button going off and once for the
        // one coming on; only the second is acted on.
        connect(optPrint[i], &QRadioButton::toggled, this, [this](bool on) {
            if (on) optPrint_Click();
        });
    }
    // The first two choices span all five columns, so their captions do not set the width of
    // column 0 and the page boxes stay close to "Pages".
    grid->addWidget(optPrint[0], 0, 0, 1, 5, Qt::AlignLeft);
    grid->addWidget(optPrint[1], 1, 0, 1, 5, Qt::AlignLeft);
    grid->addWidget(optPrint[2], 2, 0);
    auto pageBox = [this](const char* name) {
        auto* box = new QLineEdit(QStringLiteral("1"), Frame2);
        box->setObjectName(QString::fromLatin1(name));
        box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Room for three digits in the font in use plus 12 pixels, and at least 315 twips (21
        // pixels at 96 dpi).
        box->setFixedWidth(std::max(Twips(315), box->fontMetrics().horizontalAdvance(QStringLiteral("000")) + 12));
        box->setEnabled(false);
        return box;
    };
    txtPage1 = pageBox("txtPage1");
    Label1 = new QLabel(QStringLiteral("to"), Frame2);
    Label1->setObjectName(QStringLiteral("Label1"));
    txtPage2 = pageBox("txtPage2");
    grid->addWidget(txtPage1, 2, 1);
    grid->addWidget(Label1, 2, 2);
    grid->addWidget(txtPage2, 2, 3);
    grid->setColumnStretch(4, 1);

    auto button = [this](const char* caption, const char* name) {
        auto* b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setMinimumSize(Twips(1095), Twips(375));
        // Push buttons in a QDialog are auto-default, so Enter would press whichever one has the
        // focus. With that off, Enter goes to cmdPrint, the one default button.
        b->setAutoDefault(false);
        return b;
    };
    cmdPrint = button("Print", "cmdPrint");
    cmdPrint->setDefault(true);
    cmdPrintSetup = button("Print Setup", "cmdPrintSetup");
    cmdCancel = button("Cancel", "cmdCancel");
    connect(cmdPrint, &QPushButton::clicked, this, &frmPrintDialog::cmdPrint_Click);
    connect(cmdPrintSetup, &QPushButton::clicked, this, &frmPrintDialog::cmdPrintSetup_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmPrintDialog::cmdCancel_Click);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(Twips(225));
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdPrintSetup);
    buttons->addWidget(cmdCancel);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(Twips(240), Twips(180), Twips(240), Twips(180));
    box->setSpacing(Twips(225));
    box->addWidget(Frame2);
    box->addLayout(buttons);
    box->setSizeConstraint(QLayout::SetFixedSize);

    // the last choice
    if (mdlGlobals::PrintMode == 3) {
        optPrint[2]->setChecked(true);
        txtPage1->setText(pw::FormatInt(mdlGlobals::PrintFirstPage));
        txtPage2->setText(pw::FormatInt(mdlGlobals::PrintLastPage));
    } else if (mdlGlobals::PrintMode == 1) {
        optPrint[0]->setChecked(true);
    } else {
        // Mode 0 ends here as well, so after a cancelled dialog the next one opens on "Current
        // Page".
        optPrint[1]->setChecked(true);
    }
    // Called directly as well, so the page boxes match the restored choice without relying on the
    // signals sent by setChecked.
    optPrint_Click();
}

frmPrintDialog::~frmPrintDialog()
{
}

void frmPrintDialog::ShowModal(QWidget* owner)
{
    frmPrintDialog w(owner);
    RunModal(w);
}

void frmPrintDialog::optPrint_Click()
{
    const bool range = optPrint[2]->isChecked();
    txtPage1->setEnabled(range);
    txtPage2->setEnabled(range);
}

void frmPrintDialog::cmdPrint_Click()
{
    bool failed = false;
    if (optPrint[2]->isChecked()) {
        // The mode is set before the boxes are checked. If a check fails the dialog stays open,
        // and a later Cancel still puts the mode back to 0.
        mdlGlobals::PrintMode = 3;
        const int count = mdlGlobals::PrintPageCount;
        const QString range = QStringLiteral(" (Range 1 - ") + pw::FormatInt(count) + QStringLiteral(")");
        int16_t first = 0, last = 0;
        const bool firstOk = PageNumber(txtPage1->text(), count, first);
        if (!firstOk) pw::Msg::Show(QStringLiteral("Error - Invalid First Page Number") + range);
        // Both boxes are checked whatever the first gave, so two bad entries bring two messages.
        const bool lastOk = PageNumber(txtPage2->text(), count, last);
        if (!lastOk) pw::Msg::Show(QStringLiteral("Error - Invalid Last Page Number") + range);
        // A range that runs backwards would print nothing: it is refused as
        // well, and kept by neither page.
        const bool backwards = firstOk && lastOk && first > last;
        if (backwards) {
            pw::Msg::Show(QStringLiteral("Error - Invalid Page Range (First Page After Last Page)"));
            txtPage1->setFocus();
            txtPage1->selectAll();
        } else {
            // One good box is kept even when the other is refused: with 12 pages, "3" and "15"
            // store 3 as the first page, leave PrintLastPage as it was and keep the dialog open.
            if (firstOk) mdlGlobals::PrintFirstPage = first;
            if (lastOk) mdlGlobals::PrintLastPage = last;
        }
        failed = !firstOk || !lastOk || backwards;
    } else if (optPrint[1]->isChecked()) {
        mdlGlobals::PrintMode = 2;
    } else {
        mdlGlobals::PrintMode = 1;
    }
    if (!failed) done(QDialog::Accepted);
}

void frmPrintDialog::cmdPrintSetup_Click()
{
    if (OnPrintSetup) {
        OnPrintSetup();
        return;
    }
    if (pw::Seams::TestMode()) return;
    std::unique_ptr<QPrintDialog> dialog = PrintSetupDialog(this);
    // The result is not looked at, because the dialog itself writes an accepted choice into the
    // printer it was given.
    dialog->exec();
}

std::unique_ptr<QPrintDialog> frmPrintDialog::PrintSetupDialog(QWidget* parent)
{
    // the printer and its settings for the printouts that follow
    auto dialog = std::make_unique<QPrintDialog>(&pw::AppPrinter(), parent);
    dialog->setWindowTitle(QStringLiteral("Print Setup"));
    dialog->setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog->setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog->setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    // Its accept button keeps the choice of printer; it prints nothing, so
    // it is not called "Print".
    for (QDialogButtonBox* box : dialog->findChildren<QDialogButtonBox*>())
        if (QPushButton* ok = box->button(QDialogButtonBox::Ok)) ok->setText(QStringLiteral("OK"));
    return dialog;
}

void frmPrintDialog::cmdCancel_Click() { reject(); }

void frmPrintDialog::reject()
{
    // Cleared before the base class ends the modal loop, so the caller already finds 0 when
    // ShowModal returns.
    mdlGlobals::PrintMode = 0;
    QDialog::reject();
}
