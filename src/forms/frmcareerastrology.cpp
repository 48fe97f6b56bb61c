#include "frmcareerastrology.h"

#include "banners.h"
#include "formkit.h"
#include "frmexitscreen.h"
#include "frmmain.h"
#include "frmsave.h"
#include "linklabel.h"
#include "readablelabel.h"
#include "reportpdffile.h"
#include "sharedmenus.h"
#include "shell/weblinks.h"
#include "signpictures.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLayout>
#include <QMenuBar>
#include <QPainter>
#include <QPoint>
#include <QPushButton>
#include <QTextDocument>

using namespace FormKit;
using modCareerAstrology::TraitCount;

namespace {

constexpr int ClientWidth = 10035;
constexpr int ClientHeight = 7530;

// Trait rows: names in two columns, each sentence 195 twips under its name.
constexpr int LeftColumn = 120;
constexpr int RightColumn = 5010;
constexpr int FirstRowTop = 3840;
constexpr int RowPitch = 390;
constexpr int SentenceOffset = 195;

constexpr Placement Layout[] = {
    {"Label14", 202, 30, 9390, 195},
    {"Frame1", 17, 360, 10000, 6250},
    {"lblLabel_0", 120, 360, 0, 0},
    {"lblDisplay_0", 120, 600, 6240, 3000},
    // Widened about the picture's centre (8025) so long sign names are not clipped.
    {"lblSunSign_0", 6525, 360, 3000, 345},
    {"picSunSign_0", 6525, 720, 3000, 3000},
    {"cmdPrint", 6650, 6840, 1005, 345},
    {"cmdBack", 7700, 6840, 1005, 345},
    {"cmdExit", 8750, 6840, 1005, 345},
    {"fraFullBrand", 0, 6650, 6585, 855},
    {"lblCobrand", 120, 165, 6345, 615},
    {"lblFullBrand", 120, 165, 6345, 615},
};

// Where a trait's name stands, in twips: the first six traits down the left column, the
// others down the right.
constexpr QPoint traitNamePlace(int trait)
{
    return {trait < 6 ? LeftColumn : RightColumn, FirstRowTop + trait % 6 * RowPitch};
}

// The name of a trait row's control: element 0 of each control array is the career
// paragraph's (or its caption's), so the traits count from 1 there.
QByteArray traitControlName(const char *controlArray, int trait)
{
    return controlArray + ('_' + QByteArray::number(trait + 1));
}

// The window's designed contents before any reading is composed into it: the Aquarius
// picture, the Capricorn paragraph and one sentence in every trait row.
modCareerAstrology::ComposedReading designedContents()
{
    modCareerAstrology::ComposedReading designed;
    designed.signName = QStringLiteral("Element");
    designed.pictureIndex = 11;
    designed.careerText = modCareerAstrology::CareerText[9].toString();
    designed.traitSentences.fill(QStringLiteral("You may not be very determined to achieve your goals."));
    return designed;
}

// The sign's name, a Tab stop of its own so the keyboard reaches the sign before the
// paragraph; it shows the focus with a dotted frame in its own colour.
class SignName : public QLabel
{
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QLabel::paintEvent(event);
        if (!hasFocus())
            return;
        QPainter painter(this);
        painter.setPen(QPen(palette().color(foregroundRole()), 1, Qt::DotLine));
        painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
};

void namePicture(QLabel *picture, int pictureIndex)
{
    picture->setAccessibleName(SignPictures::Key(pictureIndex) + QStringLiteral(" sign picture"));
}

} // namespace

FrmCareerAstrology::FrmCareerAstrology(QWidget *parent)
    : FrmCareerAstrology(nullptr, parent)
{
}

FrmCareerAstrology::FrmCareerAstrology(const modCareerAstrology::ComposedReading &reading, QWidget *parent)
    : FrmCareerAstrology(&reading, parent)
{
}

FrmCareerAstrology::FrmCareerAstrology(const modCareerAstrology::ComposedReading *reading, QWidget *parent)
    : QMainWindow(parent)
{
    prepareWindow(this, "frmCareerAstrology");
    // A reading is written straight into the new controls: showing the designed picture
    // and texts first would only decode a picture and lay out texts no one sees.
    const modCareerAstrology::ComposedReading contents = reading ? *reading : designedContents();
    // The picture is decoded on the second processor while the controls are built.
    SignPictures::PictureInBackground picture(contents.pictureIndex, devicePixelRatio());
    createWidgets(contents);
    showPictureAndNames(contents, picture.take());
    setAccessibleDescription(reading ? describe(*reading) : QStringLiteral("Career reading"));
    createMenus();
    connectSignals();

    m_client->setFixedSize(twips(ClientWidth), twips(ClientHeight));
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
    pressButtonsOnEnter(this);
    centreOnScreen(this);
    appendLinksToTabOrder(this);
    m_cmdBack->setFocus();
}

