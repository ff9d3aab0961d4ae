#pragma once
#include <cstdint>

// The centred " Yes " / " No " choice under a question, No highlighted first.
// Left and Right move the highlight, Enter takes it, Y and N answer at once;
// Escape answers no only where `escapeAnswersNo`, elsewhere it is ignored.
// The input is flushed after every record read.
bool RunYesNoChoice(std::uint16_t normal, std::uint16_t highlighted, bool escapeAnswersNo);
