#pragma once

#include <functional>

// The program's random generator: seeded from the clock, drawn for the start-up banner
// and the exit screen's appeal. Tests replace the source to make draws predictable.
namespace Randomness {

void Randomize();              // re-seeds from the current time
double Rnd();                  // uniform in [0, 1)
int Draw(int lowest, int highest); // whole number, each equally likely

void SetSourceForTesting(std::function<double()> source); // null restores the generator

} // namespace Randomness
