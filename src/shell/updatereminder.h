#pragma once

#include <QDate>

#include <functional>

class QWidget;

// The start-up reminder that a newer version may exist. It keeps one date in the
// settings store and asks at most once in any fifteen days whether to check for an update.
namespace UpdateReminder {

// Asks the question when the stored date lies fifteen or more days from today, either
// way, then stores today and opens the download page on Yes. The first run only stores
// today. Never reports a failure: start-up goes on whatever happens here.
void CheckUpdateReminder(QWidget *parent = nullptr);

// Test seam for today's date; a null function restores the system clock.
void SetTodayForTesting(std::function<QDate()> today);

} // namespace UpdateReminder
