// One-line texts that may be wider than their place (long team names): they
// show as much as fits and end in an ellipsis when cut, never a cut letter.
#pragma once

#include <QComboBox>
#include <QLabel>

namespace pw {

// A one-line label that ends its text in "…" where the text is wider than
// the label, and then offers the whole text as its tool tip. text() is the
// whole text; a longer text never makes the label ask for more room than
// its minimum width.
class ElidedLabel : public QLabel {
public:
    using QLabel::QLabel;
    // What the label shows at its present width.
    QString ShownText() const;
    bool IsElided() const { return ShownText() != text(); }
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
};

// A drop-down list whose closed box ends the chosen entry in "…" where it is
// wider than the box (the whole entry as tool tip), and whose list opens wide
// enough for its longest entry, within the screen.
class ElidedComboBox : public QComboBox {
public:
    using QComboBox::QComboBox;
    QString ShownText() const;
    void showPopup() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    QRect TextRect() const;
};

}  // namespace pw
