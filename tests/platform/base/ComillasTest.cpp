// Text put inside quoted SQL literals.
#include "platform/base/Comillas.h"

#include <gtest/gtest.h>

// Each apostrophe becomes two, so a pair becomes four; text without one comes back unchanged.
TEST(Comillas, EveryApostropheIsDoubled) {
    EXPECT_EQ(base::duplicarComillas(QStringLiteral("O'BRIEN")), QStringLiteral("O''BRIEN"));
    EXPECT_EQ(base::duplicarComillas(QStringLiteral("''")), QStringLiteral("''''"));
    EXPECT_EQ(base::duplicarComillas(QStringLiteral("sin")), QStringLiteral("sin"));
}
