// The settings dialog: its window and layout, what it shows when it is
// created, what OK writes and applies, and that Cancel and close only hide.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <numeric>

#include "config/IniFile.h"
#include "support/BoardHome.h"
#include "support/BoardParts.h"
#include "support/BoardProbe.h"
#include "support/Child.h"
#include "support/ModalAnswer.h"
#include "ui/UntMain/UntMain.h"
#include "ui/UntSet/UntSet.h"
#include "ui/toolkit/widgets/ChoiceGroup.h"
#include "ui/toolkit/widgets/NamedColorComboBox.h"
#include "ui/toolkit/widgets/NumberBox.h"
#include "ui/toolkit/widgets/PercentGridLayout.h"
#include "ui/toolkit/widgets/ShapeRect.h"
#include "ui/toolkit/widgets/TagLabel.h"
#include "ui/untTimer/untTimer.h"

using toolkit::NamedColorComboBox;
using toolkit::NumberBox;

namespace {

// Every key OK writes, in its order, with values unlike any default. The
// colours are named ones, so the drop-downs can show them.
QStringList distinctSettings() {
    // The file stores colours as signed decimals, so the cast to qint32 matters: blue, 0xFF0000FF,
    // becomes -16776961 and not 4278190335.
    auto color = [](QRgb argb) { return QString::number(qint32(argb)); };
    return {
        "fqqat1=0",
        "name1=王一",
        "name2=Bo",
        "Term1=东队",
        "Term2=West",
        "MatchName=Cup 2",
        "mode=0",
        "Color=" + color(0xFF0000FF),         // blue
        "Color_Font=" + color(0xFFFF0000),    // red
        "Color_B_J=" + color(0xFF000080),     // navy
        "Color_Win=" + color(0xFFFFA500),     // orange
        "Color_fqq=" + color(0xFF800080),     // purple
        "Color_Line=" + color(0xFF008080),    // teal
        "Color_L=" + color(0xFFC0C0C0),       // silver
        "Color_Score=" + color(0xFF800000),   // maroon
        "Color_BJ=" + color(0xFF808000),      // olive
        "Color_Person=" + color(0xFF00FF00),  // lime
        "Color_Term=" + color(0xFFFFD700),    // gold
        "PauseSeconds=30",
        "RestSeconds=90",
        "Size_person=51",
        "Size_BJ=52",
        "Size_Score=120",
        "Size_Bottom=17",
        "Size_Term=46",
        "Size_T=53",
        "Size_Timer=81",
        "percent1=10",
        "percent2=20",
        "percent3=60",
        "percent4=10",
    };
}

// The file as the program writes it: header, entries, an empty line.
QString fileOf(const QStringList& lines) {
    // The line "mode=1" gives "[SYS]\r\nmode=1\r\n\r\n". open() writes its files without that last
    // empty line, so a comparison with this text also shows that the program has rewritten the
    // file.
    return "[SYS]\r\n" + lines.join("\r\n") + "\r\n\r\n";
}

}  // namespace

// Each test gets its own home folder. open() writes the configuration, starts a board on it and
// fetches its settings dialog. Tests then change controls, found by setting key or by object name,
// and follow OK, Cancel or close into four places: the file, the store in memory, the match rules
// and the board's labels. Failing saves are made by putting a file where the Documents folder
// belongs. The last tests check the table of settings and the dialog without a board.
class TestSettings : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void commandCreatesDialogOnceAndKeepsIt();
    void windowIsFixedModelessAndCentred();
    void controlsSitInTheirCells();

    void firstOpeningShowsDialogDefaults();
    void okWithoutChangeWritesAllKeysInOrder();
    void okRoundTripsEveryKey();
    void sizeOutOfRangeIsClamped_data();
    void sizeOutOfRangeIsClamped();
    void modeOutOfRangeShowsNearestMatchLength_data();
    void modeOutOfRangeShowsNearestMatchLength();
    void colourNotNamedKeepsDesignSelection_data();
    void colourNotNamedKeepsDesignSelection();
    void firstServerKeyKeepsItsSpelling();
    void okNormalisesBoxesBeingEdited();
    void longTextSurvivesOkAndRestart_data();
    void longTextSurvivesOkAndRestart();
    void cancelAndCloseKeepEditsAndWriteNothing();
    void escIsCancel_data();
    void escIsCancel();
    void failedSaveKeepsDialogOpenAndBoardUnchanged();
    void failedSaveLeavesNothingForALaterFlush();
    void okShowsOnBoardAndStrip();
    void controlsFoundByKey();
    void tabOrderFollowsTheRows();
    void readOrderFollowsTheRows();
    void positionsMustEachBeUsedOnce_data();
    void positionsMustEachBeUsedOnce();
    void dialogAloneSignalsOnlyASavedOk();
    void hidingHandsTheKeyboardBack_data();
    void hidingHandsTheKeyboardBack();

private:
    // Writes section SYS with the given lines (when any), then starts the
    // board and creates the dialog as the board's command does.
    void open(const QStringList& lines = {});
    QString configPath() const { return m_home->configPath(); }
    QString fileText() const;
    NumberBox* numberBox(const QString& key) const;
    NamedColorComboBox* colorBox(const QString& key) const;

    // Declared ahead of the board, so the folder outlives it in the implicit destruction order as
    // well.
    std::unique_ptr<BoardHome> m_home;
    std::unique_ptr<Tfrmmain> m_board;
    // Not owned here: the board destroys it. It is null until open() has run, and it dangles after
    // a board is reset until it is cleared or fetched anew.
    Tfrm_set* m_dialog = nullptr;
};

void TestSettings::init() {
    m_home = std::make_unique<BoardHome>();
}

void TestSettings::cleanup() {
    m_board.reset();  // takes the dialog with it
    m_dialog = nullptr;
    m_home.reset();
}