FrmCareerAstrology::~FrmCareerAstrology() = default;

void FrmCareerAstrology::createWidgets(const modCareerAstrology::ComposedReading &contents)
{
    m_client = new QWidget(this);
    m_client->setFont(verdana(8.25));
    setBackground(m_client, Plum);
    setCentralWidget(m_client);

    m_banners = std::make_unique<Banners>(addBanners(m_client, false, Plum, Grey));
    m_banners->forumStrip->setWordWrap(false);

    QGroupBox *frame = addFrame(m_client, "Frame1", QStringLiteral("Quorvane Result"), Plum, Qt::white,
                                verdana(9, true));

    addLabel(frame, "lblLabel_0", QStringLiteral("Your Career Profile"), verdana(8.25, true), Grey);

    m_careerProfile = addLabel<ReadableLabel>(frame, "lblDisplay_0", contents.careerText, verdana(8.25), Parchment);
    m_careerProfile->setWordWrap(true);
    m_careerProfile->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_lblSunSign = new SignName(frame);
    m_lblSunSign->setObjectName(QStringLiteral("lblSunSign_0"));
    initLabel(m_lblSunSign, contents.signName, verdana(14.25, true), Grey);
    m_lblSunSign->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_lblSunSign->setAccessibleDescription(QStringLiteral("Your sun sign"));

    m_picSunSign = new QLabel(frame);
    m_picSunSign->setObjectName(QStringLiteral("picSunSign_0"));
    m_picSunSign->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    for (int trait = 0; trait < TraitCount; ++trait) {
        QLabel *name = addLabel(frame, traitControlName("lblLabel", trait).constData(),
                                modCareerAstrology::TraitName[trait].toString(), verdana(8.25, true), Grey);
        m_traitLines[trait] = addLabel<ReadableLabel>(frame, traitControlName("lblDisplay", trait).constData(),
                                               contents.traitSentences[trait], verdana(8.25), Parchment);
        const QPoint place = traitNamePlace(trait);
        name->move(twips(place.x()), twips(place.y()));
        fitToText(name);
        // Sentence labels fit their text and stay on one line.
        m_traitLines[trait]->move(twips(place.x()), twips(place.y() + SentenceOffset));
        fitToText(m_traitLines[trait]);
    }

    // Printing is reached through File > Print; the button itself is never shown.
    m_cmdPrint = new QPushButton(QStringLiteral("&Print"), m_client);
    m_cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    m_cmdPrint->hide();
    m_cmdBack = new QPushButton(QStringLiteral("&Back"), m_client);
    m_cmdBack->setObjectName(QStringLiteral("cmdBack"));
    m_cmdExit = new QPushButton(QStringLiteral("E&xit"), m_client);
    m_cmdExit->setObjectName(QStringLiteral("cmdExit"));
    setTabOrder(m_cmdBack, m_cmdExit);

    // After the buttons, Tab walks the reading: the sign, the paragraph, then the trait
    // lines. Screen readers walk it that way, and each line can be selected from the keyboard.
    m_lblSunSign->setFocusPolicy(Qt::TabFocus);
    m_careerProfile->makeReadable();
    setTabOrder(m_cmdExit, m_lblSunSign);
    setTabOrder(m_lblSunSign, m_careerProfile);
    QWidget *previous = m_careerProfile;
    for (ReadableLabel *line : m_traitLines) {
        line->makeReadable();
        setTabOrder(previous, line);
        previous = line;
    }

    placeAll(m_client, Layout);

    // Each heading and trait name is read out as the label of its line, once. Set after the
    // labels are fitted to their text, which measures a label with a buddy the slow way.
    frame->findChild<QLabel *>(QStringLiteral("lblLabel_0"))->setBuddy(m_careerProfile);
    for (int trait = 0; trait < TraitCount; ++trait)
        frame->findChild<QLabel *>(QLatin1String(traitControlName("lblLabel", trait)))->setBuddy(m_traitLines[trait]);
}

