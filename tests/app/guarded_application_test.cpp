// No exception leaves an event handler: what escapes the delivery of an event is shown as a runtime
// error and the program goes on.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QTimerEvent>
#include <stdexcept>

#include "app/main/guarded_application.h"
#include "platform/dataset/db_error.h"
#include "support/scripted_prompts.h"

namespace zel {
namespace {

using test::RecordedPrompt;
using test::scriptedPrompts;

// The timer's tick delivered as the application delivers it: its timeout runs the connected slots.
bool Tick(QTimer &aTimer) {
    QTimerEvent tick(aTimer.timerId());
    return DeliverGuarded([&] { return qApp->notify(&aTimer, &tick); });
}

TEST(GuardedDelivery, AnExceptionThrownFromASlotReachesTheRuntimeErrorMessage) {
    QTimer timer;
    timer.start(std::chrono::hours(1));
    int ticks = 0;
    const std::function<void()> throws[] = {
        [] { throw dataset::DbError(5, QStringLiteral("database is locked")); },
        [] { throw std::runtime_error("no more room"); },
        [] { throw 42; },
    };
    const QString expected[] = {QStringLiteral("Zelvana Runtime Error:\rdatabase is locked"),
                                QStringLiteral("Zelvana Runtime Error:\rno more room"),
                                QStringLiteral("Zelvana Runtime Error:\runknown error")};
    for (int i = 0; i < 3; ++i) {
        scriptedPrompts().clear();
        const auto connection = QObject::connect(&timer, &QTimer::timeout, [&, i] {
            ++ticks;
            throws[i]();
        });
        EXPECT_FALSE(Tick(timer));
        QObject::disconnect(connection);
        EXPECT_EQ(scriptedPrompts().texts(RecordedPrompt::Message), QStringList{expected[i]});
    }
    EXPECT_EQ(ticks, 3);

    // The program goes on: the next event is delivered as usual.
    scriptedPrompts().clear();
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    EXPECT_TRUE(Tick(timer));
    EXPECT_EQ(ticks, 4);
    EXPECT_TRUE(scriptedPrompts().all().empty());
}

}  // namespace
}  // namespace zel
