/*
 * Checks the fixed tables of the career-reading module and ComposeReading, which picks from them
 * for one sign. Tables are indexed by sign position from Aries at 0 and by trait from Motivation
 * at 0, the rating grid as [trait][sign]; a rating of 1, 2 or 3 selects that trait's low, medium
 * or high sentence, and a sign's picture index is its position plus one. The last test also
 * watches the shared CurrentReading, which an unknown sign must leave as it was.
 */
#include "engine/modcareerastrology.h"

#include <QTest>

using namespace modCareerAstrology;

class TestCareerTables : public QObject
{
    Q_OBJECT

private slots:
    void signAndTraitNames_areInDesignedOrder();
    void sentences_areAsWritten_data();
    void sentences_areAsWritten();
    void careerText_hasItsOpeningAndBreaks_data();
    void careerText_hasItsOpeningAndBreaks();
    void ratings_ariesColumnAndRange();
    void ratings_matchDesignedTable();
    void ratings_countsPerSign_data();
    void ratings_countsPerSign();

    void compose_givesSignPictureParagraphAndSentences_data();
    void compose_givesSignPictureParagraphAndSentences();
    void compose_unknownSign_givesNothing_data();
    void compose_unknownSign_givesNothing();
};

// Walks each name table position by position against its expected list, so a swapped or renamed
// entry shows the value out of place.
void TestCareerTables::signAndTraitNames_areInDesignedOrder()
{
    // Zodiac order from Aries, not alphabetical.
    const QStringList signs = {"Aries", "Taurus", "Gemini", "Cancer", "Leo", "Virgo",
                               "Libra", "Scorpio", "Sagittarius", "Capricorn", "Aquarius", "Pisces"};
    // This trait order is also the row order of TraitLevel and of the three sentence tables.
    const QStringList traits = {"Motivation", "Logic", "Shrewdness", "Friendliness", "Originality",
                                "Determination", "Instincts", "Inquisitiveness", "Consistency",
                                "Energy Level", "Finance", "Planning"};
    // Sizes are compared first, so a short table fails here instead of being read past its end in
    // the loop.
    QCOMPARE(int(SignName.size()), signs.size());
    for (int position = 0; position < signs.size(); ++position)
        QCOMPARE(SignName[position], signs.at(position));
    QCOMPARE(int(TraitName.size()), traits.size());
    for (int trait = 0; trait < traits.size(); ++trait)
        QCOMPARE(TraitName[trait], traits.at(trait));
}

void TestCareerTables::sentences_areAsWritten_data()
{
    // The trait column indexes all three sentence tables, from 0 for Motivation to 11 for
    // Planning.
    QTest::addColumn<int>("trait");
    QTest::addColumn<QString>("low");
    QTest::addColumn<QString>("medium");
    QTest::addColumn<QString>("high");

    // Exactly as written, grammar included.
    QTest::newRow("Motivation") << 0 << "You have low motivation."
                                << "You will be motivated only if you know it is feasible."
                                << "You can go to any extent to realize your dreams.";
    QTest::newRow("Logic") << 1 << "You make decisions from your heart."
                           << "You have moderate logical thinking ability."
                           << "You are very logical in making decisions.";
    QTest::newRow("Shrewdness") << 2 << "You are very straightforward." << "You may not be very shrewd."
                                << "You are highly shrewd.";
    QTest::newRow("Friendliness") << 3 << "You may not get along well with people."
                                  << "You may get along only with a selected people."
                                  << "You get along well with people.";
    QTest::newRow("Originality") << 4 << "You are not creative in your ideas."
                                 << "You may be able to come up with few original ideas."
                                 << "You can come with great original ideas.";
    QTest::newRow("Determination") << 5 << "You may not be very determined to achieve your goals."
                                   << "You are determined to complete your job." << "You are highly determined.";
    QTest::newRow("Instincts") << 6 << "You have zero instincts." << "You may have moderate intuition."
                               << "You have good instincts.";
    QTest::newRow("Inquisitiveness") << 7 << "You are not inquisitive about issues and people."
                                     << "You may not be very inquisitive about others."
                                     << "You are highly inquisitive about all issues.";
    QTest::newRow("Consistency") << 8 << "You have a lot of ups and downs in your performance."
                                 << "You may have periods of low performance."
                                 << "You are consistent in your performance.";
    QTest::newRow("Energy Level") << 9 << "You have low energy level."
                                  << "You may have ups and downs in your energy level."
                                  << "You have a very high energy level.";
    QTest::newRow("Finance") << 10 << "You are very bad with finances." << "You may be an average finance manager."
                             << "You are good with numbers.";
    QTest::newRow("Planning") << 11 << "You have poor planning and strategy skills."
                              << "You are not very good with planning."
                              << "You are good at planning and organization.";
}

