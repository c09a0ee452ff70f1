#pragma once
// Type-ahead in a grid: characters typed close together extend one search string, which the owner
// shows in the window caption while it moves its data to the nearest key at or after the string.
// Times are in days (the fraction is the time of day); the clock is injected.

#include <QString>
#include <functional>

namespace zel {

class TypeAheadSearch {
public:
    // A key this long (in days, 2.592 s) after the string began starts a new one.
    static constexpr double kInterval = 3e-5;
    using Clock = std::function<double()>;

    explicit TypeAheadSearch(Clock aClock) : m_clock(std::move(aClock)) {}

    // Adds typed text: more than kInterval after FFlySearchTimer the string starts again and the timer
    // takes the present time. Gives the search string.
    QString AddKey(const QString &aText);
    // "<string...>", what the window caption shows meanwhile.
    QString Caption() const;
    // Less than kInterval since the string began: the caption still belongs to the search.
    bool Recent() const { return m_clock() - FFlySearchTimer < kInterval; }
    double Now() const { return m_clock(); }

    QString FFlySearchString;
    double FFlySearchTimer = 0.0;

private:
    Clock m_clock;
};

}  // namespace zel
