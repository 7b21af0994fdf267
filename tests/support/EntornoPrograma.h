// The base of every fixture that touches what the program keeps for the whole process:
// each test runs in a program context of its own (ContextoPrograma), built fresh in
// SetUp and closed in TearDown.
#pragma once

#include "ContextoPrograma.h"

#include <gtest/gtest.h>
#include <optional>

class EntornoPrograma : public ::testing::Test {
protected:
    void SetUp() override { contexto_.emplace(); }
    void TearDown() override { contexto_.reset(); }

    std::optional<programa::ContextoPrograma> contexto_;
};