void TestCareerTables::sentences_areAsWritten()
{
    QFETCH(int, trait);
    QFETCH(QString, low);
    QFETCH(QString, medium);
    QFETCH(QString, high);
    // A trait has one sentence per rating level: low for 1, medium for 2, high for 3.
    QCOMPARE(LowSentence[trait], low);
    QCOMPARE(MediumSentence[trait], medium);
    QCOMPARE(HighSentence[trait], high);
}

void TestCareerTables::careerText_hasItsOpeningAndBreaks_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("designedLength");
    QTest::addColumn<QStringList>("pieceOpenings");

    // Each sign has as many pieces as line breaks plus one, so Aries with two openings holds one
    // CR LF; the length is a target met within a twentieth.
    QTest::newRow("Aries") << 0 << 713
                           << QStringList{"One interesting feature about Arians",
                                          "That is perhaps why Arians often turn out"};
    QTest::newRow("Taurus") << 1 << 632 << QStringList{"Being adept at the art of both making"};
    QTest::newRow("Gemini") << 2 << 383 << QStringList{"Gemini can be extremely talented actors"};
    QTest::newRow("Cancer") << 3 << 652
                            << QStringList{"The Crab loves to act as a leader",
                                           "Cancerians are creative by nature",
                                           "Thus, these people are well placed as nutritionists"};
    QTest::newRow("Leo") << 4 << 601
                         << QStringList{"Those born under this sign are generous, proud",
                                        "Leos would do well as inventors"};
    QTest::newRow("Virgo") << 5 << 746
                           << QStringList{"In the professional sphere, Virgos are very well suited"};
    QTest::newRow("Libra") << 6 << 814
                           << QStringList{"In the professional sphere, Librans shine the most"};
    QTest::newRow("Scorpio") << 7 << 817 << QStringList{"It is truly a foolish person who attempts"};
    QTest::newRow("Sagittarius") << 8 << 829
                                 << QStringList{"Having a Sagittarius in your office is often great fun"};
    QTest::newRow("Capricorn") << 9 << 869
                               << QStringList{"The professional sphere is what the Capricorn is really born for"};
    QTest::newRow("Aquarius") << 10 << 674 << QStringList{"Aquarians are humanitarians by nature"};
    QTest::newRow("Pisces") << 11 << 501 << QStringList{"As people under the influence of this sign"};
}

void TestCareerTables::careerText_hasItsOpeningAndBreaks()
{
    QFETCH(int, position);
    QFETCH(int, designedLength);
    QFETCH(QStringList, pieceOpenings);

    const QString text = CareerText[position].toString();
    // Split on CR LF pairs only; the piece count must equal the openings given, so a missing or
    // extra break fails here.
    const QStringList pieces = text.split(QStringLiteral("\r\n"));
    QCOMPARE(pieces.size(), pieceOpenings.size());
    for (int i = 0; i < pieces.size(); ++i) {
        // On failure the message shows the first 60 characters of the piece that opened wrongly.
        QVERIFY2(pieces.at(i).startsWith(pieceOpenings.at(i)), qPrintable(pieces.at(i).left(60)));
        // No stray line break of any kind inside a piece.
        QVERIFY(!pieces.at(i).contains(u'\r'));
        QVERIFY(!pieces.at(i).contains(u'\n'));
        // An empty piece would come from two breaks in a row or one at either end of the text.
        QVERIFY(!pieces.at(i).isEmpty());
    }
    // Integer division sets the tolerance: for Aries 713 / 20 = 35, so any length from 678 to 748
    // passes.
    QVERIFY2(qAbs(text.size() - designedLength) <= designedLength / 20,
             qPrintable(QStringLiteral("length %1").arg(text.size())));
}