void FrmCareerAstrology::createMenus()
{
    EnableMenuKeyboard(this);
    QMenu *file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    m_mnuPrint = file->addAction(QStringLiteral("&Print"));
    m_mnuPrint->setObjectName(QStringLiteral("mnuPrint"));
    m_mnuSavePdf = file->addAction(QStringLiteral("Save Report as P&DF\u2026"));
    m_mnuSavePdf->setObjectName(QStringLiteral("mnuSavePdf"));
    m_mnuBack = file->addAction(QStringLiteral("&Back"));
    m_mnuBack->setObjectName(QStringLiteral("mnuBack"));
    file->addSeparator()->setObjectName(QStringLiteral("mnuFileSep1"));
    m_mnuExit = file->addAction(QStringLiteral("E&xit"));
    m_mnuExit->setObjectName(QStringLiteral("mnuExit"));

    AddHelpAndOfferMenus(this, "mnuHelpSep1", "mnuHelpSep2");
}

void FrmCareerAstrology::connectSignals()
{
    connect(m_cmdPrint, &QPushButton::clicked, this, &FrmCareerAstrology::cmdPrint_Click);
    connect(m_cmdBack, &QPushButton::clicked, this, &FrmCareerAstrology::cmdBack_Click);
    connect(m_cmdExit, &QPushButton::clicked, this, &FrmCareerAstrology::cmdExit_Click);

    connect(m_mnuPrint, &QAction::triggered, this, &FrmCareerAstrology::cmdPrint_Click);
    connect(m_mnuSavePdf, &QAction::triggered, this, &FrmCareerAstrology::mnuSavePdf_Click);
    connect(m_mnuBack, &QAction::triggered, this, &FrmCareerAstrology::cmdBack_Click);
    connect(m_mnuExit, &QAction::triggered, this, &FrmCareerAstrology::cmdExit_Click);
}

void FrmCareerAstrology::ShowReading(const modCareerAstrology::ComposedReading &reading)
{
    m_lblSunSign->setText(reading.signName);
    m_careerProfile->setText(reading.careerText);
    for (int trait = 0; trait < TraitCount; ++trait) {
        m_traitLines[trait]->setText(reading.traitSentences[trait]);
        fitToText(m_traitLines[trait]);
    }
    showPictureAndNames(reading, SignPictures::Picture(reading.pictureIndex, devicePixelRatio()));
    setAccessibleDescription(describe(reading));
}

// Announced when the window opens, so the listener knows whose reading follows.
QString FrmCareerAstrology::describe(const modCareerAstrology::ComposedReading &reading)
{
    return QStringLiteral("Career reading for ") + reading.signName;
}

void FrmCareerAstrology::showPictureAndNames(const modCareerAstrology::ComposedReading &contents,
                                             const QPixmap &picture)
{
    m_picSunSign->setPixmap(picture);
    namePicture(m_picSunSign, contents.pictureIndex);
}

void FrmCareerAstrology::cmdBack_Click()
{
    (new FrmMain)->show();
    m_goingBack = true;
    close();
    FrmExitScreen::HideIfLoaded();
}

void FrmCareerAstrology::cmdExit_Click()
{
    close();
}

void FrmCareerAstrology::cmdPrint_Click()
{
    // A fresh report window every time; it deletes itself when closed.
    auto *report = new FrmSave(reportSources(), this);
    report->exec();
}

void FrmCareerAstrology::mnuSavePdf_Click()
{
    // The same report the report window would show and print.
    QTextDocument report;
    ReportDocument::Build(report, reportSources());
    ReportPdfFile::SaveReport(this, report);
}

ReportDocument::Sources FrmCareerAstrology::reportSources() const
{
    using modCareerAstrology::CurrentReading;
    ReportDocument::Sources sources;
    sources.name = CurrentReading.Name;
    sources.day = CurrentReading.Day;
    sources.month = CurrentReading.Month;
    sources.year = CurrentReading.Year;
    sources.sunSign = m_lblSunSign->text();
    sources.careerProfile = m_careerProfile->text();
    for (int trait = 0; trait < TraitCount; ++trait)
        sources.traitSentences[trait] = m_traitLines[trait]->text();
    sources.forumSite = WebLinks::ForumSite();
    return sources;
}

void FrmCareerAstrology::closeEvent(QCloseEvent *event)
{
    Form_Unload();
    event->accept();
}

void FrmCareerAstrology::Form_Unload()
{
    if (!m_goingBack)
        FrmExitScreen::ShowOnLeaving();
}