// The file has to be written before openBoard(), since board and dialog take their values from it
// when they are created. With no lines no file is made, which is the state of a first start.
void TestSettings::open(const QStringList& lines) {
    if (!lines.isEmpty()) {
        QFile file(configPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        // In the system's code page, as the board writes it: the Wine run's
        // is 936, which holds these tests' Chinese names.
        const QString text = "[SYS]\r\n" + lines.join("\r\n") + "\r\n";
        QStringEncoder encode(QStringConverter::System);
        const QByteArray bytes = encode(text);
        // Decodes the bytes again and compares, since a character missing from the code page would
        // be replaced without an error. The test then stops here instead of failing later on a
        // wrong name.
        QVERIFY2(QString(QStringDecoder(QStringConverter::System)(bytes)) == text,
                 "the system code page cannot hold this test's file");
        file.write(bytes);
    }
    m_board = openBoard();
    m_dialog = BoardProbe::settingsDialog(*m_board);
}

QString TestSettings::fileText() const {
    QFile file(configPath());
    if (!file.open(QIODevice::ReadOnly)) {
        // An unreadable file gives an empty text, so the comparisons in the tests simply fail.
        return {};
    }
    QStringDecoder decode(QStringConverter::System);
    return decode(file.readAll());
}

// The controls are found through the dialog's own table of settings.
NumberBox* TestSettings::numberBox(const QString& key) const {
    // QLatin1String only points at its characters, so the bytes need a named owner that lives
    // through the lookup. The result is null if the key's control is of another kind.
    const QByteArray name = key.toLatin1();
    return qobject_cast<NumberBox*>(m_dialog->control(QLatin1String(name)));
}

NamedColorComboBox* TestSettings::colorBox(const QString& key) const {
    // The same named owner for the bytes as in numberBox, for the colour drop-downs.
    const QByteArray name = key.toLatin1();
    return qobject_cast<NamedColorComboBox*>(m_dialog->control(QLatin1String(name)));
}

// Starts the board without open(), which would already have created the dialog; the first check
// needs the state before the command was ever used.
void TestSettings::commandCreatesDialogOnceAndKeepsIt() {
    m_board = openBoard();
    QVERIFY(parts::frm_set(m_board) == nullptr);

    parts::Action_set(m_board)->trigger();
    // A QPointer turns null when its object is destroyed, so a dialog that was deleted and made
    // anew could not pass for the first one.
    QPointer<Tfrm_set> first = parts::frm_set(m_board);
    QVERIFY(first);
    QVERIFY(first->isVisible());
    QCOMPARE(first->parentWidget(), m_board.get());

    // Edits survive hiding; the command shows the same dialog again.
    child<QLineEdit>(first, "name2")->setText("Zed");
    first->btn_backClick();
    parts::Action_set(m_board)->trigger();
    QCOMPARE(parts::frm_set(m_board), first.data());
    QVERIFY(first->isVisible());
    QCOMPARE(child<QLineEdit>(first, "name2")->text(), QString("Zed"));

    // OK keeps the dialog as well: the edit reaches the board's label, and the command afterwards
    // finds the same object.
    first->btn_okClick();
    QCOMPARE(parts::p2(m_board)->text(), QString("Zed"));
    parts::Action_set(m_board)->trigger();
    QCOMPARE(parts::frm_set(m_board), first.data());
}

void TestSettings::hidingHandsTheKeyboardBack_data() {
    QTest::addColumn<int>("way");
    QTest::newRow("OK") << 0;
    QTest::newRow("Cancel") << 1;
    QTest::newRow("title bar close") << 2;
}

void TestSettings::hidingHandsTheKeyboardBack() {
    // The board's shortcuts work only while it is active; nothing but the
    // program hands the keyboard back when no window manager runs.
    QFETCH(int, way);
    m_board = openBoard();
    // The board must be shown, because a hidden window could not become active again at the end.
    m_board->show();
    parts::Action_set(m_board)->trigger();
    Tfrm_set* dialog = parts::frm_set(m_board);
    // Activation is reported later by the window system, so this waits for it. Without this step
    // the last check could pass although the dialog never had the keyboard.
    QTRY_COMPARE(QApplication::activeWindow(), dialog);
    switch (way) {
        case 0:
            dialog->btn_okClick();
            break;
        case 1:
            dialog->btn_backClick();
            break;
        default:
            dialog->close();
            break;
    }
    QVERIFY(dialog->isHidden());
    QTRY_COMPARE(QApplication::activeWindow(), m_board.get());
}

void TestSettings::windowIsFixedModelessAndCentred() {
    open();
    QCOMPARE(m_dialog->parentWidget(), m_board.get());
    QVERIFY(m_dialog->isWindow());
    QCOMPARE(m_dialog->windowTitle(), QString("设置"));
    QCOMPARE(m_dialog->windowModality(), Qt::NonModal);
    const Qt::WindowFlags flags = m_dialog->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    // Minimum and maximum size are equal, which is what makes the window fixed.
    QCOMPARE(m_dialog->minimumSize(), QSize(698, 480));
    QCOMPARE(m_dialog->maximumSize(), QSize(698, 480));

    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog));
    QCOMPARE(m_dialog->size(), QSize(698, 480));
    const QPoint screenCentre = m_dialog->screen()->availableGeometry().center();
    // Frame and title bar count in the centring, and their size is known only once the window is
    // on screen. The 2 pixels, x and y together, leave room for the rounding when sizes are
    // halved.
    const QPoint centre = m_dialog->frameGeometry().center();
    QVERIFY2((centre - screenCentre).manhattanLength() <= 2,
             qPrintable(QString("centre %1,%2 on screen centre %3,%4")
                            .arg(centre.x())
                            .arg(centre.y())
                            .arg(screenCentre.x())
                            .arg(screenCentre.y())));
}

