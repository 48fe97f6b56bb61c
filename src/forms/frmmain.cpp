/*
 * Runs the first window: the user types a name, picks month, day and year from three lists and
 * asks for a reading, or opens a saved reading through the Open button, a dropped file or
 * OpenReadingFile. An accepted entry is copied into modCareerAstrology::CurrentReading, a new
 * FrmCareerAstrology is shown, and this window closes with m_handingOverToReading set, so
 * Form_Unload skips the exit screen. Any other close, by the Exit menu or the title bar, shows the
 * exit screen. Dragged local files are taken only as copies and opened only after the drop has
 * finished.
 */
#include "frmmain.h"

#include "banners.h"
#include "engine/birthdetails.h"
#include "engine/modcareerastrology.h"
#include "formkit.h"
#include "formtexts.h"
#include "frmcareerastrology.h"
#include "frmexitscreen.h"
#include "linklabel.h"
#include "listaccessible.h"
#include "readingfiles.h"
#include "sharedmenus.h"
#include "shell/dialogs.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDropEvent>
#include <QGroupBox>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

using namespace FormKit;

namespace {

// Client size in twips; the constructor turns it into pixels with twips() and fixes the client to
// it.
constexpr int ClientWidth = 8040;
constexpr int ClientHeight = 5790;

// Each name matches an object name given to a widget; the numbers are left, top, width and height
// in twips, like the client size.
constexpr Placement Layout[] = {
    {"Label14", 1545, 0, 4950, 435},
    {"Frame1", 20, 400, 8000, 4500},
    {"Label3", 240, 720, 7185, 615},
    {"fraDetails1", 1520, 2295, 5000, 1150},
    {"Label1", 600, 345, 555, 195},
    {"txtName", 1410, 270, 3345, 345},
    {"Label2", 300, 780, 900, 195},
    {"cboMonth", 1410, 720, 1400, 315},
    {"cboDate", 2932, 720, 700, 315},
    {"cboYear", 3755, 720, 1000, 315},
    {"cmdProceed", 1520, 3705, 5000, 375},
    // Below the client area as designed: reached only by Alt+O and Tab.
    {"cmdOpen", 480, 7680, 5000, 375},
    {"fraFullBrand", 0, 4920, 8000, 855},
    {"lblCobrand", 120, 165, 7785, 615},
    {"lblFullBrand", 120, 165, 7785, 615},
};

} // namespace

FrmMain::FrmMain(QWidget *parent)
    : QMainWindow(parent)
{
    prepareWindow(this, "frmMain");
    createWidgets();
    createMenus();
    connectSignals();
    // Form_Load fills lists that createWidgets made, so it must come after it.
    Form_Load();
    setAccessibleDescription(QStringLiteral("Enter your name and birth date for a career reading"));
    appendLinksToTabOrder(this);
    // A saved reading dragged from the file manager opens anywhere on the window; the
    // name box would otherwise take its path as text.
    setAcceptDrops(true);
    // The filter lets eventFilter see file drags before the name box handles them itself.
    m_txtName->installEventFilter(this);

    // The client is fixed at 8040 by 5790 twips; SetFixedSize and adjustSize then size the window
    // to that client plus the menu bar, and the user cannot resize it.
    m_client->setFixedSize(twips(ClientWidth), twips(ClientHeight));
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
    pressButtonsOnEnter(this);
    centreOnScreen(this);
}

FrmMain::~FrmMain() = default;

