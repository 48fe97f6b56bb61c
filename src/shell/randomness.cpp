/*
 * Keeps one process-wide generator seeded from the clock; Rnd and Draw read it unless a test has
 * set a source of its own.
 */
#include "randomness.h"

#include <QDateTime>
#include <QRandomGenerator>

namespace Randomness {

namespace {

QRandomGenerator &generator()
{
    // Braces: clang reads the parenthesised form as a function declaration.
    static QRandomGenerator instance{quint32(QDateTime::currentMSecsSinceEpoch())};
    return instance;
}

std::function<double()> &testSource()
{
    static std::function<double()> source;
    return source;
}

} // namespace

void Randomize()
{
    generator().seed(quint32(QDateTime::currentMSecsSinceEpoch()));
}

double Rnd()
{
    if (testSource())
        return testSource()();
    return generator().generateDouble();
}

// Draw(1, 6) with Rnd 0.5 gives 1 + int(6 * 0.5) = 4, and Rnd just under 1 gives 6.
int Draw(int lowest, int highest)
{
    return lowest + int((highest - lowest + 1) * Rnd());
}

void SetSourceForTesting(std::function<double()> source)
{
    testSource() = std::move(source);
}

} // namespace Randomness