// Works out each cell from the percentages on its own and compares it with the place Qt gave the
// widgets, so a change to the dialog's layout needs the same change in the numbers here.
void TestSettings::controlsSitInTheirCells() {
    open();
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog));

    const std::vector<double> columns{12.59, 14.95, 20.50, 24.52, 12.46, 14.99};
    const std::vector<double> rows{8.85, 8.77, 8.70, 8.61, 8.52, 8.43,
                                   8.32, 8.21, 8.10, 7.97, 7.83, 7.69};
    auto cell = [&](int column, int row, int span = 1) {
        auto edge = [](const std::vector<double>& weights, int index, int length) {
            // Divides by the real sum of the weights, as the columns add up to 100.01. Column 1
            // begins at 12.59 / 100.01 * 698, rounded to 88, and row 1 at 8.85 / 100 * 480,
            // rounded to 42. Edges are rounded, not widths, so neighbouring cells meet without
            // gaps.
            const double total = std::accumulate(weights.begin(), weights.end(), 0.0);
            const double before = std::accumulate(weights.begin(), weights.begin() + index, 0.0);
            return int(std::lround(before / total * length));
        };
        const QPoint topLeft(edge(columns, column, 698), edge(rows, row, 480));
        const QPoint end(edge(columns, column + span, 698), edge(rows, row + 1, 480));
        // QRect's corner constructor counts the bottom right pixel as inside, hence one less than
        // the next cell's edge. The first cell runs from 0,0 to 87,41.
        return QRect(topLeft, end - QPoint(1, 1));
    };
    auto near = [](QPoint a, QPoint b) { return (a - b).manhattanLength() <= 2; };

    struct Expected {
        int row, column;
        QString caption;
        QWidget* control;
        QSize size;
    };
    const QSize edit(100, 32), color(110, 32);
    const Tfrm_set& d = *m_dialog;
    // Row and column are those of the caption; its control is looked for one column further right.
    // The control's size must match exactly, while its centre may be off by the tolerance of
    // `near`.
    const Expected expected[] = {
        {0, 0, "赛制", child<QComboBox>(&d, "cbb_mode"), edit},
        {0, 2, "字体色", child<NamedColorComboBox>(&d, "Color_Font"), color},
        {0, 4, "队伍字号", child<NumberBox>(&d, "Size_Term"), edit},
        {1, 0, "首局发球权", child<toolkit::ChoiceGroup>(&d, "rbg_fqq"), {100, 44}},
        {1, 2, "背景色", child<NamedColorComboBox>(&d, "color_back"), color},
        {1, 4, "选手字号", child<NumberBox>(&d, "Size_person"), edit},
        {2, 0, "参赛队1", child<QLineEdit>(&d, "term1"), edit},
        {2, 2, "底部比局底色", child<NamedColorComboBox>(&d, "Color_B_J"), color},
        {2, 4, "比局字号", child<NumberBox>(&d, "Size_BJ"), edit},
        {3, 0, "参赛队2", child<QLineEdit>(&d, "term2"), edit},
        {3, 2, "底部胜方底色", child<NamedColorComboBox>(&d, "Color_win"), color},
        {3, 4, "比分字号", child<NumberBox>(&d, "Size_Score"), edit},
        {4, 0, "选手1", child<QLineEdit>(&d, "name1"), edit},
        {4, 2, "底部隔离条色", child<NamedColorComboBox>(&d, "Color_Line"), color},
        {4, 4, "底部字号", child<NumberBox>(&d, "Size_Bottom"), edit},
        {5, 0, "选手2", child<QLineEdit>(&d, "name2"), edit},
        {5, 2, "比局字体色", child<NamedColorComboBox>(&d, "Color_BJ"), color},
        {5, 4, "行1占比", child<NumberBox>(&d, "percent1"), edit},
        {6, 0, "比赛名称", child<QLineEdit>(&d, "MatchName"), edit},
        {6, 2, "比分字体色", child<NamedColorComboBox>(&d, "Color_Score"), color},
        {6, 4, "行2占比", child<NumberBox>(&d, "percent2"), edit},
        {7, 0, "暂停", child<NumberBox>(&d, "nb_pause"), edit},
        {7, 2, "选手字体色", child<NamedColorComboBox>(&d, "Color_Person"), color},
        {7, 4, "行3占比", child<NumberBox>(&d, "percent3"), edit},
        {8, 0, "局间休息", child<NumberBox>(&d, "nb_rest"), edit},
        {8, 2, "参赛队字体色", child<NamedColorComboBox>(&d, "Color_Term"), color},
        {8, 4, "行4占比", child<NumberBox>(&d, "percent4"), edit},
        {9, 0, "计时字号", child<NumberBox>(&d, "Size_Timer"), edit},
        {9, 2, "发球权", child<NamedColorComboBox>(&d, "Color_fqq"), color},
        {9, 4, "T-字号", child<NumberBox>(&d, "Size_T"), edit},
        {10, 2, "线条色", child<NamedColorComboBox>(&d, "Color_L"), color},
    };
    const QList<QLabel*> labels = m_dialog->findChildren<QLabel*>();
    // One label per entry: a caption added to the dialog but not to this table fails here.
    QCOMPARE(labels.size(), int(std::size(expected)));
    for (const Expected& e : expected) {
        const auto caption = std::find_if(labels.begin(), labels.end(),
                                          [&](QLabel* l) { return l->text() == e.caption; });
        QVERIFY2(caption != labels.end(), qPrintable(e.caption));
        const QRect captionCell = cell(e.column, e.row);
        QVERIFY2(near((*caption)->geometry().topLeft(), captionCell.topLeft()) &&
                     near((*caption)->geometry().bottomRight(), captionCell.bottomRight()),
                 qPrintable(e.caption));
        QVERIFY((*caption)->alignment() & Qt::AlignHCenter);

        QCOMPARE(e.control->size(), e.size);
        QVERIFY2(near(e.control->geometry().center(), cell(e.column + 1, e.row).center()),
                 qPrintable(e.caption));
    }

    // Row 11 belongs to the button strip alone, across all six columns.
    QVERIFY(near(parts::g_btns(m_dialog)->geometry().topLeft(), cell(0, 11, 6).topLeft()));
    QVERIFY(near(parts::g_btns(m_dialog)->geometry().bottomRight(), cell(0, 11, 6).bottomRight()));
    // The strip's columns: 17.07, 18.42, 19.89, 21.46, 23.16 of its width.
    const int stripWidth = parts::g_btns(m_dialog)->width();
    auto stripX = [&](double percent) { return int(std::lround(percent / 100.0 * stripWidth)); };
    QVERIFY(std::abs(parts::btn_ok(m_dialog)->x() - stripX(17.07)) <= 1);
    QVERIFY(std::abs(parts::btn_ok(m_dialog)->width() - stripX(18.42)) <= 2);
    // Cancel starts after a margin, the OK button and the gap: 17.07 + 18.42 + 19.89 = 55.38
    // percent. In a strip 698 pixels wide that is 387.
    QVERIFY(std::abs(parts::btn_back(m_dialog)->x() - stripX(17.07 + 18.42 + 19.89)) <= 1);
    QVERIFY(std::abs(parts::btn_back(m_dialog)->width() - stripX(21.46)) <= 2);
    QCOMPARE(parts::btn_ok(m_dialog)->text(), QString("确定"));
    QCOMPARE(parts::btn_back(m_dialog)->text(), QString("取消"));
}

