#include "../support/ariesreport.h"
#include "../support/guitest.h"

#include "forms/frmabout.h"
#include "forms/frmcareerastrology.h"
#include "forms/frmexitscreen.h"
#include "forms/frmmain.h"
#include "forms/frmsave.h"
#include "report/reportdocument.h"

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHash>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTextEdit>

#include <algorithm>

// Every window under a dark desktop theme: each control that shows text is grabbed as
// drawn, and its text must stand out from the background next to it by the contrast
// readable text needs (4.5:1), or by as much as the design's own colours give where they
// give less. Set QUORVANE_SAVE_GRABS to a folder to keep each window's picture there.
// Qt's own style draws by the palette; the test runs again under Adwaita-Dark, which
// paints its buttons in colours of its own.
class TestDarkTheme : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init() { m_fixture.setUp(); }
    void cleanup()
    {
        m_fixture.closeWindows();
        m_fixture.tearDown();
    }

    void text_standsOutFromItsBackground_data();
    void text_standsOutFromItsBackground();

private:
    GuiTestFixture m_fixture;
};

namespace {

// A dark desktop theme, set before the program makes any window.
const QColor DarkGrey(45, 45, 45);
const QColor DarkButton(60, 60, 60);
const QColor NearWhite(235, 235, 235);

QPalette darkPalette()
{
    QPalette palette(NearWhite, DarkButton, QColor(90, 90, 90), QColor(25, 25, 25), QColor(45, 45, 45), NearWhite,
                     Qt::white, DarkGrey, DarkGrey);
    palette.setColor(QPalette::ButtonText, NearWhite);
    palette.setColor(QPalette::AlternateBase, QColor(55, 55, 55));
    palette.setColor(QPalette::Highlight, QColor(42, 130, 218));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::PlaceholderText, QColor(160, 160, 160));
    return palette;
}

// Where a control's text is drawn, in its window's coordinates, and whether the
// background under it may change from one pixel row to the next (a style's gradient).
struct TextArea
{
    QRect rect;
    bool gradient = false;
};

QRect inWindow(const QWidget *control, const QWidget *window, const QRect &rect)
{
    return QRect(control->mapTo(window, rect.topLeft()), rect.size());
}

// The span of a piece of the report box's text, on its line.
QRect reportSpan(QTextEdit *box, const QWidget *window, const QString &text)
{
    const QTextCursor found = box->document()->find(text);
    if (found.isNull())
        return {};
    QTextCursor start(box->document());
    start.setPosition(found.selectionStart());
    QTextCursor end(box->document());
    end.setPosition(found.selectionEnd());
    const QRect from = box->cursorRect(start);
    const QRect to = box->cursorRect(end);
    // The box opens with its caret before the first heading; the caret inverts what lies
    // under it, so the span starts just right of it.
    return inWindow(box->viewport(), window, QRect(QPoint(from.right() + 2, from.top()), QPoint(to.left(), from.bottom())));
}

