#include "modcareerastrology.h"

#include "careerparagraphs.h"

namespace modCareerAstrology {

StringTable SignName;
StringTable CareerText;
StringTable TraitName;
StringTable LowSentence;
StringTable MediumSentence;
StringTable HighSentence;
std::array<std::array<qint16, TableSize>, TraitCount> TraitLevel{};
ReadingDetails CurrentReading;

namespace {

template<std::size_t N>
void fill(StringTable &table, const char16_t *const (&values)[N])
{
    static_assert(N == SignCount);
    for (std::size_t i = 0; i < N; ++i)
        table[i] = QString::fromUtf16(values[i]);
}

} // namespace

void FillCareerTables()
{
    fill(SignName, {u"Aries", u"Taurus", u"Gemini", u"Cancer", u"Leo", u"Virgo", u"Libra",
                    u"Scorpio", u"Sagittarius", u"Capricorn", u"Aquarius", u"Pisces"});

    for (int position = 0; position < SignCount; ++position)
        CareerText[position] = CareerPieces(position).join(QStringLiteral("\r\n"));

    // Rows are traits (Motivation .. Planning), columns signs (Aries .. Pisces).
    static constexpr qint16 levels[TraitCount][SignCount] = {
        {2, 3, 1, 2, 3, 2, 1, 3, 1, 3, 2, 1},
        {1, 2, 1, 2, 1, 3, 2, 3, 1, 2, 2, 2},
        {2, 3, 2, 3, 1, 3, 1, 3, 1, 3, 1, 1},
        {1, 2, 3, 2, 2, 2, 3, 1, 3, 1, 2, 3},
        {2, 1, 3, 2, 3, 1, 3, 1, 2, 1, 3, 3},
        {3, 3, 1, 3, 3, 1, 1, 3, 2, 3, 3, 1},
        {1, 1, 2, 3, 2, 1, 2, 3, 1, 1, 2, 3},
        {2, 3, 2, 1, 2, 2, 1, 3, 2, 2, 2, 1},
        {1, 3, 1, 3, 2, 3, 2, 2, 1, 3, 2, 1},
        {3, 1, 3, 1, 3, 1, 2, 2, 3, 1, 3, 1},
        {1, 3, 2, 3, 1, 3, 1, 3, 1, 3, 2, 1},
        {1, 3, 2, 2, 2, 2, 1, 3, 2, 3, 3, 2},
    };
    for (int row = 0; row < TraitCount; ++row)
        for (int position = 0; position < SignCount; ++position)
            TraitLevel[row][position] = levels[row][position];

    fill(TraitName, {u"Motivation", u"Logic", u"Shrewdness", u"Friendliness", u"Originality",
                     u"Determination", u"Instincts", u"Inquisitiveness", u"Consistency",
                     u"Energy Level", u"Finance", u"Planning"});

    // The sentences are shown exactly as written, grammar included.
    fill(LowSentence, {u"You have low motivation.",
                       u"You make decisions from your heart.",
                       u"You are very straightforward.",
                       u"You may not get along well with people.",
                       u"You are not creative in your ideas.",
                       u"You may not be very determined to achieve your goals.",
                       u"You have zero instincts.",
                       u"You are not inquisitive about issues and people.",
                       u"You have a lot of ups and downs in your performance.",
                       u"You have low energy level.",
                       u"You are very bad with finances.",
                       u"You have poor planning and strategy skills."});
    fill(MediumSentence, {u"You will be motivated only if you know it is feasible.",
                          u"You have moderate logical thinking ability.",
                          u"You may not be very shrewd.",
                          u"You may get along only with a selected people.",
                          u"You may be able to come up with few original ideas.",
                          u"You are determined to complete your job.",
                          u"You may have moderate intuition.",
                          u"You may not be very inquisitive about others.",
                          u"You may have periods of low performance.",
                          u"You may have ups and downs in your energy level.",
                          u"You may be an average finance manager.",
                          u"You are not very good with planning."});
    fill(HighSentence, {u"You can go to any extent to realize your dreams.",
                        u"You are very logical in making decisions.",
                        u"You are highly shrewd.",
                        u"You get along well with people.",
                        u"You can come with great original ideas.",
                        u"You are highly determined.",
                        u"You have good instincts.",
                        u"You are highly inquisitive about all issues.",
                        u"You are consistent in your performance.",
                        u"You have a very high energy level.",
                        u"You are good with numbers.",
                        u"You are good at planning and organization."});
}

std::optional<ComposedReading> ComposeReading(const QString &signName)
{
    FillCareerTables();

    for (int position = 0; position < TableSize - 1; ++position) {
        if (SignName[position] != signName)
            continue;

        ComposedReading reading;
        reading.signName = SignName[position];
        reading.pictureIndex = position + 1;
        reading.careerText = CareerText[position];
        for (int row = 1; row <= TraitCount; ++row) {
            const int index = row - 1;
            switch (TraitLevel[index][position]) {
            case 1:
                reading.traitSentences[index] = LowSentence[index];
                break;
            case 2:
                reading.traitSentences[index] = MediumSentence[index];
                break;
            default:
                reading.traitSentences[index] = HighSentence[index];
                break;
            }
        }
        return reading;
    }
    return std::nullopt;
}

} // namespace modCareerAstrology
