#pragma once

// Waiting for what the event loop brings, inside GoogleTest. QTest's QTRY_* macros report a
// timeout to QTest and leave the test body: under GoogleTest that test then passes with its
// remaining checks unrun. These wait the same way (events processed, no fixed sleep, a bound
// only against a hang) and fail the test through GoogleTest, naming the values.

#include <gtest/gtest.h>
#include <QTest>

// Waits until `condition` holds, for at most `ms` milliseconds.
#define ZUNTA_WAIT_UNTIL(condition, ms)                                          \
  do {                                                                           \
    const bool zuntaHeld = QTest::qWaitFor([&] { return bool(condition); }, ms); \
    ASSERT_TRUE(zuntaHeld) << "waited " << (ms) << " ms for: " #condition;       \
  } while (false)

// Waits until `actual` equals `expected`, for at most `ms` milliseconds. Both are evaluated many
// times: give values, not expressions with effects.
#define ZUNTA_WAIT_EQ(actual, expected, ms)                            \
  do {                                                                 \
    (void)QTest::qWaitFor([&] { return (actual) == (expected); }, ms); \
    ASSERT_EQ(actual, expected) << "after waiting " << (ms) << " ms";  \
  } while (false)