TextArea textArea(QWidget *window, const QString &name)
{
    if (name == QLatin1String("menu bar")) {
        QMenuBar *bar = static_cast<QMainWindow *>(window)->menuBar();
        return {inWindow(bar, window, bar->actionGeometry(bar->actions().constFirst())), true};
    }
    if (name.startsWith(QLatin1String("RTB "))) {
        auto *box = window->findChild<QTextEdit *>(QStringLiteral("RTB"));
        const QString text = name == QLatin1String("RTB heading") ? QStringLiteral("Name: ")
                                                                  : ReportDocument::FooterLine(WebLinks::ForumSite());
        return {reportSpan(box, window, text), false};
    }
    if (auto *box = qobject_cast<QMessageBox *>(window)) {
        if (name == QLatin1String("text")) {
            auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
            return {inWindow(label, window, label->contentsRect()), false};
        }
        QAbstractButton *button = box->button(name == QLatin1String("OK")    ? QMessageBox::Ok
                                              : name == QLatin1String("Yes") ? QMessageBox::Yes
                                                                             : QMessageBox::No);
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        return {inWindow(button, window, button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button)),
                true};
    }

    const bool caption = name.endsWith(QLatin1String(" caption"));
    QWidget *control = window->findChild<QWidget *>(caption ? name.section(u' ', 0, 0) : name);
    if (!control)
        return {};
    if (auto *frame = qobject_cast<QGroupBox *>(control); frame && caption) {
        // The caption sits on the frame's top border, left, on the frame's own colour.
        const QFontMetrics metrics(frame->font());
        return {inWindow(frame, window, QRect(8, 0, metrics.horizontalAdvance(frame->title() + u' ') + 4, metrics.height())),
                false};
    }
    if (auto *button = qobject_cast<QPushButton *>(control)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        return {inWindow(button, window, button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button)),
                true};
    }
    if (auto *list = qobject_cast<QComboBox *>(control)) {
        QStyleOptionComboBox option;
        option.initFrom(list);
        option.frame = true;
        return {inWindow(list, window,
                         list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list)),
                true};
    }
    if (qobject_cast<QLineEdit *>(control))
        return {inWindow(control, window, control->rect().adjusted(3, 3, -3, -3)), false};
    // A label: the part of it that can be seen.
    return {inWindow(control, window, control->visibleRegion().boundingRect() & control->contentsRect()), false};
}

// The colour seen most often among the given pixels.
QRgb mostFrequent(const QHash<QRgb, int> &counts)
{
    QRgb best = 0;
    int bestCount = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > bestCount || (it.value() == bestCount && it.key() < best)) {
            best = it.key();
            bestCount = it.value();
        }
    }
    return best;
}

bool differs(QRgb a, QRgb b)
{
    return qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b)) > 24;
}

struct Measured
{
    QColor ink;        // the text's own colour, where it covers the background fully
    QColor background; // the background beside it
    double ratio = 1;  // 1 when no text is seen at all
    int textPixels = 0;
};

// The background is the colour most pixels of the area (or of each pixel row, under a
// gradient) show; every other pixel is text. Anti-aliasing blends the edges of thin
// letters into the background, so the text's own colour is where it stands out most:
// the third strongest pixel, so that a stray pixel or two cannot decide.
Measured measure(const QImage &image, const TextArea &area)
{
    const qreal scale = image.devicePixelRatio();
    const QRect rect = QRect((QPointF(area.rect.topLeft()) * scale).toPoint(), (QSizeF(area.rect.size()) * scale).toSize())
                       & image.rect();
    QList<QRgb> rowBackground(rect.height());
    QHash<QRgb, int> all;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        QHash<QRgb, int> row;
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QRgb pixel = image.pixel(x, y) | 0xff000000;
            ++row[pixel];
            ++all[pixel];
        }
        rowBackground[y - rect.top()] = mostFrequent(row);
    }
    if (!area.gradient)
        rowBackground.fill(mostFrequent(all));

    struct TextPixel
    {
        double ratio;
        QRgb ink;
        QRgb background;
    };
    QList<TextPixel> text;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        const QRgb background = rowBackground[y - rect.top()];
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QRgb pixel = image.pixel(x, y) | 0xff000000;
            if (differs(pixel, background))
                text.append({FormKit::contrastRatio(QColor(pixel), QColor(background)), pixel, background});
        }
    }
    Measured result;
    result.textPixels = int(text.size());
    if (text.size() < 3)
        return result;
    std::nth_element(text.begin(), text.begin() + 2, text.end(),
                     [](const TextPixel &a, const TextPixel &b) { return a.ratio > b.ratio; });
    result.ratio = text[2].ratio;
    result.ink = QColor(text[2].ink);
    result.background = QColor(text[2].background);
    return result;
}