void FrmMain::createWidgets()
{
    m_client = new QWidget(this);
    m_client->setFont(verdana(8.25));
    setBackground(m_client, Plum);
    setCentralWidget(m_client);

    m_banners = std::make_unique<Banners>(addBanners(m_client, true, Plum, Grey));

    QGroupBox *frame1 = addFrame(m_client, "Frame1", QStringLiteral("Personal Details"), Plum, Parchment,
                                 verdana(9, true));
    QLabel *teaser = addLabel(frame1, "Label3", FormTexts::MainTeaser(), verdana(8.25, true), Parchment);
    teaser->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    teaser->setWordWrap(true);

    QGroupBox *details = addFrame(frame1, "fraDetails1", QStringLiteral("Your Personal Details"), Plum,
                                  Parchment, verdana(9, true));
    QLabel *nameLabel = addLabel(details, "Label1", QStringLiteral("Name"), verdana(8.25, true), Parchment);
    addLabel(details, "Label2", QStringLiteral("Birth Day"), verdana(8.25, true), Parchment);

    m_txtName = new QLineEdit(details);
    m_txtName->setObjectName(QStringLiteral("txtName"));
    m_txtName->setFont(verdana(8.25, true));
    nameLabel->setBuddy(m_txtName);
    m_txtName->setAccessibleName(QStringLiteral("Name"));

    // The one visible "Birth Day" label stands for all three lists; each is read out with a
    // label of its own.
    const auto addList = [details](const char *name, const QString &label) {
        auto *list = new QComboBox(details);
        list->setObjectName(QLatin1String(name));
        makeListReadable(list, label);
        list->setFont(verdana(8.25, true));
        // Not editable, so a date can only be one of the entries BirthDetails supplies.
        list->setEditable(false);
        return list;
    };
    m_cboMonth = addList("cboMonth", QStringLiteral("Birth month"));
    m_cboDate = addList("cboDate", QStringLiteral("Birth day"));
    m_cboYear = addList("cboYear", QStringLiteral("Birth year"));

    m_cmdProceed = new QPushButton(QStringLiteral("&Get My Career Astrology Reading"), frame1);
    m_cmdProceed->setObjectName(QStringLiteral("cmdProceed"));
    m_cmdProceed->setFont(verdana(8.25, true));

    m_cmdOpen = new QPushButton(QStringLiteral("&Open Previously Saved Reading"), m_client);
    m_cmdOpen->setObjectName(QStringLiteral("cmdOpen"));
    m_cmdOpen->setFont(verdana(9.75, true));

    placeAll(m_client, Layout);

    // Tab runs name, month, day, year, Proceed, then Open; the constructor appends the links after
    // these.
    setTabOrder(m_txtName, m_cboMonth);
    setTabOrder(m_cboMonth, m_cboDate);
    setTabOrder(m_cboDate, m_cboYear);
    setTabOrder(m_cboYear, m_cmdProceed);
    setTabOrder(m_cmdProceed, m_cmdOpen);
}

void FrmMain::createMenus()
{
    EnableMenuKeyboard(this);
    QMenu *file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    m_mnuExit = file->addAction(QStringLiteral("E&xit"));
    m_mnuExit->setObjectName(QStringLiteral("mnuExit"));

    AddHelpAndOfferMenus(this, "mnuSep1", "mnuSep2");
}

void FrmMain::connectSignals()
{
    connect(m_cmdProceed, &QPushButton::clicked, this, &FrmMain::cmdProceed_Click);
    connect(m_cmdOpen, &QPushButton::clicked, this, &FrmMain::cmdOpen_Click);
    // Exit goes through close(), so it reaches closeEvent and the exit screen just as the title
    // bar's close does.
    connect(m_mnuExit, &QAction::triggered, this, &QWidget::close);
}

void FrmMain::Form_Load()
{
    m_cboMonth->addItems(BirthDetails::MonthEntries());
    m_cboDate->addItems(BirthDetails::DayEntries());
    m_cboYear->addItems(BirthDetails::YearEntries());
    m_cboMonth->setCurrentIndex(0);
    m_cboDate->setCurrentIndex(0);
    m_cboYear->setCurrentIndex(0);
    // raise stacks Frame1 above its siblings; the Label14 placement, for one, runs from 0 to 435
    // and so overlaps Frame1, which starts at 400.
    findChild<QWidget *>(QStringLiteral("Frame1"))->raise();
    m_txtName->setFocus();
}

void FrmMain::BringOfferToFront(Offer offer)
{
    m_banners->bringToFront(offer == Offer::CoBrand ? m_banners->coBrand : m_banners->fullBrand);
}