void TestCareerTables::ratings_ariesColumnAndRange()
{
    // Aries' ratings from Motivation down to Planning.
    const QList<int> aries = {2, 1, 2, 1, 2, 3, 1, 2, 1, 3, 1, 1};
    for (int row = 0; row < TraitCount; ++row) {
        QCOMPARE(int(TraitLevel[row][0]), aries.at(row));
        // Every level lies in 1 to 3, which also keeps ratings_countsPerSign's four-slot count
        // array in bounds.
        for (int position = 0; position < SignCount; ++position)
            QVERIFY(TraitLevel[row][position] >= 1 && TraitLevel[row][position] <= 3);
    }
    // Spot checks in other columns.
    QCOMPARE(int(TraitLevel[5][7]), 3);
    // Pisces' Logic rating; the check above is Scorpio's Determination and the next Aquarius'
    // Energy Level.
    QCOMPARE(int(TraitLevel[1][11]), 2);
    QCOMPARE(int(TraitLevel[9][10]), 3);
}

void TestCareerTables::ratings_matchDesignedTable()
{
    // Rows are traits from Motivation to Planning, columns signs from Aries to Pisces.
    const int designed[12][12] = {
        {2, 3, 1, 2, 3, 2, 1, 3, 1, 3, 2, 1}, {1, 2, 1, 2, 1, 3, 2, 3, 1, 2, 2, 2},
        {2, 3, 2, 3, 1, 3, 1, 3, 1, 3, 1, 1}, {1, 2, 3, 2, 2, 2, 3, 1, 3, 1, 2, 3},
        {2, 1, 3, 2, 3, 1, 3, 1, 2, 1, 3, 3}, {3, 3, 1, 3, 3, 1, 1, 3, 2, 3, 3, 1},
        {1, 1, 2, 3, 2, 1, 2, 3, 1, 1, 2, 3}, {2, 3, 2, 1, 2, 2, 1, 3, 2, 2, 2, 1},
        {1, 3, 1, 3, 2, 3, 2, 2, 1, 3, 2, 1}, {3, 1, 3, 1, 3, 1, 2, 2, 3, 1, 3, 1},
        {1, 3, 2, 3, 1, 3, 1, 3, 1, 3, 2, 1}, {1, 3, 2, 2, 2, 2, 1, 3, 2, 3, 3, 2},
    };
    // Both dimensions are checked before any cell is read, so a short row fails on its size and is
    // never read past.
    QCOMPARE(int(TraitLevel.size()), 12);
    for (int trait = 0; trait < 12; ++trait) {
        QCOMPARE(int(TraitLevel[trait].size()), 12);
        for (int position = 0; position < 12; ++position)
            QVERIFY2(TraitLevel[trait][position] == designed[trait][position],
                     qPrintable(QStringLiteral("trait %1, sign %2").arg(trait).arg(position)));
    }
}

void TestCareerTables::ratings_countsPerSign_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("medium");
    QTest::addColumn<int>("high");
    const char *const signs[] = {"Aries", "Taurus", "Gemini", "Cancer", "Leo", "Virgo",
                                 "Libra", "Scorpio", "Sagittarius", "Capricorn", "Aquarius", "Pisces"};
    // Low, medium and high counts per sign, each triple summing to the twelve traits; Aries'
    // column 2,1,2,1,2,3,1,2,1,3,1,1 has six 1s, four 2s and two 3s.
    const int counts[12][3] = {{6, 4, 2}, {3, 2, 7}, {4, 5, 3}, {2, 5, 5}, {3, 5, 4}, {4, 4, 4},
                               {6, 4, 2}, {2, 2, 8}, {6, 4, 2}, {4, 2, 6}, {1, 7, 4}, {7, 2, 3}};
    for (int position = 0; position < 12; ++position)
        QTest::newRow(signs[position]) << position << counts[position][0] << counts[position][1]
                                       << counts[position][2];
}

// Counts how many of the twelve traits this sign has at each level.
void TestCareerTables::ratings_countsPerSign()
{
    QFETCH(int, position);
    QFETCH(int, low);
    QFETCH(int, medium);
    QFETCH(int, high);
    // Indexed by the level itself, so slot 0 stays unused.
    int seen[4] = {};
    for (int row = 0; row < TraitCount; ++row)
        ++seen[TraitLevel[row][position]];
    QCOMPARE(seen[1], low);
    QCOMPARE(seen[2], medium);
    QCOMPARE(seen[3], high);
}