QWidget *openWindow(const QString &kind)
{
    QWidget *window = nullptr;
    if (kind == QLatin1String("main"))
        window = new FrmMain;
    else if (kind == QLatin1String("result"))
        window = new FrmCareerAstrology;
    else if (kind == QLatin1String("report"))
        window = new FrmSave(ariesReading());
    else if (kind == QLatin1String("about"))
        window = new FrmAbout;
    if (window) {
        window->show();
    } else {
        FrmExitScreen *screen = FrmExitScreen::Instance();
        screen->ShowScreen();
        window = screen;
    }
    if (!QTest::qWaitForWindowExposed(window))
        qWarning("window was not exposed");
    return window;
}

void saveGrab(const QImage &image, const QString &kind)
{
    const QString folder = qEnvironmentVariable("QUORVANE_SAVE_GRABS");
    if (!folder.isEmpty() && QDir().mkpath(folder))
        image.save(QDir(folder).filePath(kind + QStringLiteral(".png")));
}

} // namespace

void TestDarkTheme::initTestCase()
{
    // Run again under a dark style of the desktop's: make sure it is the one drawing.
    const QString style = qEnvironmentVariable("QT_STYLE_OVERRIDE");
    if (!style.isEmpty())
        QCOMPARE(QApplication::style()->name().toLower(), style.toLower());
    QApplication::setPalette(darkPalette());
}

void TestDarkTheme::text_standsOutFromItsBackground_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    // Drawn in the theme's colours, so drawn dark here; the others keep the design's.
    QTest::addColumn<bool>("themed");
    // The contrast the design's own colours give where it is less than 4.5:1; 0 elsewhere.
    QTest::addColumn<double>("designed");

    // Grey headings and banners on the windows' dark backgrounds, and the report's teal
    // headings on its parchment, are the design's own pairs.
    const double greyOnPlum = 4.115;   // RGB(128, 128, 128) on RGB(64, 0, 64)
    const double greyOnWalnut = 3.157; // RGB(128, 128, 128) on RGB(86, 38, 22)
    const double greyOnMaroon = 4.366; // RGB(128, 128, 128) on RGB(64, 0, 0)
    const double tealOnParchment = 1.902; // RGB(0, 128, 128) on RGB(172, 162, 151)

    const struct
    {
        const char *window;
        const char *control;
        bool themed;
        double designed;
    } rows[] = {
        {"main", "menu bar", true, 0},
        {"main", "Label14", false, greyOnPlum},
        {"main", "Frame1 caption", false, 0},
        {"main", "Label3", false, 0},
        {"main", "fraDetails1 caption", false, 0},
        {"main", "Label1", false, 0},
        {"main", "Label2", false, 0},
        {"main", "cboMonth", true, 0},
        {"main", "cboDate", true, 0},
        {"main", "cboYear", true, 0},
        {"main", "cmdProceed", true, 0},
        {"main", "lblCobrand", false, greyOnPlum},
        {"result", "menu bar", true, 0},
        {"result", "Label14", false, greyOnPlum},
        {"result", "Frame1 caption", false, 0},
        {"result", "lblLabel_0", false, greyOnPlum},
        {"result", "lblDisplay_0", false, 0},
        {"result", "lblSunSign_0", false, greyOnPlum},
        {"result", "lblLabel_1", false, greyOnPlum},
        {"result", "lblDisplay_1", false, 0},
        {"result", "lblLabel_12", false, greyOnPlum},
        {"result", "lblDisplay_12", false, 0},
        {"result", "cmdBack", true, 0},
        {"result", "cmdExit", true, 0},
        {"result", "lblCobrand", false, greyOnPlum},
        {"report", "Label14", false, greyOnWalnut},
        {"report", "RTB heading", false, tealOnParchment},
        {"report", "RTB body", false, 0},
        {"report", "cmdPrint", true, 0},
        {"report", "cmdSave", true, 0},
        {"report", "lblCobrand", false, greyOnMaroon},
        {"about", "Label2", false, 0},
        {"about", "Label1", false, 0},
        {"about", "lblHomePage", false, 0},
        {"about", "Label3", false, 0},
        {"about", "lblCobrand", false, 0},
        {"about", "cmdOK", true, 0},
        {"exit", "Label1", false, 0},
        {"exit", "Label2", false, 0},
        {"exit", "Check1", false, 0},
        {"exit", "cmdClose", true, 0},
        {"exit", "Frame2 caption", false, 0},
        {"exit", "txtName", true, 0},
        {"exit", "txtEmail", true, 0},
        {"exit", "txtFriendName", true, 0},
        {"exit", "txtFriendEmail", true, 0},
        {"exit", "cmdSubmit", true, 0},
        {"exit", "Frame6 caption", false, 0},
        {"exit", "Label3", false, 0},
        {"exit", "lblGoToHome", false, 0},
        // A notice over the exit screen's white window, and the start-up question.
        {"message", "text", true, 0},
        {"message", "OK", true, 0},
        {"question", "text", true, 0},
        {"question", "Yes", true, 0},
        {"question", "No", true, 0},
    };
    for (const auto &row : rows)
        QTest::addRow("%s %s", row.window, row.control) << row.window << row.control << row.themed << row.designed;
}

