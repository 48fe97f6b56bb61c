#pragma once

#include <QStringView>
#include <QtGlobal>

#include <array>

// The career knowledge base: the twelve signs with their career paragraphs, the twelve
// traits, every sign's rating of every trait and the sentence for each rating. Constant
// data, 0-based: sign position 0..11 in zodiac order from Aries, trait index 0..11 in the
// order the result window and the report show the traits.
namespace modCareerAstrology {

inline constexpr int SignCount = 12;
inline constexpr int TraitCount = 12;

template<int N>
using TextTable = std::array<QStringView, N>;

// By sign position; the zodiac order, not the alphabet.
inline constexpr TextTable<SignCount> SignName = {
    u"Aries", u"Taurus", u"Gemini", u"Cancer", u"Leo", u"Virgo",
    u"Libra", u"Scorpio", u"Sagittarius", u"Capricorn", u"Aquarius", u"Pisces",
};

// By sign position: a paragraph of one to three pieces joined by CR LF.
extern const TextTable<SignCount> CareerText;

// By trait index.
inline constexpr TextTable<TraitCount> TraitName = {
    u"Motivation", u"Logic", u"Shrewdness", u"Friendliness", u"Originality", u"Determination",
    u"Instincts", u"Inquisitiveness", u"Consistency", u"Energy Level", u"Finance", u"Planning",
};

// TraitLevel[trait index][sign position]: 1 low, 2 medium, 3 high.
inline constexpr std::array<std::array<qint16, SignCount>, TraitCount> TraitLevel = {{
    {2, 3, 1, 2, 3, 2, 1, 3, 1, 3, 2, 1}, // Motivation
    {1, 2, 1, 2, 1, 3, 2, 3, 1, 2, 2, 2}, // Logic
    {2, 3, 2, 3, 1, 3, 1, 3, 1, 3, 1, 1}, // Shrewdness
    {1, 2, 3, 2, 2, 2, 3, 1, 3, 1, 2, 3}, // Friendliness
    {2, 1, 3, 2, 3, 1, 3, 1, 2, 1, 3, 3}, // Originality
    {3, 3, 1, 3, 3, 1, 1, 3, 2, 3, 3, 1}, // Determination
    {1, 1, 2, 3, 2, 1, 2, 3, 1, 1, 2, 3}, // Instincts
    {2, 3, 2, 1, 2, 2, 1, 3, 2, 2, 2, 1}, // Inquisitiveness
    {1, 3, 1, 3, 2, 3, 2, 2, 1, 3, 2, 1}, // Consistency
    {3, 1, 3, 1, 3, 1, 2, 2, 3, 1, 3, 1}, // Energy Level
    {1, 3, 2, 3, 1, 3, 1, 3, 1, 3, 2, 1}, // Finance
    {1, 3, 2, 2, 2, 2, 1, 3, 2, 3, 3, 2}, // Planning
}};

// The sentences by trait index, shown exactly as written, grammar included.
inline constexpr TextTable<TraitCount> LowSentence = {
    u"You have low motivation.",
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
    u"You have poor planning and strategy skills.",
};
inline constexpr TextTable<TraitCount> MediumSentence = {
    u"You will be motivated only if you know it is feasible.",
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
    u"You are not very good with planning.",
};
inline constexpr TextTable<TraitCount> HighSentence = {
    u"You can go to any extent to realize your dreams.",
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
    u"You are good at planning and organization.",
};

} // namespace modCareerAstrology