void TestCareerTables::compose_givesSignPictureParagraphAndSentences_data()
{
    QTest::addColumn<QString>("sign");
    QTest::addColumn<int>("pictureIndex");
    QTest::addColumn<int>("careerBreaks");
    QTest::addColumn<QStringList>("sentences");

    // Picture 1 for position 0 and one break, matching Aries' two pieces; each sentence follows
    // the Aries column, e.g. Motivation 2 gives the medium sentence and Logic 1 the low one.
    QTest::newRow("Aries") << "Aries" << 1 << 1
                           << QStringList{"You will be motivated only if you know it is feasible.",
                                          "You make decisions from your heart.",
                                          "You may not be very shrewd.",
                                          "You may not get along well with people.",
                                          "You may be able to come up with few original ideas.",
                                          "You are highly determined.",
                                          "You have zero instincts.",
                                          "You may not be very inquisitive about others.",
                                          "You have a lot of ups and downs in your performance.",
                                          "You have a very high energy level.",
                                          "You are very bad with finances.",
                                          "You have poor planning and strategy skills."};
    // Capricorn at position 9 shows picture 10 and its paragraph has no break; its column
    // 3,2,3,1,1,3,1,2,3,1,3,3 picks high, medium, high, low and so on down the traits.
    QTest::newRow("Capricorn") << "Capricorn" << 10 << 0
                               << QStringList{"You can go to any extent to realize your dreams.",
                                              "You have moderate logical thinking ability.",
                                              "You are highly shrewd.",
                                              "You may not get along well with people.",
                                              "You are not creative in your ideas.",
                                              "You are highly determined.",
                                              "You have zero instincts.",
                                              "You may not be very inquisitive about others.",
                                              "You are consistent in your performance.",
                                              "You have low energy level.",
                                              "You are good with numbers.",
                                              "You are good at planning and organization."};
    // Cancer at position 3 has picture 4 and three pieces, hence two breaks.
    QTest::newRow("Cancer") << "Cancer" << 4 << 2
                            << QStringList{"You will be motivated only if you know it is feasible.",
                                           "You have moderate logical thinking ability.",
                                           "You are highly shrewd.",
                                           "You may get along only with a selected people.",
                                           "You may be able to come up with few original ideas.",
                                           "You are highly determined.",
                                           "You have good instincts.",
                                           "You are not inquisitive about issues and people.",
                                           "You are consistent in your performance.",
                                           "You have low energy level.",
                                           "You are good with numbers.",
                                           "You are not very good with planning."};
}

void TestCareerTables::compose_givesSignPictureParagraphAndSentences()
{
    QFETCH(QString, sign);
    QFETCH(int, pictureIndex);
    QFETCH(int, careerBreaks);
    QFETCH(QStringList, sentences);

    // Empty when the sign is not recognised; every row here must give a value.
    const std::optional<ComposedReading> reading = ComposeReading(sign);
    QVERIFY(reading.has_value());
    QCOMPARE(reading->signName, sign);
    QCOMPARE(reading->pictureIndex, pictureIndex);
    // Subtracting one from the picture index gets back the sign position, tying the paragraph to
    // the same sign as the picture.
    QCOMPARE(reading->careerText, CareerText[pictureIndex - 1].toString());
    // The break count agrees with careerText_hasItsOpeningAndBreaks: pieces minus one.
    QCOMPARE(int(reading->careerText.count(QStringLiteral("\r\n"))), careerBreaks);
    // All twelve sentences are compared in trait order, Motivation first.
    for (int row = 0; row < TraitCount; ++row)
        QCOMPARE(reading->traitSentences[row], sentences.at(row));
}

void TestCareerTables::compose_unknownSign_givesNothing_data()
{
    QTest::addColumn<QString>("sign");
    QTest::newRow("empty") << QString();
    // Matching is exact: no case folding and, as the next row shows, no trimming.
    QTest::newRow("lower case") << "aries";
    QTest::newRow("trailing space") << "Leo ";
    QTest::newRow("not a sign") << "Ophiuchus";
}

void TestCareerTables::compose_unknownSign_givesNothing()
{
    QFETCH(QString, sign);
    // Needs ReadingDetails to compare with ==; a failed compose must leave the shared reading
    // unchanged.
    const ReadingDetails before = CurrentReading;
    QVERIFY(!ComposeReading(sign).has_value());
    QVERIFY(CurrentReading == before);
}

// A main without widgets is enough: only tables and strings are touched.
QTEST_GUILESS_MAIN(TestCareerTables)
#include "tst_careertables.moc"
