/*
 * Builds the about window: logo, title, a homepage and contact row, a hint text and a back button,
 * placed by percentages in a window of fixed size. The constructor creates the controls first,
 * then sets the window flags and fills in the texts, and centres the window last. After that it
 * only reacts: the back button and Escape both hide it, and a click on the contact copies that
 * text to the clipboard.
 */
#include "ui/UntInfo/UntInfo.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QStyle>
#include <QToolButton>

#include "ui/UntInfo/FitImage.h"
#include "ui/toolkit/services/MessageBoxes.h"
#include "ui/toolkit/widgets/PercentGridLayout.h"
#include "ui/toolkit/widgets/ShapeCircle.h"
#include "ui/toolkit/widgets/ShapeLine.h"
#include "ui/toolkit/widgets/ShapeRect.h"
#include "ui/toolkit/widgets/TagLabel.h"
#include "ui/toolkit/windows/GroupDialog.h"
#include "ui/toolkit/windows/ScreenPlacement.h"

using toolkit::makeGroupDialog;
using toolkit::PercentGridLayout;
using toolkit::SecondaryWindow;
using toolkit::showInfoBox;
using toolkit::TagLabel;

namespace {

// The homepage and contact line is set when the program is built.
const char* const HomepageAddress = SCOREBOARD_HOMEPAGE;
// Must be UTF-8 like the homepage, as buildControls decodes both with fromUtf8.
const char* const ContactNumber = SCOREBOARD_CONTACT;

// Labels do not break lines at a lone carriage return; a line feed they do.
QString forDisplay(const QString& text) {
    // "A\rB" comes out as two lines. A "\r\n" pair would become two line feeds and show an empty
    // line between.
    QString shown = text;
    shown.replace(QChar(u'\r'), QChar(u'\n'));
    return shown;
}

// Plain text always: no text of this window is markup.
template <typename Label>
Label* named(Label* label, const char* name, Qt::Alignment alignment) {
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(alignment);
    // Returns the type it was given, so a TagLabel keeps its clicked signal for the connect in
    // buildControls.
    return label;
}

}  // namespace

Tfrm_info::Tfrm_info(QWidget* owner) : SecondaryWindow(owner, Qt::Window, Placement::Centred) {
    setObjectName(QStringLiteral("frm_info"));
    setWindowTitle(QStringLiteral("关于"));
    setFixedSize(719, 480);
    buildControls();
    // Needs the labels that buildControls makes, as it writes into lbl_Pname and Text1.
    FormCreate();
    centre();
    makeGroupDialog(this);
}

void Tfrm_info::buildControls() {
    GridPanelLayout1 = new PercentGridLayout(3, 3, this);
    GridPanelLayout1->setObjectName(QStringLiteral("GridPanelLayout1"));
    GridPanelLayout1->setContentsMargins(0, 0, 0, 0);
    // Columns and rows each add up to 100. At 719x480 the middle column is about 413 pixels wide,
    // and the rows are about 90, 73 and 317 high.
    GridPanelLayout1->setColumnWeights({15.92, 57.40, 26.68});
    GridPanelLayout1->setRowWeights({18.75, 15.21, 66.04});

    Image1 = new FitImage(QPixmap(QStringLiteral(":/logo.png")), this);
    Image1->setObjectName(QStringLiteral("Image1"));
    lbl_Pname = named(new QLabel(this), "lbl_Pname", Qt::AlignLeft | Qt::AlignVCenter);

    g_Homepage = new QWidget(this);
    g_Homepage->setObjectName(QStringLiteral("g_Homepage"));
    auto* homepageLayout = new PercentGridLayout(1, 4, g_Homepage);
    homepageLayout->setContentsMargins(0, 0, 0, 0);
    // Two pairs of caption and value: of 719 pixels each caption gets about 108 and each value
    // about 252.
    homepageLayout->setColumnWeights({15, 35, 15, 35});
    homepageLayout->setRowWeights({100});
    const Qt::Alignment centred = Qt::AlignHCenter | Qt::AlignVCenter;
    Label2 = named(new QLabel(QStringLiteral("主页："), g_Homepage), "Label2", centred);
    lbl_url =
        named(new TagLabel(QString::fromUtf8(HomepageAddress), 0, g_Homepage), "lbl_url", centred);
    Label4 = named(new TagLabel(QStringLiteral("微信/Tel:"), 0, g_Homepage), "Label4", centred);
    lbl_tel =
        named(new TagLabel(QString::fromUtf8(ContactNumber), 0, g_Homepage), "lbl_tel", centred);
    homepageLayout->addControl(Label2, 0, 0);
    homepageLayout->addControl(lbl_url, 0, 1);
    homepageLayout->addControl(Label4, 0, 2);
    homepageLayout->addControl(lbl_tel, 0, 3);

    Text1 = named(new QLabel(this), "Text1", Qt::AlignLeft | Qt::AlignVCenter);

    Button1 = new QToolButton(this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setFixedSize(48, 48);
    Button1->setAutoRaise(true);
    Button1->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
    Button1->setIconSize(QSize(32, 32));

    GridPanelLayout1->addControl(Image1, 0, 0);
    GridPanelLayout1->addControl(lbl_Pname, 0, 1);
    // Spans all three columns, so the row's own grid divides the full window width and not just
    // the middle column.
    GridPanelLayout1->addControl(g_Homepage, 1, 0, 1, 3);
    GridPanelLayout1->addControl(Text1, 2, 1);
    GridPanelLayout1->addControl(Button1, 2, 2, 1, 1, Qt::AlignHCenter | Qt::AlignBottom);

    // lbl_url and Label4 take their clicks and do nothing with them.
    connect(lbl_tel, &TagLabel::clicked, this, &Tfrm_info::lbl_telClick);
    connect(Button1, &QToolButton::clicked, this, &Tfrm_info::Button1Click);
}

// setWindowFlags replaces the flags given to the base constructor and hides a window already on
// screen, so it belongs here, before the first show.
void Tfrm_info::FormCreate() {
    // A fixed single border: a title bar with the caption and a close button
    // only; the fixed size already rules out resizing.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    lbl_Pname->setText(ProductTitle);
    Text1->setText(forDisplay(HintText));
}

// Hides without a close event, so nothing here deletes the window, and its controls stay as they
// are.
void Tfrm_info::Button1Click() {
    hide();
}

void Tfrm_info::keyPressEvent(QKeyEvent* event) {
    // Only a bare Escape counts; with Shift or another modifier held, the key goes on to the base
    // class like the rest.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        Button1Click();
        return;
    }
    SecondaryWindow::keyPressEvent(event);
}

void Tfrm_info::lbl_telClick() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) {
        return;  // no clipboard on this platform: nothing to copy to
    }
    // Copies the text as the label holds it, into the ordinary clipboard and not the X11 selection
    // that a middle click pastes.
    clipboard->setText(lbl_tel->text(), QClipboard::Clipboard);
    showInfoBox(this, QStringLiteral("已复制"));
}