// Without a file, board and dialog fall back on different defaults: the board plays best of seven
// while the dialog shows best of five. Opening the dialog must not even these out; only OK does.
void TestSettings::firstOpeningShowsDialogDefaults() {
    open();
    QCOMPARE(BoardProbe::match(*m_board).GamesInMatch(), 7);  // the board's own default

    QCOMPARE(child<toolkit::ChoiceGroup>(m_dialog, "rbg_fqq")->selectedIndex(), 0);
    QCOMPARE(child<QLineEdit>(m_dialog, "name1")->text(), QString("选手1"));
    QCOMPARE(child<QLineEdit>(m_dialog, "name2")->text(), QString("选手2"));
    QCOMPARE(child<QLineEdit>(m_dialog, "term1")->text(), QString("参赛队1"));
    QCOMPARE(child<QLineEdit>(m_dialog, "term2")->text(), QString("参赛队2"));
    QCOMPARE(child<QLineEdit>(m_dialog, "MatchName")->text(), QString("比赛名称"));
    QCOMPARE(child<QComboBox>(m_dialog, "cbb_mode")->currentText(), QString("五局三胜制"));
    QCOMPARE(child<QComboBox>(m_dialog, "cbb_mode")->count(), 3);

    const std::pair<const char*, int> numbers[] = {
        {"PauseSeconds", 60}, {"RestSeconds", 60}, {"Size_Term", 45},   {"Size_person", 50},
        {"Size_BJ", 50},      {"Size_Score", 100}, {"Size_Bottom", 16}, {"Size_T", 50},
        {"Size_Timer", 80},   {"percent1", 15},    {"percent2", 15},    {"percent3", 55},
        {"percent4", 15},
    };
    for (const auto& [key, value] : numbers) {
        // Value and text are checked apart, because a box can hold a text that has not yet been
        // turned into its value.
        QVERIFY2(numberBox(key)->value() == value, key);
        QVERIFY2(numberBox(key)->text() == QString::number(value), key);
    }
    const std::pair<const char*, const char*> colours[] = {
        {"Color", "White"},           {"Color_Font", "Black"},  {"Color_B_J", "Aqua"},
        {"Color_Win", "Yellowgreen"}, {"Color_fqq", "Yellow"},  {"Color_Line", "Aqua"},
        {"Color_L", "Aqua"},          {"Color_Score", "Black"}, {"Color_BJ", "Black"},
        {"Color_Person", "Black"},    {"Color_Term", "Black"},
    };
    for (const auto& [key, name] : colours) {
        QVERIFY2(colorBox(key)->currentText() == QLatin1String(name), key);
    }
    QVERIFY(!QFile::exists(configPath()));  // reading never writes
}

void TestSettings::okWithoutChangeWritesAllKeysInOrder() {
    open();
    m_dialog->show();
    QTest::mouseClick(parts::btn_ok(m_dialog), Qt::LeftButton);

    // The whole text is compared, so order, spelling and line ends count as much as the values.
    // Colours are the signed form of their ARGB value: -6632142 is 0xFF9ACD32, the Yellowgreen
    // that winColor is checked for below.
    const QStringList expected{
        "fqqat1=1",
        "name1=选手1",
        "name2=选手2",
        "Term1=参赛队1",
        "Term2=参赛队2",
        "MatchName=比赛名称",
        "mode=1",
        "Color=-1",
        "Color_Font=-16777216",
        "Color_B_J=-16711681",
        "Color_Win=-6632142",
        "Color_fqq=-256",
        "Color_Line=-16711681",
        "Color_L=-16711681",
        "Color_Score=-16777216",
        "Color_BJ=-16777216",
        "Color_Person=-16777216",
        "Color_Term=-16777216",
        "PauseSeconds=60",
        "RestSeconds=60",
        "Size_person=50",
        "Size_BJ=50",
        "Size_Score=100",
        "Size_Bottom=16",
        "Size_Term=45",
        "Size_T=50",
        "Size_Timer=80",
        "percent1=15",
        "percent2=15",
        "percent3=55",
        "percent4=15",
    };
    // Guards the list above against a lost or doubled line, so a mistake there is not taken for a
    // mistake of the program.
    QCOMPARE(expected.size(), 31);
    QCOMPARE(fileText(), fileOf(expected));

    QVERIFY(!m_dialog->isVisible());
    // Applied at once: five games now, and the dialog's winner colour.
    QCOMPARE(BoardProbe::match(*m_board).GamesInMatch(), 5);
    QCOMPARE(BoardProbe::winColor(*m_board), QRgb(0xFF9ACD32));
}

void TestSettings::okRoundTripsEveryKey() {
    const QStringList settings = distinctSettings();
    open(settings);

    // Index 1 for a stored 0: the group's first choice, index 0, stands for fqqat1=1.
    QCOMPARE(child<toolkit::ChoiceGroup>(m_dialog, "rbg_fqq")->selectedIndex(), 1);
    QCOMPARE(child<QLineEdit>(m_dialog, "name1")->text(), QString("王一"));
    QCOMPARE(child<QLineEdit>(m_dialog, "term1")->text(), QString("东队"));
    QCOMPARE(child<QComboBox>(m_dialog, "cbb_mode")->currentIndex(), 0);
    QCOMPARE(child<NumberBox>(m_dialog, "nb_pause")->value(), 30);  // through the board's memory
    QCOMPARE(child<NamedColorComboBox>(m_dialog, "Color_L")->currentText(), QString("Silver"));

    m_dialog->btn_okClick();
    // Each value differs from its default, so a setting that was not read, or was written under
    // another key, would show up here.
    QCOMPARE(fileText(), fileOf(settings));
    QCOMPARE(BoardProbe::match(*m_board).GamesInMatch(), 3);
    QCOMPARE(BoardProbe::restSeconds(*m_board), 90);
}

void TestSettings::sizeOutOfRangeIsClamped_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("shown");

    QTest::newRow("Size_Score 350 shows maximum 300") << "Size_Score"
                                                      << "350" << 300;
    QTest::newRow("Size_Score negative shows 0") << "Size_Score"
                                                 << "-20" << 0;
    QTest::newRow("Size_Bottom 151 shows its maximum 150") << "Size_Bottom"
                                                           << "151" << 150;
    QTest::newRow("Size_T 201 shows its maximum 200") << "Size_T"
                                                      << "201" << 200;
    QTest::newRow("percent3 above 100 shows 100") << "percent3"
                                                  << "120" << 100;
    QTest::newRow("PauseSeconds 500 from memory shows 200") << "PauseSeconds"
                                                            << "500" << 200;
    // The dollar sign marks a hexadecimal number: 6 * 16 + 4 = 100.
    QTest::newRow("Size_Timer in hexadecimal is read") << "Size_Timer"
                                                       << "$64" << 100;
}

void TestSettings::sizeOutOfRangeIsClamped() {
    QFETCH(QString, key);
    QFETCH(QString, stored);
    QFETCH(int, shown);

    open({key + "=" + stored});
    QCOMPARE(numberBox(key)->value(), shown);
    QCOMPARE(numberBox(key)->text(), QString::number(shown));

    m_dialog->btn_okClick();
    // The line is searched for with both its line ends, so that Size_T cannot match inside another
    // key and 30 cannot match the beginning of 300. OK writes the value shown, not the one stored.
    QVERIFY(fileText().contains("\r\n" + key + "=" + QString::number(shown) + "\r\n"));
}

