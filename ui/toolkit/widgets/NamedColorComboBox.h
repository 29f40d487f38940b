// A drop-down of the named web colours, each with a swatch and its name.
//
// The list runs from Aliceblue to Yellowgreen in alphabetical order and ends
// with Null (fully transparent). Setting a colour selects the first entry
// of exactly that ARGB value, so Aqua wins over Cyan; a value no entry has
// leaves the selection alone.
//
// The open list is at least as wide as its longest name needs in the font it
// is shown with, so no name is cut; each swatch has a thin grey border, so
// White shows on the white list and Null as an empty frame.
#pragma once

#include <QComboBox>
#include <QList>
#include <QRgb>
#include <QString>

namespace toolkit {

struct NamedColor {
    QString name;  // shown name, first letter capital: "Aliceblue"
    QRgb argb;
};

class NamedColorComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit NamedColorComboBox(QWidget* parent = nullptr);

    // The entries in list order.
    static const QList<NamedColor>& namedColors();

    // ARGB of the selected entry.
    QRgb color() const;
    // Selects the first entry equal to argb; false (selection kept) if none.
    bool setColor(QRgb argb);

    // Sized here, not once at construction: the font can change until then.
    void showPopup() override;
};

}  // namespace toolkit