void FrmMain::cmdProceed_Click()
{
    // Month and day go in as list indexes, the year as its text; a refused verdict carries the
    // icon and message to show.
    const BirthDetails::Verdict verdict = BirthDetails::Validate(
        m_txtName->text(), m_cboMonth->currentIndex(), m_cboDate->currentIndex(), m_cboYear->currentText());
    if (!verdict.accepted()) {
        Dialogs::message(this, verdict.icon, verdict.message);
        // Only a blank name clears and refocuses the name box; any other refusal leaves the fields
        // as entered.
        if (verdict.outcome == BirthDetails::Outcome::BlankName) {
            m_txtName->clear();
            m_txtName->setFocus();
        }
        return;
    }

    using modCareerAstrology::CurrentReading;
    CurrentReading.Name = m_txtName->text();
    CurrentReading.Day = m_cboDate->currentText();
    CurrentReading.Month = m_cboMonth->currentText();
    CurrentReading.Year = m_cboYear->currentText();
    // The sun sign comes from the month and day texts just stored.
    CurrentReading.SunSign = BirthDetails::GetSunSign(CurrentReading.Month, CurrentReading.Day);

    // Every reading goes into a freshly loaded result window; a sign that matches
    // nothing leaves the window as designed.
    const auto reading = modCareerAstrology::ComposeReading(CurrentReading.SunSign);
    auto *result = reading ? new FrmCareerAstrology(*reading) : new FrmCareerAstrology;
    result->show();

    // Set before close(), which delivers the close event at once, so Form_Unload sees it and stays
    // quiet; on a refused entry it is never set.
    m_handingOverToReading = true;
    close();
    // An exit screen already loaded is hidden, so the reading window is what remains.
    FrmExitScreen::HideIfLoaded();
}

void FrmMain::cmdOpen_Click()
{
    const QString path = ReadingFiles::AskForReadingToOpen(this);
    // An empty path opens nothing.
    if (!path.isEmpty())
        OpenReadingFile(FileName::fromText(path));
}

void FrmMain::OpenReadingFile(const FileName &file)
{
    const std::optional<modCareerAstrology::ReadingDetails> details = ReadingFiles::OpenReading(this, file);
    // With no details, every field stays as it was.
    if (!details)
        return;

    m_txtName->setText(details->Name);
    // A value the list does not hold leaves the list as it was.
    const auto select = [](QComboBox *list, const QString &text) {
        // Only an exact, case-sensitive match selects; text differing only in case leaves the list
        // unchanged.
        const int index = list->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (index >= 0)
            list->setCurrentIndex(index);
    };
    select(m_cboMonth, details->Month);
    select(m_cboDate, details->Day);
    select(m_cboYear, details->Year);

    // The saved values go through the same validation as typed ones; a list that found no match
    // keeps its earlier choice, and that is what Validate judges.
    cmdProceed_Click();
    // Needed here as well, because cmdProceed_Click returns early without hiding the exit screen
    // when it refuses the entry.
    FrmExitScreen::HideIfLoaded();
}

void FrmMain::dragEnterEvent(QDragEnterEvent *event)
{
    // Enter, move and drop all run the same check, so a refused drag shows as refused from the
    // moment it enters.
    takeDraggedFile(event);
}

void FrmMain::dragMoveEvent(QDragMoveEvent *event)
{
    takeDraggedFile(event);
}

void FrmMain::dropEvent(QDropEvent *event)
{
    takeDraggedFile(event);
}

bool FrmMain::eventFilter(QObject *watched, QEvent *event)
{
    // All three kinds are QDropEvent subclasses, which makes the casts below valid; the && order
    // casts only once the type is known.
    const bool dragging = event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove
                          || event->type() == QEvent::Drop;
    // Dragged text and web links still go into the name box as text.
    if (watched == m_txtName && dragging && ReadingFiles::CarriesFiles(static_cast<QDropEvent *>(event)->mimeData())) {
        takeDraggedFile(static_cast<QDropEvent *>(event));
        // Returning true keeps the name box from inserting the file's path as text.
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// One local file is taken, and opened once dropped; several files, or anything else,
// are refused as soon as they are dragged over the window.
void FrmMain::takeDraggedFile(QDropEvent *event)
{
    const std::optional<FileName> file = ReadingFiles::DroppedReading(event->mimeData());
    // A copy, never a move: the file manager must not take the file away afterwards.
    if (!file || !(event->possibleActions() & Qt::CopyAction)) {
        event->ignore();
        return;
    }
    // The copy action is set explicitly, so the drop counts as a copy even when the source
    // proposed another action first.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    // Enter and move only accept; the file opens on the drop alone, and the lambda holds its own
    // copy of the name, so it outlives the event; Qt drops the call if this window is destroyed
    // first.
    if (event->type() == QEvent::Drop) {
        // After the drop has finished: the file manager waits for it, and opening may
        // show a message or close this window.
        QTimer::singleShot(0, this, [this, dropped = *file] { OpenReadingFile(dropped); });
    }
}

void FrmMain::closeEvent(QCloseEvent *event)
{
    // The close is never refused; Form_Unload only decides whether the exit screen follows.
    Form_Unload();
    event->accept();
}

void FrmMain::Form_Unload()
{
    if (!m_handingOverToReading)
        FrmExitScreen::ShowOnLeaving();
}