void TestSettings::modeOutOfRangeShowsNearestMatchLength_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("shown");

    QTest::newRow("mode 5 shows best of seven") << "5" << 2;
    QTest::newRow("mode -1 shows best of three") << "-1" << 0;
    QTest::newRow("mode 0x2 reads as best of seven") << "0x2" << 2;
    // Text that is not a number falls back on the dialog's default, best of five, whereas numbers
    // out of range go to the nearest end of the list.
    QTest::newRow("mode unreadable gives best of five") << "2a" << 1;
}

void TestSettings::modeOutOfRangeShowsNearestMatchLength() {
    QFETCH(QString, stored);
    QFETCH(int, shown);

    open({"mode=" + stored});
    QCOMPARE(child<QComboBox>(m_dialog, "cbb_mode")->currentIndex(), shown);
    m_dialog->btn_okClick();
    // The only key of the old file keeps its place at the top; the other settings follow it.
    QVERIFY(fileText().startsWith("[SYS]\r\nmode=" + QString::number(shown) + "\r\n"));
    // Index 0, 1 and 2 stand for 3, 5 and 7 games.
    QCOMPARE(BoardProbe::match(*m_board).GamesInMatch(), 2 * shown + 3);
}

// A stored colour without a name is not treated like a missing key. Color_B_J shows Aqua when its
// key is absent, as firstOpeningShowsDialogDefaults checks, but springgreen when the key holds
// 12345. Alpha counts too: 0x80000000 is not taken for a named colour.
void TestSettings::colourNotNamedKeepsDesignSelection_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<qint32>("stored");
    QTest::addColumn<QRgb>("shown");

    QTest::newRow("Color unnamed keeps white") << "Color" << -123456 << QRgb(0xFFFFFFFF);
    QTest::newRow("Color_B_J unnamed keeps springgreen")
        << "Color_B_J" << 12345 << QRgb(0xFF00FF7F);
    QTest::newRow("Color_L half-transparent black keeps black")
        << "Color_L" << qint32(0x80000000) << QRgb(0xFF000000);
    QTest::newRow("Color_BJ unnamed keeps yellow") << "Color_BJ" << 7 << QRgb(0xFFFFFF00);
    QTest::newRow("Color named black is taken") << "Color" << -16777216 << QRgb(0xFF000000);
    QTest::newRow("Color_fqq zero is Null") << "Color_fqq" << 0 << QRgb(0x00000000);
}

void TestSettings::colourNotNamedKeepsDesignSelection() {
    QFETCH(QString, key);
    QFETCH(qint32, stored);
    QFETCH(QRgb, shown);

    open({key + "=" + QString::number(stored)});
    QCOMPARE(colorBox(key)->color(), shown);
    m_dialog->btn_okClick();
    // OK saves what the drop-down shows, so the unnamed number is lost: Color=-123456 becomes
    // Color=-1, opaque white.
    QVERIFY(fileText().contains("\r\n" + key + "=" + QString::number(qint32(shown)) + "\r\n"));
}

// Keys are found whatever their case, and writing to one that exists changes only its value. The
// spelling and the place in the file stay, and no second line in the usual spelling appears.
void TestSettings::firstServerKeyKeepsItsSpelling() {
    open({"FQQAT1=0"});
    QCOMPARE(child<toolkit::ChoiceGroup>(m_dialog, "rbg_fqq")->selectedIndex(), 1);
    QVERIFY(!BoardProbe::match(*m_board).FirstServeSide1());

    child<toolkit::ChoiceGroup>(m_dialog, "rbg_fqq")->setSelectedIndex(0);
    m_dialog->btn_okClick();
    QVERIFY(fileText().startsWith("[SYS]\r\nFQQAT1=1\r\nname1="));
    QVERIFY(!fileText().contains("fqqat1"));
}

void TestSettings::okNormalisesBoxesBeingEdited() {
    open();
    m_dialog->show();
    m_dialog->activateWindow();
    // Text set from code leaves a box as if someone were still typing: it is not rounded or
    // clamped until the edit ends. OK must do that for all boxes, not just the one with focus.
    // Here 12.6 rounds to 13, an empty box gives 0, a lone minus sign restores 15, and 301 is held
    // at 300.
    child<NumberBox>(m_dialog, "Size_T")->setText("12.6");
    child<NumberBox>(m_dialog, "Size_person")->setText("");
    child<NumberBox>(m_dialog, "percent1")->setText("-");
    child<NumberBox>(m_dialog, "Size_Score")->setText("301");
    // One of the edited boxes has the focus during the click, which is the usual case when someone
    // types a number and presses OK at once.
    child<NumberBox>(m_dialog, "Size_T")->setFocus();
    QTest::mouseClick(parts::btn_ok(m_dialog), Qt::LeftButton);

    const QString text = fileText();
    QVERIFY(text.contains("\r\nSize_T=13\r\n"));
    QVERIFY(text.contains("\r\nSize_person=0\r\n"));
    QVERIFY(text.contains("\r\npercent1=15\r\n"));  // the value it had
    QVERIFY(text.contains("\r\nSize_Score=300\r\n"));
    QCOMPARE(child<NumberBox>(m_dialog, "Size_T")->text(), QString("13"));
}

void TestSettings::longTextSurvivesOkAndRestart_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("length");
    // Past a line edit's default maximum of 32,767 characters, and far past.
    QTest::newRow("name1, 40,000") << "name1" << 40000;
    QTest::newRow("Term2, 40,000") << "Term2" << 40000;
    QTest::newRow("MatchName, 1,000,000") << "MatchName" << 1000000;
}

// What the file holds, the dialog shows whole, OK writes whole and the next
// start reads back whole.
void TestSettings::longTextSurvivesOkAndRestart() {
    QFETCH(QString, key);
    QFETCH(int, length);
    QString text;
    const QString piece = QStringLiteral("王一 Ab");
    while (text.size() < length)
        text += piece;
    // The piece has five characters, so 40,000 is reached exactly; one character is then cut off
    // and replaced by a z, which occurs nowhere else. Had the end been lost on the way, the z
    // would be missing.
    text.truncate(length - 1);
    text += QLatin1Char('z');  // a cut end shows
    open({key + "=" + text});
    auto* edit = qobject_cast<QLineEdit*>(m_dialog->control(QLatin1String(key.toLatin1())));
    QVERIFY(edit != nullptr);
    QCOMPARE(edit->text().size(), length);

    m_dialog->btn_okClick();
    QVERIFY(fileText().contains("\r\n" + key + "=" + text + "\r\n"));
    // Ends the first board before the second is created, as a restart would. Assigning directly
    // would have had both alive for a moment. The dialog and edit pointers dangle from here until
    // they are fetched again.
    m_board.reset();
    m_board = openBoard();
    m_dialog = BoardProbe::settingsDialog(*m_board);
    edit = qobject_cast<QLineEdit*>(m_dialog->control(QLatin1String(key.toLatin1())));
    QVERIFY(edit != nullptr);
    QCOMPARE(edit->text(), text);
}

