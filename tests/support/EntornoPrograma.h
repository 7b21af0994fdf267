// The base of every fixture that touches what the program keeps for the whole process:
// each test starts from a fresh start and leaves one behind (programa::reiniciar).
#pragma once

#include "ContextoPrograma.h"

#include <gtest/gtest.h>

class EntornoPrograma : public ::testing::Test {
protected:
    void SetUp() override { programa::reiniciar(); }
    void TearDown() override { programa::reiniciar(); }
};