void TestDarkTheme::text_standsOutFromItsBackground()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(bool, themed);
    QFETCH(double, designed);

    QImage grab;
    TextArea area;
    if (window == QLatin1String("message") || window == QLatin1String("question")) {
        QWidget *parent = window == QLatin1String("message") ? openWindow(QStringLiteral("exit")) : nullptr;
        Dialogs::setScripted(false);
        bool done = false;
        GuiTestFixture::whenModalShown(this, [&](QWidget *box) {
            grab = box->grab().toImage();
            area = textArea(box, control);
            static_cast<QMessageBox *>(box)->button(window == QLatin1String("message") ? QMessageBox::Ok
                                                                                     : QMessageBox::No)->click();
            done = true;
        });
        if (window == QLatin1String("message"))
            Dialogs::message(parent, MessageIcon::Critical, QStringLiteral("Email Address Cannot Contain Space"));
        else
            Dialogs::question(nullptr, MessageIcon::Information, QStringLiteral("Check for an update?"));
        QTRY_VERIFY(done);
    } else {
        QWidget *shown = openWindow(window);
        grab = shown->grab().toImage();
        area = textArea(shown, control);
    }
    saveGrab(grab, window);
    QVERIFY2(!area.rect.isEmpty(), "no place found for the control's text");

    const Measured seen = measure(grab, area);
    const QString what = QStringLiteral("ink %1 on %2, %3:1, %4 text pixels")
                             .arg(seen.ink.name(), seen.background.name())
                             .arg(seen.ratio, 0, 'f', 3)
                             .arg(seen.textPixels);
    // Even "OK" takes dozens of pixels; a handful would be stray edges, not text.
    QVERIFY2(seen.textPixels >= 20, qPrintable(QStringLiteral("no text seen: ") + what));
    const double needed = designed > 0 ? designed : 4.5;
    QVERIFY2(seen.ratio >= needed - 0.005, qPrintable(what));
    if (themed) {
        // The dark theme really reached the controls it colours.
        QVERIFY2(FormKit::relativeLuminance(seen.background) < 0.2, qPrintable(QStringLiteral("not drawn by the theme: ") + what));
    } else {
        // A control with the design's colours keeps them, also where the theme's light
        // text would happen to stand out from the design's dark background.
        const bool themeText = qAbs(seen.ink.red() - NearWhite.red()) <= 3 && qAbs(seen.ink.green() - NearWhite.green()) <= 3
                               && qAbs(seen.ink.blue() - NearWhite.blue()) <= 3;
        QVERIFY2(!themeText, qPrintable(QStringLiteral("drawn in the theme's text colour: ") + what));
    }
}

QTEST_MAIN(TestDarkTheme)
#include "tst_darktheme.moc"