void TestSettings::cancelAndCloseKeepEditsAndWriteNothing() {
    open();
    QPointer<Tfrm_set> dialog = m_dialog;
    dialog->show();
    // One control of each kind is changed, so keeping the edits is shown for text, number, list
    // and colour.
    child<QLineEdit>(dialog, "name1")->setText("张三");
    child<NumberBox>(dialog, "Size_Score")->setValue(120);
    child<QComboBox>(dialog, "cbb_mode")->setCurrentIndex(2);
    child<NamedColorComboBox>(dialog, "Color_win")->setColor(0xFFFF0000);

    QTest::mouseClick(parts::btn_back(dialog), Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    QVERIFY(!QFile::exists(configPath()));
    // The default "none" comes back only if the key is missing from memory, so this rules out an
    // edit that was stored but not yet saved.
    QCOMPARE(BoardProbe::store(*m_board).ReadString("SYS", "name1", "none"), QString("none"));

    // Shown again, as the board's command does: the edits are still there.
    dialog->show();
    // close() returns true when the dialog accepted the close. The QPointer on the next line shows
    // that accepting it did not destroy the dialog.
    QVERIFY(dialog->close());
    QVERIFY(!dialog.isNull());  // hidden, not destroyed
    QVERIFY(!dialog->isVisible());
    QVERIFY(!QFile::exists(configPath()));

    dialog->show();
    QCOMPARE(child<QLineEdit>(dialog, "name1")->text(), QString("张三"));
    QCOMPARE(child<NumberBox>(dialog, "Size_Score")->value(), 120);
    QCOMPARE(child<QComboBox>(dialog, "cbb_mode")->currentIndex(), 2);
    QCOMPARE(child<NamedColorComboBox>(dialog, "Color_win")->currentText(), QString("Red"));

    // The kept edits are now saved, which proves that they were live in the controls and not just
    // displayed. -65536 is 0xFFFF0000, the red chosen above.
    dialog->btn_okClick();
    const QString text = fileText();
    QVERIFY(text.contains("\r\nname1=张三\r\n"));
    QVERIFY(text.contains("\r\nSize_Score=120\r\n"));
    QVERIFY(text.contains("\r\nColor_Win=-65536\r\n"));
    QCOMPARE(BoardProbe::match(*m_board).GamesInMatch(), 7);
    QCOMPARE(BoardProbe::winColor(*m_board), QRgb(0xFFFF0000));
}

void TestSettings::escIsCancel_data() {
    QTest::addColumn<QString>("focus");  // the control Esc is typed into
    QTest::newRow("a text box") << "name1";
    QTest::newRow("a number box") << "Size_Score";
    QTest::newRow("a drop-down") << "cbb_mode";
    // With the focus here a wrong reaction would be easiest to notice: Esc must not work as a
    // press of the button.
    QTest::newRow("the OK button") << "btn_ok";
}

void TestSettings::escIsCancel() {
    // Whichever control has the keyboard, Esc hides the dialog and saves
    // nothing: no file, nothing in memory, nothing applied to the board.
    QFETCH(QString, focus);
    open();
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowActive(m_dialog));
    child<QLineEdit>(m_dialog, "name1")->setText("张三");
    child<NumberBox>(m_dialog, "Size_Score")->setValue(120);
    int saved = 0;
    connect(m_dialog, &Tfrm_set::settingsSaved, this, [&] { ++saved; });
    QWidget* target = child<QWidget>(m_dialog, qPrintable(focus));
    target->setFocus();
    // The key must go to a control that really has the focus, and a focus change may need the
    // event loop first.
    QTRY_COMPARE(QApplication::focusWidget(), target);

    QTest::keyClick(target, Qt::Key_Escape);
    QVERIFY(m_dialog->isHidden());
    QCOMPARE(saved, 0);
    QVERIFY(!QFile::exists(configPath()));
    QCOMPARE(BoardProbe::store(*m_board).ReadString("SYS", "name1", "none"), QString("none"));
    // The board still shows its default name, so the edit was not applied either.
    QCOMPARE(parts::p1(m_board)->text(), QString("选手1"));
}

void TestSettings::failedSaveKeepsDialogOpenAndBoardUnchanged() {
    open();
    m_dialog->show();
    // A file standing where the Documents folder should be: nothing can be
    // saved there.
    const QString documents = m_home->documents();
    // The folder has to go first, since a file and a folder cannot share one name.
    QVERIFY(QDir(documents).removeRecursively());
    QFile blocker(documents);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    // Set up before OK is pressed, because the error box is modal and holds up btn_okClick() until
    // it is answered.
    const auto seen = answerNextModal(QMessageBox::Ok);
    m_dialog->btn_okClick();
    QVERIFY(seen->answered);
    QCOMPARE(seen->icon, QMessageBox::Critical);
    QVERIFY2(seen->text.contains("config.ini"), qPrintable(seen->text));

    QVERIFY(m_dialog->isVisible());
    QCOMPARE(BoardProbe::match(*m_board).GamesInMatch(), 7);  // not applied
    // The board's own default green. The dialog offers Yellowgreen, so an apply despite the failed
    // save would change this.
    QCOMPARE(BoardProbe::winColor(*m_board), QRgb(0xFF008000));
    // Nothing of the failed OK stays in the store; the dialog keeps it.
    QCOMPARE(BoardProbe::store(*m_board).ReadInteger("SYS", "mode", -1), -1);
    QCOMPARE(child<QComboBox>(m_dialog, "cbb_mode")->currentIndex(), 1);

    // Only the file is taken away and the folder is not made again, so the second OK also shows
    // that saving creates the missing folder.
    QVERIFY(QFile::remove(documents));
    m_dialog->btn_okClick();
    QVERIFY(!m_dialog->isVisible());
    QCOMPARE(BoardProbe::match(*m_board).GamesInMatch(), 5);
    QVERIFY(fileText().startsWith("[SYS]\r\nfqqat1=1\r\n"));
}

// Two saves fail in a row, and they must leave different things behind. The finished game stays in
// memory and waits for the next flush, while the failed OK must take back its own keys and only
// those.
void TestSettings::failedSaveLeavesNothingForALaterFlush() {
    open({"name1=Alice", "Term1=North"});
    m_dialog->show();
    const QString documents = m_home->documents();
    QVERIFY(QDir(documents).removeRecursively());
    QFile blocker(documents);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    // A game whose save failed too: its keys wait in memory for a flush.
    for (int point = 0; point < 11; ++point) {
        parts::Act_A_inc(m_board)->trigger();
    }
    const auto gameSeen = answerNextModal(QMessageBox::Ok);
    parts::Action_NextJu(m_board)->trigger();
    QVERIFY(gameSeen->answered);
    QCOMPARE(parts::frm_timer(m_board), nullptr);  // the failed save opened no rest

    child<QLineEdit>(m_dialog, "name1")->setText("Zed");
    const auto seen = answerNextModal(QMessageBox::Ok);
    QTest::mouseClick(parts::btn_ok(m_dialog), Qt::LeftButton);
    QVERIFY(seen->answered);
    QVERIFY(m_dialog->isVisible());
    QCOMPARE(child<QLineEdit>(m_dialog, "name1")->text(), QString("Zed"));
    QCOMPARE(parts::p1(m_board)->text(), QString("Alice"));

    // The folder comes back and side A takes its time-out: that flush writes
    // the game and the time-out, and nothing the failed OK wrote.
    QVERIFY(QFile::remove(documents));
    QVERIFY(QDir().mkpath(documents));
    QTest::mouseClick(parts::T1(m_board), Qt::LeftButton);
    // The two old names stand first, then the game's keys, and the time-out last, in the order in
    // which they were written. A leftover of the failed OK would show as Zed or as one of its keys
    // missing from the first file, such as mode or fqqat1.
    const QString text = fileText();
    QVERIFY2(!text.contains("Zed"), qPrintable(text));
    QVERIFY2(text.startsWith("[SYS]\r\nname1=Alice\r\nTerm1=North\r\ncur_Game=2\r\n"),
             qPrintable(text));
    QVERIFY2(text.endsWith("Score_Game7B=0\r\nPause1=1\r\n\r\n"), qPrintable(text));
    QVERIFY(!text.contains("mode="));
    QVERIFY(!text.contains("fqqat1"));
}

void TestSettings::okShowsOnBoardAndStrip() {
    // Best of seven with game 1 won by A, 11-5.
    open({"mode=2", "cur_Game=2", "Score_Game1A=11", "Score_Game1B=5"});
    QCOMPARE(BoardProbe::match(*m_board).GamesInMatch(), 7);
    parts::Action_set(m_board)->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog));

    // Best of three, a name of nine characters (long names), an orange win
    // colour and a blue window.
    child<QComboBox>(m_dialog, "cbb_mode")->setCurrentIndex(0);
    child<QLineEdit>(m_dialog, "name1")->setText("Alexander");
    child<NamedColorComboBox>(m_dialog, "Color_win")->setColor(0xFFFFA500);
    child<NamedColorComboBox>(m_dialog, "color_back")->setColor(0xFF0000FF);
    QTest::mouseClick(parts::btn_ok(m_dialog), Qt::LeftButton);

    QVERIFY(!m_dialog->isVisible());
    QCOMPARE(BoardProbe::match(*m_board).GamesInMatch(), 3);
    QCOMPARE(parts::p1(m_board)->text(), QString("Alexander"));
    QCOMPARE(parts::P11(m_board)->text(), QString("Alexander"));
    // The strip fits three games and long names: 20.2, 22, 0.4, 9, then a
    // gap and a cell per game up to game 3, nothing after, 20.2.
    const double expected[19] = {20.2, 22, 0.4, 9, 0.4, 9, 0.4, 9, 0.4, 9,
                                 0,    0,  0,   0, 0,   0, 0,   0, 20.2};
    // Columns 2 and 3 form a pair of gap and cell ahead of the games; game n then takes columns 2n
    // + 2 and 2n + 3. Three games end at column 9, and columns 10 to 17, room for games 4 to 7,
    // get no width. The weights add up to 100.
    for (int column = 0; column < 19; ++column) {
        // qFuzzyCompare does not work when one of the values is 0, as many are here, so 1 is added
        // to both sides.
        QVERIFY2(qFuzzyCompare(1 + parts::g_bottomLayout(m_board)->columnWeight(column),
                               1 + expected[column]),
                 qPrintable(QString("column %1").arg(column)));
    }
    // The lists start at 0: index 2 is game 3, the last one of a best of three, and index 3 is
    // game 4.
    QVERIFY(!parts::headers(m_board)[2]->isHidden());
    QVERIFY(parts::headers(m_board)[3]->isHidden());
    // The finished game is redrawn in the new colours: winner orange, the
    // loser's cell in the new window colour.
    QVERIFY(!parts::cellsA(m_board)[0]->isHidden());
    QCOMPARE(parts::cellsA(m_board)[0]->fill(), QRgb(0xFFFFA500));
    QCOMPARE(parts::cellsB(m_board)[0]->fill(), QRgb(0xFF0000FF));
    QCOMPARE(parts::labelsA(m_board)[0]->text(), QString("11"));
    QVERIFY(fileText().contains("\r\nname1=Alexander\r\n"));
}

void TestSettings::controlsFoundByKey() {
    // Each setting's control carries its name, sits right of its caption and
    // is found by its key whatever the key's case, as the file finds keys.
    open();
    QCOMPARE(int(Tfrm_set::settings().size()), 31);
    // Walks the dialog's own table, so a setting added there is covered at once; only the count
    // above has to be changed by hand.
    for (const SettingRow& row : Tfrm_set::settings()) {
        QWidget* control = m_dialog->control(row.key->name);
        QVERIFY2(control != nullptr, row.controlName);
        QCOMPARE(control->objectName(), QString::fromLatin1(row.controlName));
        QCOMPARE(m_dialog->control(QLatin1String(QString(row.key->name).toUpper().toLatin1())),
                 control);
        // The control found by its name is that same control.
        QCOMPARE(child<QWidget>(m_dialog, row.controlName), control);
    }
    // Pause1 is a key of the same file but not a setting of this dialog, so the lookup must give
    // null instead of a control.
    QCOMPARE(m_dialog->control(QLatin1String("Pause1")), nullptr);
    QCOMPARE(m_dialog->control(QLatin1String("fqqat1")),
             child<toolkit::ChoiceGroup>(m_dialog, "rbg_fqq"));
    QCOMPARE(m_dialog->control(QLatin1String("Color_Win")),
             child<NamedColorComboBox>(m_dialog, "Color_win"));
}

void TestSettings::tabOrderFollowsTheRows() {
    // Tab walks the match length, the first server, the edit boxes top to
    // bottom, the number boxes, then the colour drop-downs.
    open();
    const QStringList expected{
        "cbb_mode",   "rbg_fqq",     "term1",      "term2",       "name1",       "name2",
        "MatchName",  "nb_pause",    "nb_rest",    "Size_Term",   "Size_person", "Size_BJ",
        "Size_Score", "Size_Bottom", "Size_T",     "Size_Timer",  "percent1",    "percent2",
        "percent3",   "percent4",    "color_back", "Color_Font",  "Color_B_J",   "Color_win",
        "Color_fqq",  "Color_Line",  "Color_L",    "Color_Score", "Color_BJ",    "Color_Person",
        "Color_Term",
    };
    // Holds the controls of the settings only, so that labels, buttons and the inner parts of
    // composite controls can be told apart from them along the chain.
    QSet<QWidget*> controls;
    for (const SettingRow& row : Tfrm_set::settings()) {
        controls.insert(m_dialog->control(row));
    }
    // The focus chain, as Tab follows it, keeping each setting's control once
    // (a control's inner parts follow it in the chain).
    QStringList chain;
    QWidget* start = child<QWidget>(m_dialog, "cbb_mode");
    QWidget* at = start;
    // The focus chain is a ring. The walk ends when it is back at its start or has found as many
    // controls as expected, and it tests the start itself before moving on.
    do {
        if (controls.contains(at) && !chain.contains(at->objectName())) {
            chain.append(at->objectName());
        }
        at = at->nextInFocusChain();
    } while (at != start && chain.size() < expected.size());
    QCOMPARE(chain, expected);
}

void TestSettings::readOrderFollowsTheRows() {
    // The order in which the dialog reads its keys at creation.
    const QStringList expected{
        "fqqat1",     "name1",        "name2",       "Term1",       "Term2",       "MatchName",
        "mode",       "PauseSeconds", "RestSeconds", "Size_Term",   "Size_person", "Size_BJ",
        "Size_Score", "Size_Bottom",  "Size_T",      "Size_Timer",  "percent1",    "percent2",
        "percent3",   "percent4",     "Color",       "Color_Font",  "Color_B_J",   "Color_Win",
        "Color_fqq",  "Color_Line",   "Color_L",     "Color_Score", "Color_BJ",    "Color_Person",
        "Color_Term",
    };
    QStringList reads;
    // The member pointer chooses which of a row's positions decides the order. Reading takes the
    // numbers before the colours, whereas OK writes the colours first.
    for (const SettingRow* row : inPositionOrder(Tfrm_set::settings(), &SettingRow::readPosition)) {
        reads.append(row->key->name);
    }
    QCOMPARE(reads, expected);
}

void TestSettings::positionsMustEachBeUsedOnce_data() {
    QTest::addColumn<QList<int>>("positions");
    QTest::addColumn<QStringList>("ordered");

    QTest::newRow("each of 1 to 3 once, in any order")
        << QList<int>{2, 3, 1} << QStringList{"c", "a", "b"};
    // With 2 used twice, 3 is left out. This and the rows below expect an empty result and not a
    // partly sorted list.
    QTest::newRow("a position used twice") << QList<int>{1, 2, 2} << QStringList{};
    QTest::newRow("position 0") << QList<int>{0, 1, 2} << QStringList{};
    QTest::newRow("a position beyond the rows") << QList<int>{1, 2, 4} << QStringList{};
    QTest::newRow("negative position") << QList<int>{-1, 1, 2} << QStringList{};
}

void TestSettings::positionsMustEachBeUsedOnce() {
    QFETCH(QList<int>, positions);
    QFETCH(QStringList, ordered);
    std::vector<SettingRow> rows;
    const char* names[] = {"a", "b", "c"};
    for (int i = 0; i < 3; ++i) {
        // Only name and tabPosition matter here. All three rows carry readPosition 1, which would
        // itself be refused as a repeated position, so a good result also shows that the member
        // not asked for is left alone.
        rows.push_back({.key = &config::keys::Name1,
                        .kind = ControlKind::Edit,
                        .controlName = names[i],
                        .caption = "",
                        .row = i,
                        .column = 0,
                        .tabPosition = positions[i],
                        .readPosition = 1});
    }
    QStringList result;
    for (const SettingRow* row : inPositionOrder(rows, &SettingRow::tabPosition)) {
        result.append(row->controlName);
    }
    QCOMPARE(result, ordered);
}

void TestSettings::dialogAloneSignalsOnlyASavedOk() {
    // The dialog needs no board: a store, the lengths it shows, an owner.
    QFile seed(configPath());
    QVERIFY(seed.open(QIODevice::WriteOnly));
    seed.write("[SYS]\r\nname1=Ann\r\n");
    seed.close();
    config::IniFile store(configPath());
    QWidget owner;
    // The lengths come from the caller and not from the store: the file has no PauseSeconds or
    // RestSeconds, yet the boxes show 45 and 75. Store and owner are declared first, so the dialog
    // is destroyed before them.
    Tfrm_set dialog(store, 45, 75, &owner);
    QCOMPARE(child<QLineEdit>(&dialog, "name1")->text(), QString("Ann"));
    QCOMPARE(child<NumberBox>(&dialog, "nb_pause")->value(), 45);
    QCOMPARE(child<NumberBox>(&dialog, "nb_rest")->value(), 75);
    int saved = 0;
    connect(&dialog, &Tfrm_set::settingsSaved, this, [&] {
        ++saved;
        QVERIFY(!dialog.isVisible());  // hidden before the board applies
    });

    dialog.show();
    QVERIFY(QDir(m_home->documents()).removeRecursively());
    QFile blocker(m_home->documents());
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const auto seen = answerNextModal(QMessageBox::Ok);
    dialog.btn_okClick();
    QVERIFY(seen->answered);
    // No signal after a failed save, and the dialog stays open. Otherwise a listener would apply
    // settings that are not in the file.
    QCOMPARE(saved, 0);
    QVERIFY(dialog.isVisible());

    QVERIFY(QFile::remove(m_home->documents()));
    QVERIFY(QDir().mkpath(m_home->documents()));
    dialog.btn_okClick();
    QCOMPARE(saved, 1);
    // The handed-in lengths become stored keys only through OK, which writes what the boxes show.
    QCOMPARE(store.ReadInteger("SYS", "PauseSeconds", -1), 45);
    QCOMPARE(store.ReadInteger("SYS", "RestSeconds", -1), 75);
    QVERIFY(fileText().contains("\r\nname1=Ann\r\n"));
}

QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
